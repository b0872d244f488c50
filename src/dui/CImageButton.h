#pragma once
// A button showing only an image (4 frames: normal, hover, pressed, disabled); without the skin image
// it draws the glyph its image name stands for (close, minimise, settings, arrows…).

#include "dui/MButtonBase.h"

namespace DUI {

class CImageButton : public MButtonBase {
public:
    static constexpr const char* kClassName = "CImageButton";
    CImageButton(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

protected:
    void Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) override;
};

}  // namespace DUI
