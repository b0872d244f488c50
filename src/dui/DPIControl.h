#pragma once
// A row of stage cards: each card shows its number, its value and a colour bar. A click on a card
// selects it and reports 2 with its index. A click on the value of the selected card, or a double
// click on any card, opens an edit over the value: the card becomes the selected one and 30 is
// reported with its index; Return or leaving the edit ends it and reports 29 with the index
// (GetEditText holds what was typed), Escape drops it. A click on a card's colour bar selects the card
// and reports 9 with its index. Left and Right move the selection (reported as clicks). Setters report
// nothing.

#include <string>
#include <vector>

#include "dui/Color.h"
#include "dui/MControl.h"

class QKeyEvent;
class QLineEdit;

namespace DUI {

class DPIControl : public MControl {
public:
    static constexpr const char* kClassName = "DPIControl";
    DPIControl(int id, MContainer* parent);
    ~DPIControl() override;
    const char* GetClass() const override { return kClassName; }

    // Appends a card; returns its index.
    int AddItem(int value, ColorRef color);
    void DelAllItems();
    int GetCount() const { return static_cast<int>(items_.size()); }
    // -1 selects nothing; an index out of range is ignored.
    void SetSelectIndex(int index);
    int GetSelectIndex() const { return selected_; }
    void SetItemValue(int index, int value);
    int GetItemValue(int index) const;
    void SetItemColor(int index, ColorRef color);
    ColorRef GetItemColor(int index) const;
    // What the user typed into the last edit, as typed.
    const std::string& GetEditText() const { return editText_; }
    bool IsEditing() const { return editing_ >= 0; }

    // As the user would (tests): a click on a card, a click on its colour bar, and an edit of its value
    // from opening to Return.
    void ClickItem(int index);
    void ClickColor(int index);
    void EditItem(int index, const std::string& text);

private:
    friend class StageEditor;
    struct Item {
        int value = 0;
        ColorRef color = 0;
    };

    void Paint(QPainter& painter);
    void OnPress(const QPointF& point, bool doubleClick);
    void OnKey(QKeyEvent* event);
    // Card index under a point, and whether the point is on its colour bar or its value.
    int ItemAt(const QPointF& point) const;
    QRectF CardRect(int index) const;
    QRectF ValueRect(int index) const;
    QRectF ColorRect(int index) const;
    void Select(int index);
    void BeginEdit(int index);
    void EndEdit(bool keep);
    bool Valid(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<Item> items_;
    int selected_ = -1;
    int hover_ = -1;
    int editing_ = -1;
    std::string editText_;
    QLineEdit* editor_ = nullptr;
};

}  // namespace DUI
