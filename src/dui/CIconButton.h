#pragma once
// A push button with an icon beside its text (the profile button: name and an arrow). The face is the
// control's image, the icon a second image.

#include "dui/MButtonBase.h"
#include "dui/SkinImage.h"

namespace DUI {

class CIconButton : public MButtonBase {
public:
    static constexpr const char* kClassName = "CIconButton";
    CIconButton(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // The icon image; false when the skin has none (a glyph for known names is drawn instead).
    bool SetIcon(const std::string& file, int frames = 1);

protected:
    void Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) override;

private:
    std::string iconName_;
    SkinImage icon_;
};

}  // namespace DUI
