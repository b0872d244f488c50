#pragma once
// Small line drawings that stand in for the skin's button and icon images: each known image name maps
// to a glyph, drawn in the theme's colours.

#include <QColor>
#include <string>

class QPainter;
class QRectF;

namespace DUI {

enum class Glyph {
    kNone,
    kClose,
    kMinimize,
    kMaximize,
    kRestore,
    kSettings,
    kPrevious,
    kNext,
    kReset,
    kReturn,
    kMore,
    kArrowUp,
    kArrowDown,
    kHelp,
    kCheck,
    kHome,
    kKey,
    kDpi,
    kMacro,
    kLight,
    kDevice,
};

// The glyph drawn in place of a skin image, by the image's file name ("sysbtn_close.png" → kClose);
// kNone for names without one.
Glyph GlyphForImage(const std::string& imageName);
void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color);

}  // namespace DUI
