/*
 * Paints a colour preset swatch whose ring colour follows its check, press and hover states.
 */
#include "dui/CColorButton.h"

#include <QPainter>

#include "dui/Theme.h"

namespace DUI {

CColorButton::CColorButton(int id, MContainer* parent) : MButtonBase(id, parent) {}

void CColorButton::SetColor(ColorRef color) {
    // Keeps only the low 24 bits and drops any top byte.
    color_ = color & 0xFFFFFFu;
    Invalidate();
}

void CColorButton::Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) {
    const QRectF swatch = box.adjusted(2, 2, -2, -2);
    const QColor ring = GetCheck() || pressed ? Theme::Accent()
                        : hover               ? Theme::Text()
                                              : Theme::BorderStrong();
    // A disabled swatch shows the raised theme colour instead of its stored colour.
    Theme::FillPanel(painter, swatch, IsEnabled() ? FromColorRef(color_) : Theme::Raised(), ring, 4);
    // The outer ring is drawn only when the swatch is checked or hovered. Pressing alone changes
    // only the colour of the inner border.
    if (GetCheck() || hover) {
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 5, 5);
    }
}

}  // namespace DUI
