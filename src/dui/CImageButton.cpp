/*
 * Paints an image-only button. Without a skin frame it draws a backdrop on hover or press, then
 * the glyph that its image name maps to. An unknown name falls back to the "more" glyph.
 */
#include "dui/CImageButton.h"

#include <QPainter>

#include "dui/Glyphs.h"
#include "dui/Theme.h"

namespace DUI {

CImageButton::CImageButton(int id, MContainer* parent) : MButtonBase(id, parent) {}

void CImageButton::Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) {
    if (PaintSkinFrame(painter, box, hover, pressed)) return;
    const Glyph glyph = GlyphForImage(GetImageName());
    // Only the close glyph gets the danger-coloured backdrop, made 30% darker while pressed.
    const bool danger = glyph == Glyph::kClose;
    if (hover || pressed) {
        const QColor fill = danger ? (pressed ? Theme::Danger().darker(130) : Theme::Danger())
                                   : (pressed ? Theme::RaisedPressed() : Theme::RaisedHover());
        Theme::FillPanel(painter, box, fill, QColor(), std::min<qreal>(Theme::kRadius, box.height() / 2));
    }
    const QColor color = !IsEnabled()        ? Theme::TextDisabled()
                         : (hover && danger) ? Theme::Text()
                         : hover             ? Theme::Text()
                                             : Theme::TextDim();
    // The glyph is a centred square of 55% of the shorter side, so a 30×24 box gives a 13.2 px
    // glyph.
    const qreal side = std::min(box.width(), box.height()) * 0.55;
    const QRectF glyphBox(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    DrawGlyph(painter, glyph == Glyph::kNone ? Glyph::kMore : glyph, glyphBox, color);
}

}  // namespace DUI
