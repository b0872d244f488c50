/*
 * Shared machinery of the clickable controls. The constructor makes a PaintedButton on the
 * container widget, sends its painting to the subclass's Paint and its clicked signal to Click.
 * Click runs the subclass's OnClicked and then notifies the dialog with kNotifyClick and
 * ClickParam. Subclasses build Paint from PaintSkinFrame, fall back to PaintFace when no skin
 * image is loaded, and finish with PaintTitle.
 */
#include "dui/MButtonBase.h"

#include <QPainter>

#include "dui/SkinImage.h"
#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

// A title too long for its button is drawn up to this many pixels smaller before it is cut short.
constexpr int kMostShrinkPixels = 2;

}  // namespace

MButtonBase::MButtonBase(int id, MContainer* parent) : MControl(id, parent) {
    // The widget is a child of the container's widget; AttachWidget hands it to MControl, whose
    // destructor deletes it.
    auto* button = new PaintedButton(parent->ContainerWidget());
    button->onPaint = [this](QPainter& painter, const QRectF& box, bool hover, bool pressed) {
        Paint(painter, box, hover, pressed);
    };
    QObject::connect(button, &QAbstractButton::clicked, button, [this] { Click(); });
    AttachWidget(button);
}

void MButtonBase::Click() {
    // A disabled control ignores clicks, including those made from code through Click, so neither
    // OnClicked nor the notification runs.
    if (!IsEnabled()) return;
    OnClicked();
    // Last: the dialog's handler may close the window.
    Notify(kNotifyClick, ClickParam());
}

bool MButtonBase::PaintSkinFrame(QPainter& painter, const QRectF& box, bool hover, bool pressed) const {
    if (!HasSkinImage()) return false;
    // ButtonFrame picks which of the image's side-by-side frames to draw from the enabled, hover,
    // pressed and check states and the frame count.
    Image().DrawFrame(painter, box, ButtonFrame(IsEnabled(), hover, pressed, GetCheck(), Image().Frames()));
    return true;
}

void MButtonBase::PaintFace(QPainter& painter, const QRectF& box, bool hover, bool pressed,
                            bool accent) const {
    QColor fill = Theme::Raised();
    QColor border = Theme::BorderStrong();
    if (!IsEnabled()) {
        fill = Theme::Panel();
        border = Theme::Border();
    } else if (accent) {
        fill = pressed ? Theme::AccentPressed() : hover ? Theme::AccentHover() : Theme::Accent();
        border = fill;
    } else if (pressed) {
        fill = Theme::RaisedPressed();
        border = Theme::Accent();
    } else if (hover) {
        fill = Theme::RaisedHover();
        border = Theme::Accent();
    }
    // The corner radius is capped at half the height, so a button lower than twice kRadius gets
    // fully rounded ends.
    Theme::FillPanel(painter, box, fill, border, std::min<qreal>(Theme::kRadius, box.height() / 2));
}

void MButtonBase::PaintTitle(QPainter& painter, const QRectF& box, const QColor& color) const {
    const QString title = QString::fromStdString(GetTitle());
    const QFont font = GetFont();
    // FittingFont may shrink the font by up to kMostShrinkPixels to fit the width; whatever still
    // overflows is then elided with an ellipsis.
    painter.setFont(Theme::FittingFont(font, title, box.width(), font.pixelSize() - kMostShrinkPixels));
    painter.setPen(color);
    const QFontMetricsF metrics(painter.font());
    const QString text = metrics.elidedText(title, Qt::ElideRight, box.width());
    const int align = GetAlignment();
    // Right wins over centre when both flags are set. Vertical flags are not read here: the title
    // is always one line, vertically centred.
    const int horizontal = (align & Align::kRight)    ? Qt::AlignRight
                           : (align & Align::kCenter) ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
    painter.drawText(box, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

}  // namespace DUI
