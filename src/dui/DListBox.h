#pragma once
// A list of text items with data. A click on an item selects it and reports code 2 with its index.

#include "dui/MControl.h"

class QListWidget;

namespace DUI {

class DListBox : public MControl {
public:
    static constexpr const char* kClassName = "DListBox";
    DListBox(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    int AddString(const std::string& text, std::intptr_t data = 0);
    void InsertString(int index, const std::string& text, std::intptr_t data = 0);
    void DeleteItem(int index);
    void DeleteAllItems();
    int GetCount() const;
    int GetCurSel() const;
    void SetCurSel(int index);
    std::string GetItemText(int index) const;
    void SetItemText(int index, const std::string& text);
    std::intptr_t GetItemData(int index) const;
    // Chooses an item as the user would (tests).
    void ChooseItem(int index);

protected:
    void OnStateChanged() override;

private:
    QListWidget* List() const;
};

}  // namespace DUI
