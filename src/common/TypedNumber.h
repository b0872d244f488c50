#pragma once
// A number typed into an edit field and kept within bounds: the field's text is read like _wtoi
// (text that does not start with a number reads as 0) and the value clamped; when clamping changed
// the value, the field is rewritten with it as "%d".

#include <algorithm>
#include <string>
#include <string_view>

#include "common/Text.h"

namespace vellomir {

struct TypedNumber {
    int value = 0;
    bool rewrite = false;  // the field has to show Text()
    std::string Text() const { return std::to_string(value); }
};

inline TypedNumber ClampTypedNumber(std::string_view text, int lowest, int highest) {
    const int typed = ReadDecimal(text);
    const int value = std::clamp(typed, lowest, highest);
    return {value, value != typed};
}

}  // namespace vellomir
