#pragma once
// A list of named items with data (the macro names), one row each. A click on a row selects it and
// reports 2 with its index. The selected or hovered row shows a menu button at its right end (the edit
// image, SetEditImage); clicking it selects the row and reports 5 with its index. A double click (or
// BeginEdit) edits the row's text in place: Return or leaving the field ends the edit, puts the typed
// text on the row and reports 29 with its index; Escape ends it without a change and reports nothing.
// Rows that do not fit are reached with the wheel or a selection. Setters report nothing.

#include <QRectF>
#include <cstdint>
#include <string>
#include <vector>

#include "dui/MControl.h"
#include "dui/RowWindow.h"

class QLineEdit;

namespace DUI {

class MacroList : public MControl {
public:
    static constexpr const char* kClassName = "MacroList";
    static constexpr int kItemHeight = 38;

    MacroList(int id, MContainer* parent);
    ~MacroList() override;
    const char* GetClass() const override { return kClassName; }

    // Appends a row; `image` is kept for the library's interface and unused (always -1). Its index.
    int AddString(const std::string& text, std::intptr_t data, int image = -1);
    void DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    // The selected row, -1 when none; an index out of range selects nothing.
    int GetCurSel() const { return selected_; }
    void SetCurSel(int index);
    // The data of a row, or -1 for an index out of range.
    std::intptr_t GetItemData(int index) const;
    std::string GetItemText(int index) const;
    void ModifyItemString(int index, const std::string& text);
    // The image of the rows' menu button with its state frames; without it the button is drawn.
    void SetEditImage(const std::string& image, int frames);

    // Opens the in-place edit on a row (selecting it); false for an index out of range or a disabled list.
    bool BeginEdit(int index);
    bool Editing() const { return editing_ >= 0; }

    // What the user does, for tests: click a row, its menu button, or rename it in place (the edit
    // opens, takes the text and ends with Return).
    void ClickItem(int index);
    void ClickMenuButton(int index);
    void RenameItem(int index, const std::string& text);

    QRectF ItemRect(int index) const;
    QRectF MenuButtonRect(int index) const;

private:
    struct Item {
        std::string text;
        std::intptr_t data = 0;
    };

    void Paint(QPainter& painter);
    void Press(const QPointF& point);
    void EndEdit(bool accept);
    void PlaceEditor();
    int ItemAt(const QPointF& point) const;
    int VisibleRows() const;
    void ScrollBy(int rows);
    void EnsureVisible(int index);
    bool Valid(int index) const { return index >= 0 && index < GetItemCount(); }

    std::vector<Item> items_;
    int selected_ = -1;
    int hover_ = -1;
    RowWindow rows_{kItemHeight};
    int editing_ = -1;
    bool ending_ = false;
    QLineEdit* editor_ = nullptr;
    SkinImage editImage_;
    int editFrames_ = 1;
};

}  // namespace DUI
