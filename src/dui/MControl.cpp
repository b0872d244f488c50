/*
 * Keeps each control's state in plain fields and copies it onto the Qt widget when one is
 * attached, so setters called before AttachWidget still take effect. The dialog is read from the
 * parent at construction and carries notifications, group unchecking and the animation timer.
 * Setters that change what is drawn end in OnStateChanged, which subclasses override; the default
 * only repaints.
 */
#include "dui/MControl.h"

#include <QApplication>
#include <algorithm>

#include "dui/MContainer.h"
#include "dui/MDialog.h"
#include "dui/Theme.h"

namespace DUI {

MControl::MControl(int id, MContainer* parent)
    : id_(id), parent_(parent), dialog_(parent != nullptr ? parent->ContainerDialog() : nullptr) {}

MControl::~MControl() {
    // Nothing the widget does while it goes (losing the focus) reaches the dialog any more.
    MDialog* dialog = dialog_;
    dialog_ = nullptr;
    // Forgetting the control takes it out of the animation lists, so the timer never ticks it
    // after destruction.
    if (dialog != nullptr) dialog->ForgetControl(this);
    // The QPointer is null if the widget already went with its window; deleting null does nothing.
    delete widget_.data();
}

MDialog* MControl::GetDialog() const {
    return dialog_;
}

void MControl::AttachWidget(QWidget* widget) {
    widget_ = widget;
    if (widget == nullptr) return;
    // The stored font, enabled state and tooltip are applied before the widget is placed and
    // shown.
    widget->setFont(GetFont());
    widget->setEnabled(enabled_);
    if (!tooltip_.empty()) widget->setToolTip(QString::fromStdString(tooltip_));
    PlaceWidget();
    widget->setVisible(visible_);
}

void MControl::PlaceWidget() {
    if (!widget_) return;
    // Rects are in dialog client coordinates; subtracting the container's origin makes them
    // widget-relative. A rect at left 120 on a page with origin (100, 40) puts the widget at x 20.
    // Negative sizes become 0.
    const QPoint origin = parent_ != nullptr ? parent_->ContainerOrigin() : QPoint();
    widget_->setGeometry(rect_.left - origin.x(), rect_.top - origin.y(), std::max(0, rect_.Width()),
                         std::max(0, rect_.Height()));
}

void MControl::SetRect(const Rect& rect) {
    rect_ = rect;
    PlaceWidget();
}

void MControl::SetVisible(bool visible) {
    visible_ = visible;
    if (widget_) widget_->setVisible(visible);
}

void MControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (widget_) widget_->setEnabled(enabled);
}

void MControl::SetTooltip(const std::string& text) {
    tooltip_ = text;
    if (widget_) widget_->setToolTip(QString::fromStdString(text));
}

void MControl::SetTitle(const std::string& title) {
    title_ = title;
    OnStateChanged();
}

void MControl::SetFont(int pixels, bool bold, const std::string& family) {
    fontPixels_ = pixels;
    fontWeight_ = bold ? QFont::Bold : QFont::Normal;
    fontFamily_ = family;
    if (widget_) widget_->setFont(GetFont());
    OnStateChanged();
}

void MControl::SetFontWidth(int weight) {
    // Weights are clamped to 100–900, so 950 becomes 900.
    fontWeight_ = std::clamp(weight, 100, 900);
    if (widget_) widget_->setFont(GetFont());
    OnStateChanged();
}

QFont MControl::GetFont() const {
    return Theme::Font(fontPixels_, fontWeight_, fontFamily_);
}

void MControl::SetAlignment(int flags) {
    align_ = flags;
    OnStateChanged();
}

void MControl::SetVAlignment(int flags) {
    // Only the vertical bits are replaced, and horizontal and word-break flags stay: kLeft |
    // kVCenter with flags kBottom becomes kLeft | kBottom.
    align_ = (align_ & ~(Align::kVCenter | Align::kBottom)) | (flags & (Align::kVCenter | Align::kBottom));
    OnStateChanged();
}

void MControl::SetTextColor(std::uint32_t argb) {
    textColor_ = argb;
    OnStateChanged();
}

QColor MControl::TextColor() const {
    // 0 means "none set", so a fully transparent black cannot be chosen as a text colour.
    if (textColor_ == 0) return enabled_ ? Theme::Text() : Theme::TextDisabled();
    return FromArgb(textColor_);
}

void MControl::SetCheck(bool checked) {
    // The others are unchecked before this one. Unchecking, an empty group or no dialog leaves
    // other controls untouched.
    if (checked && !group_.empty() && dialog_ != nullptr) dialog_->UncheckGroup(this);
    checked_ = checked;
    OnStateChanged();
}

void MControl::SetGroup(const std::string& group) {
    group_ = group;
}

bool MControl::SetImage(const std::string& file, int frames) {
    imageName_ = file;
    // Frame counts below 1 become 1; the name and count are kept even when the file is not found.
    imageFrames_ = std::max(1, frames);
    const bool found = image_.Load(file, imageFrames_);
    OnStateChanged();
    return found;
}

void MControl::OnFocus(int focus) {
    if (!widget_) return;
    // Focus is cleared only when the widget or one of its children holds it, so taking focus from
    // an unfocused control leaves another's alone.
    if (focus != 0)
        widget_->setFocus(Qt::OtherFocusReason);
    else if (widget_->hasFocus() || widget_->isAncestorOf(QApplication::focusWidget()))
        widget_->clearFocus();
}

void MControl::AddMTimer() {
    if (dialog_ != nullptr) dialog_->RegisterAnimated(this);
}

void MControl::RequestAnimation() {
    if (dialog_ != nullptr) dialog_->RequestAnimation(this);
}

void MControl::Invalidate() {
    if (widget_) widget_->update();
}

void MControl::Notify(int code, std::intptr_t param) {
    if (dialog_ != nullptr) dialog_->DispatchNotify(id_, code, param);
}

void MControl::PointerOverItem(int& hover, int index) {
    // A repeated report for the same item does nothing. The notification carries the new index, -1
    // when the pointer leaves all items.
    if (index == hover) return;
    hover = index;
    if (widget_) widget_->setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    Invalidate();
    Notify(kNotifyHover, index);
}

void MControl::OnStateChanged() {
    Invalidate();
}

}  // namespace DUI
