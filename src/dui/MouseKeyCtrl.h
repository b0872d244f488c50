#pragma once
// A list of keys: each row shows a key's name and, under it, the function it has now, and carries a data
// number. Rows keep the height given (SetItemHeight); rows that do not fit are reached with the wheel,
// the arrow keys or a selection (the selected row is scrolled into view). A click on a row selects it and
// reports 2 with its index; a click below the last row clears the selection and reports 2 with -1. Up
// and Down move the selection (reported as clicks). The row under the pointer is drawn lighter; when the
// pointer moves onto another row or off them (a scroll included), the control reports kNotifyHover with
// the row's index or -1. Setters report nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "dui/MControl.h"
#include "dui/RowWindow.h"

namespace DUI {

class MouseKeyCtrl : public MControl {
public:
    static constexpr const char* kClassName = "MouseKeyCtrl";
    static constexpr int kDefaultItemHeight = 45;

    MouseKeyCtrl(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // Appends a row; returns its index.
    int AddItem(const std::string& name, const std::string& description, std::intptr_t data);
    void DelAllItems();
    int GetCount() const { return static_cast<int>(items_.size()); }
    // -1 (or an index out of range) selects nothing.
    void SetSelectIndex(int index);
    int GetSelectIndex() const { return selected_; }
    // The row drawn as under the pointer; -1 (or an index out of range) for none.
    void SetHoverIndex(int index);
    int GetHoverIndex() const { return hover_; }
    // The data of a row, or -1 for an index out of range.
    std::intptr_t GetItemData(int index) const;
    // The first row with this data, or -1.
    int FindData(std::intptr_t data) const;
    std::string GetItemName(int index) const;
    void SetItemName(int index, const std::string& name);
    std::string GetItemDescription(int index) const;
    void SetItemDescription(int index, const std::string& description);
    void SetItemHeight(int pixels);
    int GetItemHeight() const { return rows_.RowHeight(); }
    // The first row shown (rows above it are scrolled away).
    int GetTopIndex() const { return rows_.Top(); }

    // Clicks a row as the user would: selects it and reports 2 with its index; -1 clicks below the rows
    // (tests).
    void ClickItem(int index);
    // Where row `index` is drawn now, in the widget's coordinates (empty when it is scrolled away).
    QRectF ItemRect(int index) const;

private:
    struct Item {
        std::string name;
        std::string description;
        std::intptr_t data = 0;
    };

    void Paint(QPainter& painter);
    int ItemAt(const QPointF& point) const;
    // Rows that fit into the widget at once (at least 1).
    int VisibleRows() const;
    void ScrollBy(int rows);
    void EnsureVisible(int index);
    bool Valid(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<Item> items_;
    int selected_ = -1;
    int hover_ = -1;
    RowWindow rows_{kDefaultItemHeight};
};

}  // namespace DUI
