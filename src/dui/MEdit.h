#pragma once
// A one-line text edit. Reports 30 when it gains the focus, 29 when it loses it or the user presses
// Return, 26 when the user changed the text. Its title is its text; setting it reports nothing.

#include <QKeyEvent>
#include <functional>
#include "dui/MControl.h"

class QLineEdit;

namespace DUI {

class MEdit : public MControl {
public:
    static constexpr const char* kClassName = "MEdit";
    MEdit(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    void SetTitle(const std::string& title) override;
    // The text as the user left it (same as GetTitle).
    std::string GetText() const;
    void SetReadOnly(bool readOnly);
    // Limit of characters the user can type (0: none).
    void SetMaxLength(int characters);
    // Accept only decimal digits (and a leading minus when `allowNegative`).
    void SetNumberOnly(bool numberOnly, bool allowNegative = false);
    // While a key handler is set, key presses go to it instead of into the text (key capture); it
    // returns whether it took the key.
    using KeyHandler = std::function<bool(const QKeyEvent& event)>;
    void SetKeyHandler(KeyHandler handler);
    // Types `text` as the user would: replaces the text and reports 26 (tests).
    void TypeText(const std::string& text);

protected:
    void OnStateChanged() override;

private:
    friend class EditWidget;
    QLineEdit* Edit() const;

    KeyHandler keyHandler_;
    bool syncing_ = false;
};

}  // namespace DUI
