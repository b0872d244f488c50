#pragma once
// A radio button with its text. A click checks it and unchecks the other radio buttons of its group
// (SetGroup) in the same dialog, then reports code 2. Skin image: 8 frames.

#include "dui/MButtonBase.h"

namespace DUI {

class CRadioButton : public MButtonBase {
public:
    static constexpr const char* kClassName = "CRadioButton";
    CRadioButton(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

protected:
    void Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) override;
    void OnClicked() override;
};

}  // namespace DUI
