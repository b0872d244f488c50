/*
 * Draws a row of stage cards on one painted widget and turns presses, double clicks, mouse moves
 * and keys into selection, value edits and colour-bar reports. Hit tests use the same CardRect,
 * ValueRect and ColorRect that Paint draws with, so what is drawn is what gets clicked. Select is
 * the path that reports clicks. BeginEdit and EndEdit share one StageEditor and the editing_
 * index, and EndEdit leaves the typed text in editText_. The indexes selected_, hover_ and
 * editing_ use -1 for none, and DelAllItems resets all three.
 */
#include "dui/DPIControl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

// Spacing between cards and the widest a card may be: cards narrower than this fill the row, while
// wider ones stop at it and leave spare room on the right.
constexpr qreal kGap = 10;
constexpr qreal kMaxCardWidth = 120;
// Height of the number strip at the top of a card; the value area sits between this strip and the
// colour area.
constexpr qreal kNumberHeight = 26;
constexpr qreal kColorBarHeight = 12;
constexpr qreal kColorArea = 30;  // the bottom band of a card that counts as its colour bar
// Pixel size of the value font; the editor uses four pixels less so its text fits inside its inset
// frame.
constexpr int kValuePixels = 22;

}  // namespace

// The value edit over a card: Return and leaving it keep the text, Escape drops it.
class StageEditor : public QLineEdit {
public:
    StageEditor(DPIControl* control, QWidget* parent) : QLineEdit(parent), control_(control) {}

protected:
    // Return, Enter and Escape are consumed here and never reach the line edit; every other key
    // edits normally.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            control_->EndEdit(true);
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            control_->EndEdit(false);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    // Leaving the edit keeps the text, as Return does; EndEdit ignores the call once the edit has
    // already ended.
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        control_->EndEdit(true);
    }

private:
    DPIControl* control_;
};

DPIControl::DPIControl(int id, MContainer* parent) : MControl(id, parent) {
    auto* row = new PaintedWidget(parent->ContainerWidget(), false);
    row->setFocusPolicy(Qt::StrongFocus);
    // Each handler forwards one kind of row event to this control; a mouse move repaints only when
    // the card under the cursor changes.
    row->onPaint = [this](QPainter& painter) { Paint(painter); };
    row->onPress = [this](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton) OnPress(event->position(), false);
    };
    row->onDoubleClick = [this](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton) OnPress(event->position(), true);
    };
    row->onMove = [this](QMouseEvent* event) {
        const int hover = ItemAt(event->position());
        if (hover == hover_) return;
        hover_ = hover;
        GetWidget()->setCursor(hover >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        Invalidate();
    };
    row->onLeave = [this] {
        hover_ = -1;
        Invalidate();
    };
    row->onKey = [this](QKeyEvent* event) { OnKey(event); };
    // One editor serves all cards: a hidden child of the row, limited to 8 characters, which
    // BeginEdit moves over a value.
    editor_ = new StageEditor(this, row);
    editor_->setAlignment(Qt::AlignCenter);
    editor_->setMaxLength(8);
    editor_->hide();
    AttachWidget(row);
}

// The edit goes first, so that losing the focus as it goes ends no edit on a control being destroyed.
DPIControl::~DPIControl() {
    editing_ = -1;
    delete editor_;
}

int DPIControl::AddItem(int value, ColorRef color) {
    items_.push_back({value, color});
    Invalidate();
    return GetCount() - 1;
}

void DPIControl::DelAllItems() {
    // An open edit is dropped first, so no edit-ended report names a card that is about to vanish.
    EndEdit(false);
    items_.clear();
    selected_ = -1;
    hover_ = -1;
    Invalidate();
}

void DPIControl::SetSelectIndex(int index) {
    if (index != -1 && !Valid(index)) return;
    selected_ = index;
    Invalidate();
}

void DPIControl::SetItemValue(int index, int value) {
    if (!Valid(index)) return;
    items_[index].value = value;
    Invalidate();
}

int DPIControl::GetItemValue(int index) const {
    return Valid(index) ? items_[index].value : 0;
}

void DPIControl::SetItemColor(int index, ColorRef color) {
    if (!Valid(index)) return;
    items_[index].color = color;
    Invalidate();
}

ColorRef DPIControl::GetItemColor(int index) const {
    return Valid(index) ? items_[index].color : 0;
}

void DPIControl::ClickItem(int index) {
    if (!Valid(index) || !IsEnabled()) return;
    Select(index);
}

void DPIControl::ClickColor(int index) {
    if (!Valid(index) || !IsEnabled()) return;
    // Goes through the real press path at the bar's centre, so it selects, reports and rechecks
    // the index as a mouse click would.
    OnPress(ColorRect(index).center(), false);
}

void DPIControl::EditItem(int index, const std::string& text) {
    if (!Valid(index) || !IsEnabled()) return;
    BeginEdit(index);
    // BeginEdit first ends any open edit, and that report may lead the page to rebuild the cards;
    // if the edit didn't open on this index, nothing is typed.
    if (editing_ != index) return;
    editor_->setText(QString::fromStdString(text));
    EndEdit(true);
}

// Cards are laid from the left with equal widths. With width 500 and 4 cards, (500 - 30) / 4 =
// 117.5, so card 2 starts at 2 × 127.5 = 255; with 2 cards the 245 is cut to 120. The count is at
// least 1, so an empty row divides by 1.
QRectF DPIControl::CardRect(int index) const {
    const QRectF box = GetWidget() != nullptr ? QRectF(GetWidget()->rect()) : QRectF();
    const int count = std::max(GetCount(), 1);
    const qreal width = std::min(kMaxCardWidth, (box.width() - kGap * (count - 1)) / count);
    return {box.left() + index * (width + kGap), box.top(), width, box.height()};
}

