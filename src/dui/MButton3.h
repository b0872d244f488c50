#pragma once
// A toggle button ("Ctrl", "Shift"…): each click flips its check state, then reports code 2.

#include "dui/MButtonBase.h"

namespace DUI {

class MButton3 : public MButtonBase {
public:
    static constexpr const char* kClassName = "MButton3";
    MButton3(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

protected:
    void Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) override;
    void OnClicked() override;
};

}  // namespace DUI
