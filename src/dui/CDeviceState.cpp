/*
 * Draws the connection label: a pill-shaped panel, or frame 0 of the skin image, then a status dot
 * coloured by online_, then the title cut to fit. The constructor hooks Paint into the painted
 * widget's onPaint. SetOnline stores the flag and asks for a repaint.
 */
#include "dui/CDeviceState.h"

#include <QPainter>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

CDeviceState::CDeviceState(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), true);
    widget->onPaint = [this](QPainter& painter) { Paint(painter); };
    SetFont(14);
    AttachWidget(widget);
}

void CDeviceState::SetOnline(bool online) {
    online_ = online;
    Invalidate();
}

void CDeviceState::Paint(QPainter& painter) {
    const QRectF box(GetWidget()->rect());
    // Without a skin image, the panel's corner radius is half its height, so both ends are
    // semicircles.
    if (HasSkinImage())
        Image().DrawFrame(painter, box, 0);
    else
        Theme::FillPanel(painter, box, Theme::Panel(), Theme::Border(), box.height() / 2);
    const qreal dot = 8;
    const QRectF dotBox(box.left() + 12, box.center().y() - dot / 2, dot, dot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(online_ ? Theme::Success() : Theme::TextDisabled());
    painter.drawEllipse(dotBox);
    painter.setFont(GetFont());
    painter.setPen(TextColor());
    // The text starts 8 px after the dot and stops 8 px before the right edge. For a 200 px box at
    // x 0, the dot spans 12–20, so the text box runs from 28 to 192 and is 164 px wide.
    const QRectF textBox(dotBox.right() + 8, box.top(), box.right() - dotBox.right() - 16, box.height());
    const QFontMetricsF metrics(painter.font());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(QString::fromStdString(GetTitle()), Qt::ElideRight, textBox.width()));
}

}  // namespace DUI
