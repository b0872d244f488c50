#include "dui/MText.h"

#include <QPainter>

#include "dui/Widgets.h"

namespace DUI {

namespace {

Qt::Alignment QtAlignment(int flags) {
    Qt::Alignment align = (flags & Align::kCenter)  ? Qt::AlignHCenter
                          : (flags & Align::kRight) ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    align |= (flags & Align::kBottom)    ? Qt::AlignBottom
             : (flags & Align::kVCenter) ? Qt::AlignVCenter
                                         : Qt::AlignTop;
    return align;
}

}  // namespace

MText::MText(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), true);
    widget->onPaint = [this](QPainter& painter) { Paint(painter); };
    AttachWidget(widget);
}

void MText::Paint(QPainter& painter) {
    const QRectF box(GetWidget()->rect());
    const QString text = QString::fromStdString(GetTitle());
    painter.setFont(GetFont());
    painter.setPen(TextColor());
    const Qt::Alignment align = QtAlignment(GetAlignment());
    // One line when it fits (or when asked for); otherwise wrapped at word breaks, and cut at the
    // bottom with an ellipsis when even that does not fit.
    const QFontMetricsF metrics(painter.font());
    const bool fits = metrics.horizontalAdvance(text) <= box.width();
    if (fits || (GetAlignment() & Align::kSingleLine)) {
        painter.drawText(box, static_cast<int>(align) | Qt::TextSingleLine,
                         metrics.elidedText(text, Qt::ElideRight, box.width()));
        return;
    }
    painter.drawText(box, static_cast<int>(align) | Qt::TextWordWrap, text);
}

}  // namespace DUI
