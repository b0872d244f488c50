#pragma once
// A text link: accent text, underlined while the mouse is over it.

#include "dui/MButtonBase.h"

namespace DUI {

class CTextButton : public MButtonBase {
public:
    static constexpr const char* kClassName = "CTextButton";
    CTextButton(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

protected:
    void Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) override;
};

}  // namespace DUI
