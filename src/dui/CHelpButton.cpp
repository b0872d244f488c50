/*
 * Paints the round help button. A skin frame is used when the skin supplies one. Otherwise it
 * draws a circle whose border, fill and glyph colour follow the hover and pressed states.
 */
#include "dui/CHelpButton.h"

#include <QPainter>

#include "dui/Glyphs.h"
#include "dui/Theme.h"

namespace DUI {

CHelpButton::CHelpButton(int id, MContainer* parent) : MButtonBase(id, parent) {}

void CHelpButton::Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) {
    if (PaintSkinFrame(painter, box, hover, pressed)) return;
    // The circle fits the shorter side less 2 px, so the 1.5 px pen stays inside the box.
    const qreal side = std::min(box.width(), box.height()) - 2;
    const QRectF circle(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.setPen(QPen(hover ? Theme::Accent() : Theme::BorderStrong(), 1.5));
    painter.setBrush(pressed ? Theme::RaisedPressed() : hover ? Theme::RaisedHover() : Theme::Raised());
    painter.drawEllipse(circle);
    DrawGlyph(painter, Glyph::kHelp, circle.adjusted(side * 0.25, side * 0.22, -side * 0.25, -side * 0.22),
              hover ? Theme::Accent() : Theme::TextDim());
}

}  // namespace DUI
