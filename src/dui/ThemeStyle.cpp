#include "dui/ThemeStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>

#include "dui/Theme.h"

namespace DUI {

namespace {

constexpr qreal kFieldRadius = 5;
constexpr int kEditPadding = 4;           // beside the text of an edit, inside Qt's own margin
constexpr int kComboPadding = 8;          // left of a combo box's text
constexpr int kComboArrowWidth = 22;      // the arrow the combo box widget paints itself
constexpr QSize kListItemPadding(12, 8);  // around the text of a list item, both sides together

// The border of an edit or combo box: the accent while it has the focus, brighter under the pointer.
QColor FieldBorder(const QStyleOption& option) {
    if (!(option.state & QStyle::State_Enabled)) return Theme::Border();
    if (option.state & QStyle::State_HasFocus) return Theme::Accent();
    if (option.state & QStyle::State_MouseOver) return Theme::BorderStrong();
    return Theme::Border();
}

void DrawField(QPainter& painter, const QStyleOption& option, const QColor& fill) {
    painter.save();
    Theme::FillPanel(painter, QRectF(option.rect), fill, FieldBorder(option), kFieldRadius);
    painter.restore();
}

}  // namespace

ThemeStyle::ThemeStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

void ThemeStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Edits and combo boxes brighten their border under the pointer.
    if (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr)
        widget->setAttribute(Qt::WA_Hover);
    // Lists sit on the panel colour, a step darker than the edits, and light up the item under the
    // pointer.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Base, Theme::Panel());
        view->setPalette(palette);
        view->viewport()->setAttribute(Qt::WA_Hover);
    }
}

void ThemeStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element == CE_ShapedFrame && qobject_cast<const QAbstractItemView*>(widget) != nullptr) {
        painter->save();
        Theme::FillPanel(*painter, QRectF(option->rect), Qt::transparent, Theme::Border(), kFieldRadius);
        painter->restore();
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    switch (element) {
        case PE_PanelLineEdit: {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            // A line edit inside a combo box or spin box draws no panel of its own.
            if (frame != nullptr && frame->lineWidth <= 0) return;
            const bool enabled = option->state & State_Enabled;
            DrawField(*painter, *option, enabled ? Theme::Raised() : Theme::Panel());
            return;
        }
        case PE_FrameLineEdit:
            return;  // the panel above has its border
        case PE_PanelItemViewItem: {
            const bool selected = option->state & State_Selected;
            const bool hover = option->state & State_MouseOver;
            if (selected || hover)
                painter->fillRect(option->rect, selected ? Theme::Accent() : Theme::RaisedHover());
            return;
        }
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ThemeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    if (control == CC_ComboBox) {
        // The panel only: the combo box widget paints its arrow (and any mark) over it.
        DrawField(*painter, *option, Theme::Raised());
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QSize ThemeStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
    return type == CT_ItemViewItem ? base + kListItemPadding : base;
}

QRect ThemeStyle::subElementRect(SubElement element, const QStyleOption* option,
                                 const QWidget* widget) const {
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_LineEditContents) return rect.adjusted(kEditPadding, 0, -kEditPadding, 0);
    if (element == SE_ItemViewItemText) {
        const int side = kListItemPadding.width() / 2;
        return rect.adjusted(side, 0, -side, 0);
    }
    return rect;
}

QRect ThemeStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const {
    if (control == CC_ComboBox) {
        const QRect box = option->rect;
        if (subControl == SC_ComboBoxEditField)
            return box.adjusted(kComboPadding + 1, 1, -(kComboArrowWidth + 1), -1);
        if (subControl == SC_ComboBoxArrow)
            return QRect(box.right() - kComboArrowWidth, box.top(), kComboArrowWidth, box.height());
        if (subControl == SC_ComboBoxFrame) return box;
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void UseThemeLook() {
    if (dynamic_cast<ThemeStyle*>(QApplication::style()) != nullptr) return;
    QApplication::setStyle(new ThemeStyle);
    QApplication::setPalette(Theme::Palette());
    QToolTip::setPalette(Theme::Palette());
}

}  // namespace DUI
