/*
 * Gives each colour as a function returning a fixed value and builds fonts, palettes and panels
 * from those values, so every control asks here instead of keeping its own copies. Font settles on
 * a font family through fallbacks. FittingFont shrinks a font to fit a text. Palette passes the
 * colours on to Qt's stock widgets. FillPanel is the single routine that draws a bordered, rounded
 * surface.
 */
#include "dui/Theme.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "dui/Manager.h"

namespace DUI::Theme {

QColor Bar() {
    return QColor(0x0F, 0x11, 0x15);
}
QColor Window() {
    return QColor(0x17, 0x1A, 0x20);
}
QColor Panel() {
    return QColor(0x1F, 0x23, 0x2B);
}
QColor Raised() {
    return QColor(0x2A, 0x30, 0x3A);
}
QColor RaisedHover() {
    return QColor(0x35, 0x3D, 0x4A);
}
QColor RaisedPressed() {
    return QColor(0x22, 0x27, 0x30);
}
QColor Border() {
    return QColor(0x33, 0x3A, 0x46);
}
QColor BorderStrong() {
    return QColor(0x4A, 0x54, 0x63);
}

QColor Text() {
    return QColor(0xEC, 0xEF, 0xF3);
}
QColor TextDim() {
    return QColor(0xA3, 0xAD, 0xBA);
}
QColor TextDisabled() {
    return QColor(0x62, 0x6B, 0x78);
}

QColor Accent() {
    return QColor(0x1E, 0xB0, 0xFF);
}
QColor AccentHover() {
    return QColor(0x5C, 0xC6, 0xFF);
}
QColor AccentPressed() {
    return QColor(0x10, 0x86, 0xC8);
}
QColor OnAccent() {
    return QColor(0x06, 0x16, 0x22);
}

QColor Success() {
    return QColor(0x3C, 0xCF, 0x6E);
}
QColor Warning() {
    return QColor(0xF0, 0xB4, 0x29);
}
QColor Danger() {
    return QColor(0xFF, 0x5D, 0x5D);
}

QFont Font(int pixels, int weight, const std::string& family) {
    // The system font is looked up once, on the first call, and reused after that.
    static const QString fallback = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QString name = QString::fromStdString(family.empty() ? Manager::GetFontName() : family);
    // Falls back in order: the requested family, then the Manager's, then the system's general
    // font, each used only if the font database has it.
    if (name.isEmpty() || !QFontDatabase::hasFamily(name)) {
        const QString managerFont = QString::fromStdString(Manager::GetFontName());
        name = !managerFont.isEmpty() && QFontDatabase::hasFamily(managerFont) ? managerFont : fallback;
    }
    QFont font(name);
    // Zero or a negative size means kDefaultFontPixels.
    font.setPixelSize(pixels > 0 ? pixels : kDefaultFontPixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont FittingFont(QFont font, const QString& text, qreal width, int smallestPixels) {
    // Stops at smallestPixels even when the text is still too wide. For example, 14 pixels down to
    // 10 takes at most four steps.
    while (font.pixelSize() > smallestPixels && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QPalette Palette() {
    QPalette palette;
    palette.setColor(QPalette::Window, Window());
    palette.setColor(QPalette::Base, Raised());
    palette.setColor(QPalette::AlternateBase, Panel());
    palette.setColor(QPalette::Button, Raised());
    palette.setColor(QPalette::ToolTipBase, Panel());
    palette.setColor(QPalette::Highlight, Accent());
    palette.setColor(QPalette::HighlightedText, OnAccent());
    palette.setColor(QPalette::PlaceholderText, TextDim());
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        // Setting a colour without a group sets it for every group. The next line then overrides
        // the disabled group alone, so it must come second.
        palette.setColor(role, Text());
        palette.setColor(QPalette::Disabled, role, TextDisabled());
    }
    return palette;
}

void FillPanel(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border,
               qreal radius) {
    // Saving and restoring the painter keeps the antialiasing hint, pen and brush from leaking
    // into the caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving in by half a pixel centres the one-pixel pen on whole pixels, so the border is sharp
    // and stays inside `rect`.
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    // An invalid border colour draws the fill with no outline.
    painter.setPen(border.isValid() ? QPen(border, 1.0) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(inner, radius, radius);
    painter.restore();
}

}  // namespace DUI::Theme
