#pragma once
// Button bindings (table t_key_macro_data). Reads and the description update select fn_layer 0.
// Every operation holds the database lock for its whole run.

#include <string_view>
#include <vector>

#include "storage/KeyBinding.h"

namespace vellomir {

// Replaces the binding of the record's profile, fn_layer and key_code. A record whose macro_value and
// macro_value2 are both 0 only removes the row (the button goes back to its default) and returns 0;
// otherwise the new key_id, or 0 when the insert failed (the old binding is then kept).
[[nodiscard]] int SaveKeyBinding(const KeyBinding& binding);
// All eleven columns of the button's row; false (and `binding` unchanged) when there is none.
bool GetKeyBinding(int profile, int keyCode, KeyBinding& binding);
[[nodiscard]] bool UpdateKeyBindingDesc(int profile, int keyCode, std::string_view desc);
// Replaces the list's content with the profile's bindings. The count, or -1 (the list empty)
// when the read failed.
int ListKeyBindings(int profile, std::vector<KeyBinding>& bindings);
[[nodiscard]] bool DeleteKeyBindings(int profile);
// A stored macro got a new name: every fn_layer 0 binding of the profile to that macro (macro_type 4,
// macro_value the macro's id) takes it as its description. Bindings of other profiles keep theirs.
[[nodiscard]] bool RenameMacroBindings(int profile, int macroId, std::string_view name);

}  // namespace vellomir
