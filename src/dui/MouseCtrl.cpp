/*
 * Draws labels over a picture and hit-tests them. DotPoint, FreePoint and TagRect shift each
 * label's two points by the picture origin, and painting and clicks share that same geometry. A
 * left press on a label goes through ClickLabel, which selects it and reports 2. Moves and leaving
 * pass hover_ and the label under the pointer to PointerOverItem. Setters only store and repaint.
 */
#include "dui/MouseCtrl.h"

#include <QMouseEvent>
#include <QPainter>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

// Sizes in pixels: tags are 24 high with 8 of padding on each side of the text and sit 4 from the
// free point; the dot's radius is 4.5.
constexpr qreal kTagHeight = 24;
constexpr qreal kTagPadding = 8;
constexpr qreal kTagGap = 4;
constexpr qreal kDotRadius = 4.5;

}  // namespace

// The labels' widget paints no background of its own: it lies over the picture.
MouseCtrl::MouseCtrl(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), false);
    widget->onPaint = [this](QPainter& painter) { Paint(painter); };
    widget->onPress = [this](QMouseEvent* event) {
        if (event->button() != Qt::LeftButton) return;
        // Presses that miss every label are ignored: they neither clear the selection nor report
        // anything.
        const int index = LabelAt(event->position());
        if (index >= 0) ClickLabel(index);
    };
    // Every move hit-tests again, so hover follows the pointer label by label.
    widget->onMove = [this](QMouseEvent* event) { PointerOverItem(hover_, LabelAt(event->position())); };
    widget->onLeave = [this] { PointerOverItem(hover_, -1); };
    AttachWidget(widget);
}

int MouseCtrl::AddLabel(const std::string& text, std::intptr_t data, int direction, QPoint from, QPoint to) {
    labels_.push_back({text, data, direction, from, to});
    Invalidate();
    // After push_back the new label is the last one, so its index is the count minus one.
    return GetCount() - 1;
}

void MouseCtrl::DelAllLabels() {
    labels_.clear();
    // Selection and hover are reset with the labels, so neither keeps an index that no longer
    // exists.
    selected_ = -1;
    hover_ = -1;
    Invalidate();
}

std::string MouseCtrl::GetLabelText(int index) const {
    return Valid(index) ? labels_[index].text : std::string();
}

void MouseCtrl::SetLabelText(int index, const std::string& text) {
    if (!Valid(index)) return;
    labels_[index].text = text;
    Invalidate();
}

std::intptr_t MouseCtrl::GetLabelData(int index) const {
    return Valid(index) ? labels_[index].data : -1;
}

void MouseCtrl::SetSelectIndex(int index) {
    // Out-of-range values become -1, so selected_ is always -1 or a valid index.
    selected_ = Valid(index) ? index : -1;
    Invalidate();
}

void MouseCtrl::SetHoverIndex(int index) {
    hover_ = Valid(index) ? index : -1;
    Invalidate();
}

void MouseCtrl::SetPictureOrigin(QPoint origin) {
    origin_ = origin;
    Invalidate();
}

void MouseCtrl::ClickLabel(int index) {
    // A disabled control ignores the click completely: the selection stays and nothing is
    // reported.
    if (!Valid(index) || !IsEnabled()) return;
    selected_ = index;
    Invalidate();
    Notify(kNotifyClick, index);
}

QPointF MouseCtrl::DotPoint(const Label& label) const {
    // Direction 0 puts the dot at `to`; any other value puts it at `from`. Example: from (10,20),
    // to (60,20), origin (30,0), direction 0 gives the dot at (90,20) and the free end at (40,20).
    return QPointF(label.direction == 0 ? label.to : label.from) + QPointF(origin_);
}

QPointF MouseCtrl::FreePoint(const Label& label) const {
    return QPointF(label.direction == 0 ? label.from : label.to) + QPointF(origin_);
}

QRectF MouseCtrl::TagRect(int index) const {
    if (!Valid(index)) return {};
    const Label& label = labels_[index];
    const QFontMetricsF metrics(GetFont());
    const qreal width = metrics.horizontalAdvance(QString::fromStdString(label.text)) + 2 * kTagPadding;
    const QPointF free = FreePoint(label);
    // Direction 0 ends the tag 4 px left of the free point; other directions start it 4 px right.
    // Example: free end (40,20) and text 50 wide give width 66 and left 40-4-66 = -30, so the tag
    // is (-30,8,66,24). It reaches past the widget's left edge unless the origin leaves room.
    const qreal left = label.direction == 0 ? free.x() - kTagGap - width : free.x() + kTagGap;
    return {left, free.y() - kTagHeight / 2, width, kTagHeight};
}

int MouseCtrl::LabelAt(const QPointF& point) const {
    // The last drawn is on top.
    for (int i = GetCount() - 1; i >= 0; --i) {
        const QPointF dot = DotPoint(labels_[i]);
        // The dot's hit box is a square of 18 px around its centre, larger than the 9 px dot that
        // is drawn, so the dot is easier to hit.
        const QRectF dotBox(dot.x() - 2 * kDotRadius, dot.y() - 2 * kDotRadius, 4 * kDotRadius,
                            4 * kDotRadius);
        if (TagRect(i).contains(point) || dotBox.contains(point)) return i;
    }
    return -1;
}

void MouseCtrl::Paint(QPainter& painter) {
    const bool enabled = IsEnabled();
    painter.setFont(GetFont());
    for (int i = 0; i < GetCount(); ++i) {
        const Label& label = labels_[i];
        const bool selected = i == selected_;
        const bool hover = i == hover_;
        const QColor line = !enabled   ? Theme::TextDisabled()
                            : selected ? Theme::Accent()
                            : hover    ? Theme::Text()
                                       : Theme::TextDim();
        const QRectF tag = TagRect(i);
        const QPointF dot = DotPoint(label);
        const QPointF free = FreePoint(label);
        // The line runs from the dot to the tag's edge at the free point's height: the right edge
        // for direction 0, where the tag lies left of that point.
        const QPointF tagEdge(label.direction == 0 ? tag.right() : tag.left(), free.y());

        painter.setPen(QPen(line, selected ? 2.0 : 1.5));
        painter.drawLine(dot, tagEdge);
        // A selected label in a disabled control gets the window fill, not the accent, so it does
        // not look active.
        painter.setBrush(selected && enabled ? Theme::Accent() : Theme::Window());
        painter.drawEllipse(dot, kDotRadius, kDotRadius);

        const QColor fill = selected && enabled ? Theme::Accent()
                            : hover             ? Theme::RaisedHover()
                                                : Theme::Raised();
        // The outline takes the accent only when the label is selected and the control enabled;
        // otherwise it uses the line colour, so hover and disabled states show on both line and
        // tag.
        Theme::FillPanel(painter, tag, fill, selected && enabled ? Theme::Accent() : line, kTagHeight / 2);
        painter.setPen(!enabled ? Theme::TextDisabled() : selected ? Theme::OnAccent() : TextColor());
        painter.drawText(tag, Qt::AlignCenter, QString::fromStdString(label.text));
    }
}

}  // namespace DUI
