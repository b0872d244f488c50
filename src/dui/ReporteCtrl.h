#pragma once
// A row of choices drawn as one segmented bar: each item is a text with a colour mark and a data
// number; the selected item is filled with the accent. A click on an item selects it and reports 2 with
// its index. Setters report nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "dui/Color.h"
#include "dui/MControl.h"

namespace DUI {

class ReporteCtrl : public MControl {
public:
    static constexpr const char* kClassName = "ReporteCtrl";
    ReporteCtrl(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // Appends an item; returns its index.
    int AddItem(const std::string& text, std::intptr_t data, ColorRef color);
    void DelAllItems();
    int GetCount() const { return static_cast<int>(items_.size()); }
    // -1 (or an index out of range) selects nothing.
    void SetCurSel(int index);
    int GetCurSel() const { return selected_; }
    // Selects the first item with this data; false (and nothing selected) when none has it.
    bool SelectData(std::intptr_t data);
    // The data of the selected item, or -1 when nothing is selected.
    std::intptr_t GetCurData() const;
    std::intptr_t GetItemData(int index) const;
    std::string GetItemText(int index) const;

    // Chooses an item as the user would: selects it and reports 2 with its index (tests).
    void ChooseItem(int index);

private:
    struct Item {
        std::string text;
        std::intptr_t data = 0;
        ColorRef color = 0;
    };

    void Paint(QPainter& painter);
    QRectF ItemRect(int index) const;
    int ItemAt(const QPointF& point) const;
    bool Valid(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<Item> items_;
    int selected_ = -1;
    int hover_ = -1;
};

}  // namespace DUI
