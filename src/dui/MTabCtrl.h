#pragma once
// The tab bar: a column of items (icon and text), each with its item id and page. Selecting an item
// (by the user or SetSelectItem) shows its page, hides the pages of the others and reports code 2 with
// the new index. Item skin: the control's image (4 frames: normal, hover, selected, disabled).

#include <vector>

#include "dui/MControl.h"
#include "dui/SkinImage.h"

namespace DUI {

class MTabLayout;

class MTabCtrl : public MControl {
public:
    static constexpr const char* kClassName = "MTabCtrl";
    MTabCtrl(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // Appends an item; returns its index. `frames` and `flags` are kept for the callers' form.
    int InsertItem(int itemId, const std::string& text, const std::string& icon, MTabLayout* page,
                   int frames = 4, int flags = 0);
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    // Selects the item at `index`: its page is shown, the others hidden, and code 2 with the index is
    // reported, also when it was selected already. An index out of range changes nothing.
    void SetSelectItem(int index);
    int GetSelectItem() const { return selected_; }
    // The item id at `index`, or -1.
    int GetItemID(int index) const;
    // The index of the item with this id, or -1.
    int GetItemIndex(int itemId) const;
    void SetItemText(int index, const std::string& text);
    // Hides or shows the item at `index` in the bar (its page is not touched).
    void SetItemVisible(int index, bool visible);
    bool IsItemVisible(int index) const;
    // Shows or hides the bar itself; pages stay as they are.
    void SetTabCtrlVisible(bool visible);
    // Size of one item (default 190 × 60).
    void SetItemSize(int width, int height);
    // Chooses an item as the user would (tests): same as SetSelectItem.
    void ChooseItem(int index) { SetSelectItem(index); }

private:
    struct Item {
        int id = 0;
        std::string text;
        std::string iconName;
        SkinImage icon;
        MTabLayout* page = nullptr;
        bool visible = true;
    };
    void Paint(QPainter& painter);
    int IndexAt(QPoint point) const;
    QRect ItemRect(int index) const;

    std::vector<Item> items_;
    int selected_ = -1;
    int hover_ = -1;
    int itemWidth_ = 190;
    int itemHeight_ = 60;
};

}  // namespace DUI
