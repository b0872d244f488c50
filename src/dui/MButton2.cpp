/*
 * Paints a wide selector row: the skin frame, or the theme face with an accent outline and a left
 * bar while checked, then an arrow glyph near the right edge, the side text right-aligned before
 * it, and the title in the room left over. The constructor puts every such button in the
 * "SELECTOR" group, so SetCheck(true) on one unchecks the others of that group in the dialog.
 */
#include "dui/MButton2.h"

#include <QPainter>

#include "dui/Glyphs.h"
#include "dui/Theme.h"

namespace DUI {

MButton2::MButton2(int id, MContainer* parent) : MButtonBase(id, parent) {
    SetGroup("SELECTOR");
}

void MButton2::SetSideText(const std::string& text) {
    sideText_ = text;
    Invalidate();
}

void MButton2::Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) {
    // PaintFace gets accent false, so the checked look is only the outline and bar drawn over the
    // neutral face; a skinned button shows its check through the chosen skin frame instead.
    if (!PaintSkinFrame(painter, box, hover, pressed)) {
        PaintFace(painter, box, hover, pressed, false);
        if (GetCheck()) {
            Theme::FillPanel(painter, box, Qt::transparent, Theme::Accent());
            painter.fillRect(QRectF(box.left() + 1, box.top() + 6, 3, box.height() - 12), Theme::Accent());
        }
    }
    const qreal arrow = 14;
    const QRectF arrowBox(box.right() - arrow - 10, box.center().y() - arrow / 2, arrow, arrow);
    const QColor dim = IsEnabled() ? Theme::TextDim() : Theme::TextDisabled();
    DrawGlyph(painter, Glyph::kNext, arrowBox, GetCheck() ? Theme::Accent() : dim);

    painter.setFont(GetFont());
    const QFontMetricsF metrics(painter.font());
    const QString side = QString::fromStdString(sideText_);
    // An empty side text takes no width. Otherwise its advance is capped at half the button (a 300
    // px box allows at most 150 px) and the text is elided to that width.
    const qreal sideWidth = side.isEmpty() ? 0 : std::min(metrics.horizontalAdvance(side), box.width() / 2);
    const QRectF sideBox(arrowBox.left() - 6 - sideWidth, box.top(), sideWidth, box.height());
    painter.setPen(dim);
    painter.drawText(sideBox, Qt::AlignRight | Qt::AlignVCenter,
                     metrics.elidedText(side, Qt::ElideRight, sideWidth));
    // The title box starts 14 px in and ends 6 px before the side text, because its width is
    // sideBox.left() - box.left() - 20.
    PaintTitle(painter, QRectF(box.left() + 14, box.top(), sideBox.left() - box.left() - 20, box.height()),
               GetCheck() && IsEnabled() ? Theme::Accent() : TextColor());
}

}  // namespace DUI
