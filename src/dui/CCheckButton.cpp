/*
 * Draws a check box with its title and toggles the check on each click. With a skin image,
 * ButtonFrame picks the box frame from the enabled, hover, pressed and check states. Without one,
 * theme colours are chosen from those same states.
 */
#include "dui/CCheckButton.h"

#include <QPainter>

#include "dui/Glyphs.h"
#include "dui/Theme.h"

namespace DUI {

CCheckButton::CCheckButton(int id, MContainer* parent) : MButtonBase(id, parent) {}

void CCheckButton::OnClicked() {
    SetCheck(!GetCheck());
}

void CCheckButton::Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) {
    // The box side is 18 px at most, and otherwise 2 px less than the control height.
    const qreal side = std::min<qreal>(18, box.height() - 2);
    const QRectF mark(box.left() + 1, box.center().y() - side / 2, side, side);
    if (HasSkinImage()) {
        Image().DrawFrame(painter, mark,
                          ButtonFrame(IsEnabled(), hover, pressed, GetCheck(), Image().Frames()));
    } else {
        const bool on = GetCheck();
        QColor fill = on ? Theme::Accent() : Theme::Raised();
        QColor border = on ? Theme::Accent() : hover ? Theme::Accent() : Theme::BorderStrong();
        // The disabled colours override hover. Only an enabled, checked box that is hovered
        // switches both its fill and its border to the accent-hover colour.
        if (!IsEnabled()) {
            fill = on ? Theme::TextDisabled() : Theme::Panel();
            border = Theme::Border();
        } else if (on && hover) {
            fill = border = Theme::AccentHover();
        }
        Theme::FillPanel(painter, mark, fill, border, 4);
        if (on) DrawGlyph(painter, Glyph::kCheck, mark.adjusted(3, 3, -3, -3), Theme::OnAccent());
    }
    // The title starts 8 px to the right of the box and is dimmed when the control is disabled.
    PaintTitle(painter, QRectF(mark.right() + 8, box.top(), box.right() - mark.right() - 8, box.height()),
               IsEnabled() ? TextColor() : Theme::TextDisabled());
}

}  // namespace DUI