QRectF DPIControl::ValueRect(int index) const {
    const QRectF card = CardRect(index);
    return {card.left(), card.top() + kNumberHeight, card.width(),
            card.height() - kNumberHeight - kColorArea};
}

QRectF DPIControl::ColorRect(int index) const {
    const QRectF card = CardRect(index);
    return {card.left(), card.bottom() - kColorArea, card.width(), kColorArea};
}

// Returns the first card whose rectangle holds the point, or -1 for the gaps between cards and the
// space past the last one.
int DPIControl::ItemAt(const QPointF& point) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (CardRect(i).contains(point)) return i;
    }
    return -1;
}

// Sets the selection and reports it as a click; setters and BeginEdit change selected_ without
// this report.
void DPIControl::Select(int index) {
    selected_ = index;
    Invalidate();
    Notify(kNotifyClick, index);
}

void DPIControl::OnPress(const QPointF& point, bool doubleClick) {
    if (!IsEnabled()) return;
    const int index = ItemAt(point);
    if (index < 0) return;
    if (GetWidget() != nullptr) GetWidget()->setFocus(Qt::MouseFocusReason);
    // The colour bar is tested first, so a press there never opens an edit, even on a double
    // click.
    if (ColorRect(index).contains(point)) {
        if (index != selected_) Select(index);
        // The page may have rebuilt the cards while it handled the selection.
        if (Valid(index)) Notify(kNotifyItemButton, index);
        return;
    }
    // A single press opens an edit only on the value of a card that is already selected; a press
    // elsewhere on the card just selects it.
    if (doubleClick || (index == selected_ && ValueRect(index).contains(point))) {
        BeginEdit(index);
        return;
    }
    if (index != selected_) Select(index);
}

void DPIControl::OnKey(QKeyEvent* event) {
    const int key = event->key();
    // Keys this control doesn't handle are ignored and left to the parent; with no cards, every
    // key is ignored.
    if (!IsEnabled() || GetCount() == 0) {
        event->ignore();
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const int step = key == Qt::Key_Left ? -1 : 1;
        // With no selection, both arrows go to card 0; at either end the clamp keeps the index, so
        // no click is reported.
        const int next = std::clamp(selected_ < 0 ? 0 : selected_ + step, 0, GetCount() - 1);
        if (next != selected_) Select(next);
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) && Valid(selected_)) {
        BeginEdit(selected_);
    } else {
        event->ignore();
    }
}

void DPIControl::BeginEdit(int index) {
    // An open edit on any card ends first and keeps its text, which sends its report, before this
    // edit opens.
    if (editing_ >= 0) EndEdit(true);
    if (!Valid(index)) return;
    selected_ = index;
    editing_ = index;
    // The editor sits 6 pixels in from the sides and 4 from the top and bottom of the value area,
    // and starts with the current value fully selected.
    const QRectF value = ValueRect(index).adjusted(6, 4, -6, -4);
    editor_->setGeometry(value.toRect());
    editor_->setFont(Theme::Font(kValuePixels - 4, QFont::Bold));
    editor_->setText(QString::number(items_[index].value));
    editor_->selectAll();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    Invalidate();
    Notify(kNotifyFocusGained, index);
}

void DPIControl::EndEdit(bool keep) {
    if (editing_ < 0) return;
    const int index = editing_;
    // editing_ is cleared before the editor is hidden: hiding the focused editor can bring a
    // focus-out that calls EndEdit again, and that call then returns at once.
    editing_ = -1;
    // The text is stored even when the edit is dropped; only the report depends on keep and on the
    // card still existing.
    editText_ = editor_->text().toStdString();
    editor_->hide();
    Invalidate();
    if (keep && Valid(index)) Notify(kNotifyEditEnded, index);
}

void DPIControl::Paint(QPainter& painter) {
    const bool enabled = IsEnabled();
    for (int i = 0; i < GetCount(); ++i) {
        const QRectF card = CardRect(i).adjusted(1, 1, -1, -1);
        const bool selected = i == selected_;
        // Selection outranks hover for the fill; the selected card also gets a 2-pixel accent ring
        // just inside its border.
        const QColor fill = selected ? Theme::RaisedHover() : i == hover_ ? Theme::Raised() : Theme::Panel();
        const QColor border = selected ? Theme::Accent() : Theme::Border();
        Theme::FillPanel(painter, card, fill, border, Theme::kRadius);
        if (selected) {
            painter.setPen(QPen(Theme::Accent(), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), Theme::kRadius, Theme::kRadius);
        }
        painter.setFont(Theme::Font(12, QFont::Bold));
        painter.setPen(selected ? Theme::Accent() : Theme::TextDim());
        painter.drawText(QRectF(card.left(), card.top() + 4, card.width(), kNumberHeight - 4),
                         Qt::AlignCenter, QString::number(i + 1));
        // The card being edited shows no value text, so nothing shows through the editor.
        if (i != editing_) {
            painter.setFont(Theme::Font(kValuePixels, QFont::Bold));
            painter.setPen(enabled ? Theme::Text() : Theme::TextDisabled());
            painter.drawText(ValueRect(i), Qt::AlignCenter, QString::number(items_[i].value));
        }
        const QRectF bar = ColorRect(i);
        // The swatch is inset 10 pixels on each side and centred in the colour area; its border
        // turns to the text colour while the card is hovered.
        const QRectF swatch(bar.left() + 10, bar.center().y() - kColorBarHeight / 2, bar.width() - 20,
                            kColorBarHeight);
        Theme::FillPanel(painter, swatch, FromColorRef(items_[i].color),
                         i == hover_ ? Theme::Text() : Theme::BorderStrong(), kColorBarHeight / 2);
    }
}

}  // namespace DUI
