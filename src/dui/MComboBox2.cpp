/*
 * Puts every function selector in the "SELECTOR" group, so checking one unchecks the others.
 */
#include "dui/MComboBox2.h"

namespace DUI {

MComboBox2::MComboBox2(int id, MContainer* parent) : MComboBox(id, parent) {
    SetGroup("SELECTOR");
}

}  // namespace DUI
