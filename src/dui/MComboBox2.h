#pragma once
// A function selector of the key page: a drop-down list with a check mark that marks the active
// function group. SetCheck(true) clears the mark of the other MComboBox2 and MButton2 of the dialog
// (group "SELECTOR").

#include "dui/MComboBox.h"

namespace DUI {

class MComboBox2 : public MComboBox {
public:
    static constexpr const char* kClassName = "MComboBox2";
    MComboBox2(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }
};

}  // namespace DUI
