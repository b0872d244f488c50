#pragma once
// A number edit with step arrows. Typing and leaving it (or Return) reports 29; an arrow click changes
// the number by one within the range and reports code 2 with the new number.

#include "dui/MControl.h"

class QAbstractButton;
class QLineEdit;

namespace DUI {

class NumberEdit : public MControl {
public:
    static constexpr const char* kClassName = "NumberEdit";
    NumberEdit(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    void SetTitle(const std::string& title) override;
    void SetRect(const Rect& rect) override;
    // Range of the arrows (the typed number is the page's to check).
    void SetRange(int minimum, int maximum);
    int GetValue() const;
    void SetValue(int value);
    // Steps the number as an arrow click would (tests).
    void Step(int delta);

protected:
    void OnStateChanged() override;

private:
    friend class NumberLineEdit;
    void Layout();

    QLineEdit* edit_ = nullptr;
    QAbstractButton* up_ = nullptr;
    QAbstractButton* down_ = nullptr;
    bool syncing_ = false;
    int minimum_ = 0;
    int maximum_ = 65535;
};

}  // namespace DUI
