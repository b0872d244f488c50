/*
 * Draws a button with a centred title: a skin frame when PaintSkinFrame draws one, otherwise the
 * theme face, which primary_ styles.
 */
#include "dui/MButton.h"

#include <QPainter>

#include "dui/Theme.h"

namespace DUI {

MButton::MButton(int id, MContainer* parent) : MButtonBase(id, parent) {
    SetAlignment(Align::kCenter | Align::kVCenter);
}

void MButton::SetPrimary(bool primary) {
    primary_ = primary;
    Invalidate();
}

void MButton::Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) {
    if (!PaintSkinFrame(painter, box, hover, pressed)) PaintFace(painter, box, hover, pressed, primary_);
    // The disabled colour comes first; the on-accent colour applies only to a primary button drawn
    // without a skin image. The title is inset 8 pixels on each side.
    const QColor text = !IsEnabled()                  ? Theme::TextDisabled()
                        : primary_ && !HasSkinImage() ? Theme::OnAccent()
                                                      : TextColor();
    PaintTitle(painter, box.adjusted(8, 0, -8, 0), text);
}

}  // namespace DUI
