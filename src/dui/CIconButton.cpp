/*
 * A push button with its text at the left and its icon at the right edge. SetIcon keeps the name
 * even when loading fails, so Paint can fall back to the glyph that name maps to.
 */
#include "dui/CIconButton.h"

#include <QPainter>

#include "dui/Glyphs.h"
#include "dui/Theme.h"

namespace DUI {

CIconButton::CIconButton(int id, MContainer* parent) : MButtonBase(id, parent) {
    SetAlignment(Align::kLeft | Align::kVCenter);
}

bool CIconButton::SetIcon(const std::string& file, int frames) {
    iconName_ = file;
    const bool found = icon_.Load(file, frames);
    Invalidate();
    return found;
}

void CIconButton::Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) {
    if (!PaintSkinFrame(painter, box, hover, pressed)) PaintFace(painter, box, hover, pressed, false);
    // The icon is at most 16 px square and 8 px shorter than the box, so a 20 px high box gives a
    // 12 px icon.
    const qreal side = std::min<qreal>(box.height() - 8, 16);
    const QRectF iconBox(box.right() - side - 10, box.center().y() - side / 2, side, side);
    if (!icon_.IsNull()) {
        icon_.DrawFrame(painter, iconBox, 0);
    } else {
        const Glyph glyph = GlyphForImage(iconName_);
        if (glyph != Glyph::kNone)
            DrawGlyph(painter, glyph, iconBox, IsEnabled() ? Theme::Accent() : Theme::TextDisabled());
    }
    // The title runs from 12 px in to 6 px before the icon's left edge.
    PaintTitle(painter, QRectF(box.left() + 12, box.top(), iconBox.left() - box.left() - 18, box.height()),
               IsEnabled() ? TextColor() : Theme::TextDisabled());
}

}  // namespace DUI
