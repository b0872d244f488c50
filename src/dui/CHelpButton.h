#pragma once
// A small round "?" button; its tooltip carries the help text.

#include "dui/MButtonBase.h"

namespace DUI {

class CHelpButton : public MButtonBase {
public:
    static constexpr const char* kClassName = "CHelpButton";
    CHelpButton(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

protected:
    void Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) override;
};

}  // namespace DUI
