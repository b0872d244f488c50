/*
 * Draws the title as link text, underlined while hovered. The colour moves through the accent,
 * hover and pressed shades, and turns to the disabled grey when the control is disabled.
 */
#include "dui/CTextButton.h"

#include <QPainter>

#include "dui/Theme.h"

namespace DUI {

CTextButton::CTextButton(int id, MContainer* parent) : MButtonBase(id, parent) {
    SetAlignment(Align::kCenter | Align::kVCenter);
}

void CTextButton::Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) {
    QFont font = GetFont();
    font.setUnderline(hover);
    painter.setFont(font);
    const QColor color = !IsEnabled() ? Theme::TextDisabled()
                         : pressed    ? Theme::AccentPressed()
                         : hover      ? Theme::AccentHover()
                                      : Theme::Accent();
    painter.setPen(color);
    const QFontMetricsF metrics(font);
    const int align = GetAlignment();
    // Only the horizontal alignment comes from the control: kRight wins over kCenter, and neither
    // flag gives left. The text is always centred vertically.
    const int horizontal = (align & Align::kRight)    ? Qt::AlignRight
                           : (align & Align::kCenter) ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
    // The text stays on one line and is cut with an ellipsis when it is wider than the box.
    painter.drawText(box, horizontal | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(QString::fromStdString(GetTitle()), Qt::ElideRight, box.width()));
}

}  // namespace DUI
