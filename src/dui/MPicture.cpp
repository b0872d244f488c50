/*
 * A picture control that paints frame 0 of its skin image when it has one, stretched over the
 * widget. Without one it paints a themed fill. SetImage picks that fill from the file name, and
 * SetFill can set it directly; whichever call comes last wins.
 */
#include "dui/MPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <map>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

// The drawn look that stands in for the skin's pictures.
MPicture::Fill FillForImage(const std::string& name) {
    // The table is built once, on first use. Names must match exactly, and any other name gives
    // kNone.
    static const std::map<std::string, MPicture::Fill> fills = {
        {"main_bkg.png", MPicture::Fill::kWindow},        {"img_area_caption.png", MPicture::Fill::kBar},
        {"img_tab_bkg.png", MPicture::Fill::kSidebar},    {"img_area.png", MPicture::Fill::kPanel},
        {"img_area3.png", MPicture::Fill::kPanel},        {"img_area_bkg.png", MPicture::Fill::kPanel},
        {"img_area_content.png", MPicture::Fill::kPanel}, {"area_device.png", MPicture::Fill::kPanel},
    };
    const auto found = fills.find(name);
    return found != fills.end() ? found->second : MPicture::Fill::kNone;
}

}  // namespace

MPicture::MPicture(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), true);
    widget->onPaint = [this](QPainter& painter) { Paint(painter); };
    AttachWidget(widget);
}

void MPicture::SetFill(Fill fill) {
    fill_ = fill;
    Invalidate();
}

bool MPicture::SetImage(const std::string& file, int frames) {
    // The fill is chosen from the name before the skin load, so a missing skin file still leaves a
    // themed look. The result is whatever MControl::SetImage returns.
    fill_ = FillForImage(file);
    return MControl::SetImage(file, frames);
}

QSize MPicture::ImageSize() const {
    return Image().FrameSize();
}

void MPicture::Paint(QPainter& painter) {
    const QRectF box(GetWidget()->rect());
    // A skin image takes precedence over any fill.
    if (HasSkinImage()) {
        Image().DrawFrame(painter, box, 0);
        return;
    }
    switch (fill_) {
        case Fill::kNone:
            break;
        case Fill::kWindow: {
            // A diagonal gradient runs from a 112% lighter window colour at the top left to the
            // plain window colour at the bottom right.
            QLinearGradient gradient(box.topLeft(), box.bottomRight());
            gradient.setColorAt(0.0, Theme::Window().lighter(112));
            gradient.setColorAt(1.0, Theme::Window());
            painter.fillRect(box, gradient);
            break;
        }
        // A bar draws lines on its top and bottom edges, while the side bar draws only its right
        // edge.
        case Fill::kBar:
            painter.fillRect(box, Theme::Bar());
            painter.setPen(Theme::Border());
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.drawLine(box.topLeft(), box.topRight());
            break;
        case Fill::kSidebar:
            painter.fillRect(box, Theme::Bar());
            painter.setPen(Theme::Border());
            painter.drawLine(box.topRight(), box.bottomRight());
            break;
        case Fill::kPanel:
            // A rounded panel with a 10-pixel corner radius.
            Theme::FillPanel(painter, box, Theme::Panel(), Theme::Border(), 10);
            break;
    }
}

}  // namespace DUI
