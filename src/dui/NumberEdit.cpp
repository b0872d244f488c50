/*
 * An integer field: a line edit that takes only an optional minus and digits, with up and down
 * arrow buttons at its right. The control's title holds the text. Typing copies it into the title
 * with syncing_ set, so OnStateChanged does not write it back, while OnStateChanged copies other
 * title changes into the edit when they differ. The arrows and the Up and Down keys go through
 * Step, which clamps the value to the range, sets it and reports 2 with it. Typing reports 26;
 * leaving the edit or pressing Return reports 29.
 */
#include "dui/NumberEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "common/Text.h"
#include "dui/Glyphs.h"
#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

constexpr int kArrowWidth = 18;

}  // namespace

// The number's line edit: reports leaving it (or Return) as 29.
class NumberLineEdit : public QLineEdit {
public:
    NumberLineEdit(NumberEdit* control, QWidget* parent) : QLineEdit(parent), control_(control) {}

protected:
    // The base handler runs first, then 29 is reported; Return reaches this path too, through
    // clearFocus.
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        control_->Notify(kNotifyEditEnded);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Clearing the focus triggers focusOutEvent, so Return reports 29 once and is not
            // passed on to the line edit.
            clearFocus();
            return;
        }
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            // Up and Down step the value, as the arrows do, and do not move the cursor; all other
            // keys get normal editing.
            control_->Step(event->key() == Qt::Key_Up ? 1 : -1);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    NumberEdit* control_;
};

NumberEdit::NumberEdit(int id, MContainer* parent) : MControl(id, parent) {
    auto* box = new QWidget(parent->ContainerWidget());
    edit_ = new NumberLineEdit(this, box);
    edit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edit_));
    edit_->setAlignment(Qt::AlignCenter);
    // textEdited fires only for the user's edits, not for setText, so values set from code do not
    // report 26.
    QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this](const QString& text) {
        syncing_ = true;
        MControl::SetTitle(text.toStdString());
        syncing_ = false;
        Notify(kNotifyTextChanged);
    });
    for (int delta : {1, -1}) {
        auto* arrow = new PaintedButton(box);
        // Without focus the arrows never take it from the edit, so clicking one does not end the
        // edit or report 29.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->onPaint = [this, delta](QPainter& painter, const QRectF& rect, bool hover, bool pressed) {
            if (hover || pressed)
                Theme::FillPanel(painter, rect.adjusted(1, 1, -1, -1),
                                 pressed ? Theme::RaisedPressed() : Theme::RaisedHover(), QColor(), 3);
            // The arrow glyph takes 70% of the button's shorter side and is centred in it.
            const qreal side = std::min(rect.width(), rect.height()) * 0.7;
            DrawGlyph(painter, delta > 0 ? Glyph::kArrowUp : Glyph::kArrowDown,
                      QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side),
                      IsEnabled() ? (hover ? Theme::Accent() : Theme::TextDim()) : Theme::TextDisabled());
        };
        QObject::connect(arrow, &QAbstractButton::clicked, arrow, [this, delta] { Step(delta); });
        (delta > 0 ? up_ : down_) = arrow;
    }
    // Focusing the control's widget hands the focus to the line edit.
    box->setFocusProxy(edit_);
    AttachWidget(box);
    Layout();
}

void NumberEdit::SetRect(const Rect& rect) {
    MControl::SetRect(rect);
    Layout();
}

void NumberEdit::Layout() {
    const int width = std::max(0, GetRect().Width());
    const int height = std::max(0, GetRect().Height());
    // The arrow column is 18 px wide, or a third of the width when that is less. Example: width 30
    // gives 10 px arrows and an 18 px edit; height 25 gives 12 px for up and 13 px for down.
    const int arrows = std::min(kArrowWidth, width / 3);
    edit_->setGeometry(0, 0, width - arrows - 2, height);
    up_->setGeometry(width - arrows, 0, arrows, height / 2);
    down_->setGeometry(width - arrows, height / 2, arrows, height - height / 2);
}

void NumberEdit::SetTitle(const std::string& title) {
    MControl::SetTitle(title);
}

void NumberEdit::SetRange(int minimum, int maximum) {
    // Reversed bounds are swapped, so SetRange(10, 0) gives 0 to 10 and the clamp in Step always
    // gets minimum ≤ maximum.
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
}

int NumberEdit::GetValue() const {
    return vellomir::ReadDecimal(GetTitle());
}

void NumberEdit::SetValue(int value) {
    SetTitle(std::to_string(value));
}

void NumberEdit::Step(int delta) {
    if (!IsEnabled()) return;
    // At a bound the value stays and 2 is still reported. Example: value 10, maximum 10, step +1
    // sets 10 again and reports 2 with 10.
    const int value = std::clamp(GetValue() + delta, minimum_, maximum_);
    SetValue(value);
    Notify(kNotifyClick, value);
}

void NumberEdit::OnStateChanged() {
    // While the user's typing is copied into the title, or before the edit exists, nothing is
    // pushed into the edit.
    if (syncing_ || edit_ == nullptr) return;
    const QString text = QString::fromStdString(GetTitle());
    // setText is skipped for unchanged text, because setText moves the cursor and clears undo.
    if (edit_->text() != text) edit_->setText(text);
    edit_->setFont(GetFont());
    // The arrows repaint so their colours follow the enabled state.
    up_->update();
    down_->update();
}

}  // namespace DUI
