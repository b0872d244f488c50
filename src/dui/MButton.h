#pragma once
// A push button with a text (skin "img_button.png", 4 frames, or the theme's button).

#include "dui/MButtonBase.h"

namespace DUI {

class MButton : public MButtonBase {
public:
    static constexpr const char* kClassName = "MButton";
    MButton(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // Drawn in the accent colour when there is no skin image (the main action of a dialog).
    void SetPrimary(bool primary);

protected:
    void Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) override;

private:
    bool primary_ = false;
};

}  // namespace DUI
