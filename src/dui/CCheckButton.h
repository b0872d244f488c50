#pragma once
// A check box with its text. A click toggles the check, then reports code 2. Skin image: 8 frames
// (four unchecked, four checked).

#include "dui/MButtonBase.h"

namespace DUI {

class CCheckButton : public MButtonBase {
public:
    static constexpr const char* kClassName = "CCheckButton";
    CCheckButton(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

protected:
    void Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) override;
    void OnClicked() override;
};

}  // namespace DUI
