#include "dui/CArea.h"

#include <QPainter>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

CArea::CArea(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), true);
    widget->onPaint = [this](QPainter& painter) {
        const QRectF box(GetWidget()->rect());
        // Thin areas are separator lines; others are swatches with a rim so dark colours stay visible.
        if (box.height() <= 2 || box.width() <= 2)
            painter.fillRect(box, FromColorRef(color_));
        else
            Theme::FillPanel(painter, box, FromColorRef(color_), Theme::BorderStrong(), 4);
    };
    AttachWidget(widget);
}

void CArea::SetColor(ColorRef color) {
    color_ = color;
    Invalidate();
}

void CArea::SetTransparent(int, int, ColorRef color) {
    SetColor(color);
}

}  // namespace DUI
