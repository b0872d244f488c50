/*
 * Paints a filled circle centred in the widget. It uses the accent colour until SetColor supplies
 * a ColorRef, and that colour from then on.
 */
#include "dui/CRoundArea.h"

#include <QPainter>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

CRoundArea::CRoundArea(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), true);
    widget->onPaint = [this](QPainter& painter) {
        const QRectF box(GetWidget()->rect());
        const qreal side = std::min(box.width(), box.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(hasColor_ ? FromColorRef(color_) : Theme::Accent());
        // The radius is half the shorter side less 0.5 px, so the circle's edge stays inside the
        // widget.
        painter.drawEllipse(box.center(), side / 2 - 0.5, side / 2 - 0.5);
    };
    AttachWidget(widget);
}

void CRoundArea::SetColor(ColorRef color) {
    hasColor_ = true;
    color_ = color;
    Invalidate();
}

}  // namespace DUI
