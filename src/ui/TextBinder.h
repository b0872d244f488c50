#pragma once
// Texts by number on the controls, again after every language change. A window, page or dialog
// registers what it shows (a control's title or tooltip, or a function for composite texts and
// lists); RebindAll re-applies everything in registration order, which is the order the window builds
// its controls and pages. A registration lasts as long as the Binding it returns (a dialog that
// closes takes its texts with it); the binder itself keeps the window's own for its whole life.

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "ui/UiTexts.h"

namespace DUI {
class MControl;
}

namespace vellomir {

class TextBinder {
public:
    using Rebind = std::function<void()>;

    // Removes its registration when destroyed (or when reset).
    class Binding {
    public:
        Binding() = default;
        Binding(Binding&&) noexcept = default;
        Binding& operator=(Binding&&) noexcept = default;
        ~Binding() = default;

    private:
        friend class TextBinder;
        std::shared_ptr<void> token_;
    };

    explicit TextBinder(const UiTexts& texts);

    const UiTexts& texts() const { return texts_; }
    std::string Text(int id) const { return texts_.Text(id); }

    // Runs `rebind` now and after every language change, as long as the binding lives.
    [[nodiscard]] Binding Add(Rebind rebind);
    // The same, kept for the binder's whole life (the main window's controls and pages).
    void Keep(Rebind rebind);
    // Shorthands for the common cases, kept for the binder's life.
    void Title(DUI::MControl& control, int textId);
    void Tooltip(DUI::MControl& control, int textId);

    // Re-applies every registered text (after a language change).
    void RebindAll();

private:
    struct Entry {
        Rebind rebind;
        std::weak_ptr<void> alive;
        bool kept = false;
    };

    const UiTexts& texts_;
    std::list<Entry> entries_;
};

}  // namespace vellomir
