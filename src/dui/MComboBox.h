#pragma once
// A drop-down list of items, each with a text, a data number, an optional image and colour swatch.
// The user's choice reports code 2 with the chosen index; SetCurSel and SelectData report nothing.

#include "dui/Color.h"
#include "dui/MControl.h"

class QComboBox;

namespace DUI {

class MComboBox : public MControl {
public:
    static constexpr const char* kClassName = "MComboBox";
    MComboBox(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    static constexpr ColorRef kNoColor = 0xFFFFFFFFu;

    // Appends an item; returns its index.
    int AddItem(const std::string& text, std::intptr_t data = 0, const std::string& image = {},
                ColorRef color = kNoColor);
    void SetCurSel(int index);
    int GetCurSel() const;
    // Selects the first item with this data; false (selection unchanged) when none has it.
    bool SelectData(std::intptr_t data);
    // The data of the selected item, or -1 when nothing is selected.
    std::intptr_t GetCurData() const;
    std::intptr_t GetItemData(int index) const;
    std::string GetItemText(int index) const;
    void SetItemText(int index, const std::string& text);
    void DeleteItem(int index);
    void DelAllItems();
    int GetCount() const;
    // Chooses an item as the user would: selects it and reports code 2 (tests).
    void ChooseItem(int index);

protected:
    void OnStateChanged() override;
    // The user chose the item at `index` (already selected): reports code 2 with it.
    virtual void OnChosen(int index);

private:
    QComboBox* Combo() const;
};

}  // namespace DUI
