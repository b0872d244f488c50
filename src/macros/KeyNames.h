#pragma once
// The names under which keys are shown: in the key-combination field of the key page, in recorded
// macro rows and in the key dialog of the macro page. One fixed table keyed by Windows virtual-key
// code, with the names a US keyboard has on Windows, and the program's own short names for the
// modifier, Windows, Pause, Print Screen and Num Lock keys.

#include <string_view>

namespace vellomir {

// The name of a virtual-key code; empty when the code names no key of the table (such a key is not
// recorded or captured).
std::string_view KeyName(int virtualKey);

}  // namespace vellomir
