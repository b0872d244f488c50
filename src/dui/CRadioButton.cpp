/*
 * Draws a round mark at the left and the title after it. Paint takes the mark from the skin
 * image's frames, chosen by state. Without a skin image it draws a ring, with an inner dot while
 * checked.
 */
#include "dui/CRadioButton.h"

#include <QPainter>

#include "dui/Theme.h"

namespace DUI {

CRadioButton::CRadioButton(int id, MContainer* parent) : MButtonBase(id, parent) {}

void CRadioButton::OnClicked() {
    // A click here only ever sets the check to true, so clicking a checked button leaves it
    // checked.
    SetCheck(true);
}

void CRadioButton::Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) {
    // The mark is at most 18 px square and 2 px shorter than the box, with a 1 px left margin.
    const qreal side = std::min<qreal>(18, box.height() - 2);
    const QRectF mark(box.left() + 1, box.center().y() - side / 2, side, side);
    if (HasSkinImage()) {
        Image().DrawFrame(painter, mark,
                          ButtonFrame(IsEnabled(), hover, pressed, GetCheck(), Image().Frames()));
    } else {
        const QColor ring = !IsEnabled()            ? Theme::Border()
                            : (GetCheck() || hover) ? Theme::Accent()
                                                    : Theme::BorderStrong();
        painter.setPen(QPen(ring, 1.5));
        painter.setBrush(IsEnabled() ? Theme::Raised() : Theme::Panel());
        painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
        if (GetCheck()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(IsEnabled() ? Theme::Accent() : Theme::TextDisabled());
            // The inner dot is inset 5 px on each side, so an 18 px mark gives an 8 px dot.
            painter.drawEllipse(mark.adjusted(5, 5, -5, -5));
        }
    }
    PaintTitle(painter, QRectF(mark.right() + 8, box.top(), box.right() - mark.right() - 8, box.height()),
               IsEnabled() ? TextColor() : Theme::TextDisabled());
}

}  // namespace DUI
