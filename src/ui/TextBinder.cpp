/*
 * Keeps a list of text rebinding functions. Add and Keep run each one once and store it, Add's
 * entry tied to a token owned by the returned Binding; RebindAll reruns them in order.
 */
#include "ui/TextBinder.h"

#include "dui/MControl.h"

namespace vellomir {

TextBinder::TextBinder(const UiTexts& texts) : texts_(texts) {}

TextBinder::Binding TextBinder::Add(Rebind rebind) {
    Binding binding;
    binding.token_ = std::make_shared<int>(0);
    rebind();
    entries_.push_back({std::move(rebind), binding.token_, false});
    return binding;
}

void TextBinder::Keep(Rebind rebind) {
    rebind();
    entries_.push_back({std::move(rebind), {}, true});
}

void TextBinder::Title(DUI::MControl& control, int textId) {
    Keep([this, &control, textId] { control.SetTitle(texts_.Text(textId)); });
}

void TextBinder::Tooltip(DUI::MControl& control, int textId) {
    Keep([this, &control, textId] { control.SetTooltip(texts_.Text(textId)); });
}

void TextBinder::RebindAll() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries whose Binding is gone are erased here, at the next language change, not when the
        // Binding dies.
        if (!it->kept && it->alive.expired()) {
            it = entries_.erase(it);
            continue;
        }
        it->rebind();
        ++it;
    }
}

}  // namespace vellomir
