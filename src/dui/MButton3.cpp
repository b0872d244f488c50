/*
 * Toggle button: OnClicked flips the check state before the base Click reports it. While checked
 * and unskinned, the button is painted on the accent face.
 */
#include "dui/MButton3.h"

#include <QPainter>

#include "dui/Theme.h"

namespace DUI {

MButton3::MButton3(int id, MContainer* parent) : MButtonBase(id, parent) {
    SetAlignment(Align::kCenter | Align::kVCenter);
}

void MButton3::OnClicked() {
    SetCheck(!GetCheck());
}

void MButton3::Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) {
    if (!PaintSkinFrame(painter, box, hover, pressed)) PaintFace(painter, box, hover, pressed, GetCheck());
    // Disabled wins over everything; the on-accent colour is used only where the accent face was
    // drawn, so a checked skinned button keeps the normal text colour.
    const QColor text = !IsEnabled()                    ? Theme::TextDisabled()
                        : GetCheck() && !HasSkinImage() ? Theme::OnAccent()
                                                        : TextColor();
    PaintTitle(painter, box.adjusted(4, 0, -4, 0), text);
}

}  // namespace DUI
