#pragma once
// The library's own dark theme: every colour, font and style rule of the controls in one place. Controls
// draw with it whenever the skin has no image for them.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <string>

class QPainter;
class QRectF;

namespace DUI::Theme {

// Surfaces, darkest first.
QColor Bar();     // top and bottom bars, tab bar background
QColor Window();  // window background
QColor Panel();   // areas and cards on the window
QColor Raised();  // buttons, edits, list items
QColor RaisedHover();
QColor RaisedPressed();
QColor Border();
QColor BorderStrong();

QColor Text();
QColor TextDim();
QColor TextDisabled();

QColor Accent();  // selection, checked states, focus, progress
QColor AccentHover();
QColor AccentPressed();
QColor OnAccent();  // text on an accent surface

QColor Success();
QColor Warning();
QColor Danger();

constexpr int kRadius = 6;
constexpr int kDefaultFontPixels = 14;

// The control font: the Manager's family (or the theme's sans-serif), `pixels` high (0: the default),
// `weight` as QFont weights (QFont::Bold for bold).
QFont Font(int pixels = 0, int weight = QFont::Normal, const std::string& family = {});

// `font`, made smaller a pixel at a time (down to `smallestPixels`) until `text` fits `width`: a title
// a little too long for its control (a language with longer words, a window scaled down to fit the
// screen) is shown whole rather than cut short. The caller still elides what does not fit then.
QFont FittingFont(QFont font, const QString& text, qreal width, int smallestPixels);

// The theme's colours as a palette, for windows and tooltips: the stock widgets' text, selection and
// tooltip colours follow it.
QPalette Palette();

// A rounded surface with a one-pixel border.
void FillPanel(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border,
               qreal radius = kRadius);

}  // namespace DUI::Theme
