/*
 * Maps skin image file names to glyph kinds and draws each glyph as vector strokes. GlyphForImage
 * strips the folder and extension and looks the remaining stem up in a fixed table. DrawGlyph fits
 * a square into the box and places every point as a fraction of that square, so a glyph scales
 * with its box. The stroke width grows with the square but never drops below 1.5. Most glyphs
 * build one path that is stroked at the end; a few fill dots directly.
 */
#include "dui/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <map>

namespace DUI {

namespace {

// The file name without folder and extension: "icon\tab_key.png" → "tab_key".
std::string Stem(const std::string& name) {
    // Both slash kinds count as folder separators, and the dot is searched only after the folder
    // is cut off, so "a.b/c" gives "c"; only the last dot ends the stem.
    const std::size_t slash = name.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = stem.rfind('.');
    if (dot != std::string::npos) stem.resize(dot);
    return stem;
}

}  // namespace

Glyph GlyphForImage(const std::string& imageName) {
    // The table is built once on first use. Lookup is exact and case-sensitive on the stem, so
    // "Tab_Key.png" finds nothing. Several names share a glyph, and no name maps to kCheck.
    static const std::map<std::string, Glyph> glyphs = {
        {"sysbtn_close", Glyph::kClose},
        {"btn_close", Glyph::kClose},
        {"sysbtn_min", Glyph::kMinimize},
        {"sysbtn_maximize", Glyph::kMaximize},
        {"sysbtn_restore", Glyph::kRestore},
        {"sysbtn_setting", Glyph::kSettings},
        {"img_btn_pre", Glyph::kPrevious},
        {"img_btn_next", Glyph::kNext},
        {"btn_reset", Glyph::kReset},
        {"img_return", Glyph::kReturn},
        {"btn_more", Glyph::kMore},
        {"icon_arrow_up", Glyph::kArrowUp},
        {"icon_arrow_down", Glyph::kArrowDown},
        {"img_recorditem_up", Glyph::kArrowUp},
        {"img_recorditem_down", Glyph::kArrowDown},
        {"btn_help", Glyph::kHelp},
        {"tab_home", Glyph::kHome},
        {"tab_key", Glyph::kKey},
        {"tab_dpi", Glyph::kDpi},
        {"tab_macro", Glyph::kMacro},
        {"tab_light", Glyph::kLight},
        {"tab_set", Glyph::kDevice},
    };
    const auto found = glyphs.find(Stem(imageName));
    return found != glyphs.end() ? found->second : Glyph::kNone;
}

void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color) {
    if (glyph == Glyph::kNone || box.isEmpty()) return;
    // Pen, brush and hints change below; save and restore keep those changes from reaching the
    // caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Glyphs are drawn in the largest square centred in the box. For a 40×30 box, s is 30, the
    // square spans x 5 to 35, and the pen is max(1.5, 30 / 9), about 3.3 wide.
    const qreal s = std::min(box.width(), box.height());
    const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    const qreal w = std::max<qreal>(1.5, s / 9);
    QPen pen(color, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Maps fractions of the square to points: at(0.5, 0.5) is its centre and at(0, 0) its top-left
    // corner.
    const auto at = [&b](qreal x, qreal y) {
        return QPointF(b.left() + x * b.width(), b.top() + y * b.height());
    };
    QPainterPath path;
    switch (glyph) {
        case Glyph::kNone:
            break;
        case Glyph::kClose:
            path.moveTo(at(0.2, 0.2));
            path.lineTo(at(0.8, 0.8));
            path.moveTo(at(0.8, 0.2));
            path.lineTo(at(0.2, 0.8));
            break;
        case Glyph::kMinimize:
            path.moveTo(at(0.2, 0.55));
            path.lineTo(at(0.8, 0.55));
            break;
        case Glyph::kMaximize:
            path.addRoundedRect(QRectF(at(0.2, 0.2), at(0.8, 0.8)), s * 0.06, s * 0.06);
            break;
        case Glyph::kRestore:
            // Draws the front window at the lower left, then the outline of the back window only
            // where the front one doesn't cover it.
            path.addRoundedRect(QRectF(at(0.18, 0.34), at(0.66, 0.82)), s * 0.05, s * 0.05);
            path.moveTo(at(0.34, 0.34));
            path.lineTo(at(0.34, 0.18));
            path.lineTo(at(0.82, 0.18));
            path.lineTo(at(0.82, 0.66));
            path.lineTo(at(0.66, 0.66));
            break;
        case Glyph::kSettings: {
            // A cog: a ring with eight teeth.
            const QPointF c = b.center();
            for (int i = 0; i < 8; ++i) {
                // Teeth sit every 45 degrees and run from 0.30 to 0.44 of s out from the centre,
                // just outside the ring of radius 0.27.
                const qreal a = i * M_PI / 4;
                path.moveTo(c + QPointF(std::cos(a), std::sin(a)) * s * 0.30);
                path.lineTo(c + QPointF(std::cos(a), std::sin(a)) * s * 0.44);
            }
            path.addEllipse(c, s * 0.27, s * 0.27);
            path.addEllipse(c, s * 0.09, s * 0.09);
            break;
        }
        case Glyph::kPrevious:
            path.moveTo(at(0.62, 0.18));
            path.lineTo(at(0.3, 0.5));
            path.lineTo(at(0.62, 0.82));
            break;
        case Glyph::kNext:
            path.moveTo(at(0.38, 0.18));
            path.lineTo(at(0.7, 0.5));
            path.lineTo(at(0.38, 0.82));
            break;
        case Glyph::kArrowUp:
            path.moveTo(at(0.18, 0.64));
            path.lineTo(at(0.5, 0.32));
            path.lineTo(at(0.82, 0.64));
            break;
        case Glyph::kArrowDown:
            path.moveTo(at(0.18, 0.36));
            path.lineTo(at(0.5, 0.68));
            path.lineTo(at(0.82, 0.36));
            break;
        case Glyph::kReset:
            // Qt angles run counter-clockwise from three o'clock: the arc starts at 100 degrees
            // and sweeps 290, ending at 30, which leaves a gap near the top right where the
            // arrowhead sits.
            path.arcMoveTo(QRectF(at(0.18, 0.18), at(0.82, 0.82)), 100);
            path.arcTo(QRectF(at(0.18, 0.18), at(0.82, 0.82)), 100, 290);
            path.moveTo(at(0.36, 0.08));
            path.lineTo(at(0.46, 0.2));
            path.lineTo(at(0.33, 0.3));
            break;
        case Glyph::kReturn:
            path.moveTo(at(0.82, 0.5));
            path.lineTo(at(0.2, 0.5));
            path.moveTo(at(0.44, 0.26));
            path.lineTo(at(0.2, 0.5));
            path.lineTo(at(0.44, 0.74));
            break;
        case Glyph::kMore:
            // The dots are filled rather than stroked and drawn at once; the path stays empty, so
            // nothing more is drawn at the end.
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            for (qreal x : {0.22, 0.5, 0.78})
                painter.drawEllipse(at(x, 0.5), s * 0.07, s * 0.07);
            break;
        case Glyph::kHelp:
            path.moveTo(at(0.3, 0.32));
            path.cubicTo(at(0.3, 0.05), at(0.72, 0.05), at(0.7, 0.3));
            path.cubicTo(at(0.68, 0.48), at(0.5, 0.48), at(0.5, 0.66));
            // The curve is stroked with the line pen now and the path emptied, because the pen is
            // then turned off to fill the dot, whose radius follows the stroke width.
            painter.drawPath(path);
            path = QPainterPath();
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(at(0.5, 0.86), w * 0.8, w * 0.8);
            break;
        case Glyph::kCheck:
            path.moveTo(at(0.16, 0.52));
            path.lineTo(at(0.42, 0.76));
            path.lineTo(at(0.84, 0.26));
            break;
        case Glyph::kHome:
            path.moveTo(at(0.14, 0.48));
            path.lineTo(at(0.5, 0.16));
            path.lineTo(at(0.86, 0.48));
            path.moveTo(at(0.24, 0.4));
            path.lineTo(at(0.24, 0.84));
            path.lineTo(at(0.76, 0.84));
            path.lineTo(at(0.76, 0.4));
            break;
        case Glyph::kKey:
            // A mouse outline with its button split.
            path.addRoundedRect(QRectF(at(0.26, 0.1), at(0.74, 0.9)), s * 0.24, s * 0.24);
            path.moveTo(at(0.5, 0.1));
            path.lineTo(at(0.5, 0.4));
            path.moveTo(at(0.26, 0.4));
            path.lineTo(at(0.74, 0.4));
            break;
        case Glyph::kDpi:
            // A gauge: arc and needle.
            path.arcMoveTo(QRectF(at(0.1, 0.2), at(0.9, 1.0)), 0);
            path.arcTo(QRectF(at(0.1, 0.2), at(0.9, 1.0)), 0, 180);
            path.moveTo(at(0.5, 0.6));
            path.lineTo(at(0.72, 0.36));
            break;
        case Glyph::kMacro:
            // Lines of a list with a play mark.
            path.moveTo(at(0.14, 0.24));
            path.lineTo(at(0.62, 0.24));
            path.moveTo(at(0.14, 0.5));
            path.lineTo(at(0.5, 0.5));
            path.moveTo(at(0.14, 0.76));
            path.lineTo(at(0.5, 0.76));
            path.moveTo(at(0.64, 0.44));
            path.lineTo(at(0.88, 0.62));
            path.lineTo(at(0.64, 0.8));
            // Closing the subpath turns the two strokes into a triangle.
            path.closeSubpath();
            break;
        case Glyph::kLight: {
            const QPointF c = at(0.5, 0.5);
            path.addEllipse(c, s * 0.17, s * 0.17);
            for (int i = 0; i < 8; ++i) {
                const qreal a = i * M_PI / 4;
                path.moveTo(c + QPointF(std::cos(a), std::sin(a)) * s * 0.3);
                path.lineTo(c + QPointF(std::cos(a), std::sin(a)) * s * 0.42);
            }
            break;
        }
        case Glyph::kDevice:
            // Sliders.
            for (qreal y : {0.26, 0.5, 0.74}) {
                path.moveTo(at(0.12, y));
                path.lineTo(at(0.88, y));
            }
            // The lines are stroked first and the path emptied; the pen stays on, so the knobs are
            // filled and outlined in the same colour.
            painter.drawPath(path);
            path = QPainterPath();
            painter.setBrush(color);
            for (auto [x, y] : {std::pair{0.3, 0.26}, std::pair{0.66, 0.5}, std::pair{0.42, 0.74}})
                painter.drawEllipse(at(x, y), s * 0.07, s * 0.07);
            break;
    }
    // Glyphs that drew their own shapes leave the path empty and skip this stroke.
    if (!path.isEmpty()) painter.drawPath(path);
    painter.restore();
}

}  // namespace DUI
