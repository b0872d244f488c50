#pragma once
// The settings pages' version labels as the update checks leave them: a text number and the version
// it names, so that the window can show the label again in another language after a switch.

#include <string>

namespace vellomir {

struct VersionLabel {
    int text = 0;         // language text number
    std::string version;  // shown after the text ("v1.2.0", "V1.05"); empty: the text alone

    bool operator==(const VersionLabel&) const = default;
};

// "<text>: <version>", or the text alone; `text` is the label's text in the language shown.
inline std::string VersionLabelText(const VersionLabel& label, const std::string& text) {
    return label.version.empty() ? text : text + ": " + label.version;
}

}  // namespace vellomir
