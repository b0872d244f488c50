#pragma once
// The look of the stock Qt widgets the library uses (edits, combo boxes, lists, menus, tooltips): the
// theme's rounded, bordered panels drawn by a style over Qt's Fusion. A style sheet could say the same,
// but Qt works style-sheet rules out afresh for every widget it polishes, and with hundreds of controls
// in the main window that cost a third of its start-up time and a tenth of its memory.

#include <QProxyStyle>

namespace DUI {

class ThemeStyle : public QProxyStyle {
public:
    ThemeStyle();

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override;
};

// Makes the theme the application's look: the style, the palette (which Qt's own windows such as file
// dialogs and the tray menu use too) and the tooltip colours. Does nothing when it already is, so every
// window may call it before it builds its controls.
void UseThemeLook();

}  // namespace DUI
