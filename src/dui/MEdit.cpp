/*
 * A one-line edit control built on a QLineEdit subclass that passes focus changes and key presses
 * back to the owning MEdit. User typing runs from textEdited into MControl::SetTitle, with
 * syncing_ set so that an OnStateChanged run during that call returns at once, and then reports
 * the change. Titles set in code go the other way: OnStateChanged copies the title, alignment and
 * text colour into the widget. A key handler, when one is set, sees key presses before the line
 * edit does, Tab and Backtab included.
 */
#include "dui/MEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "dui/Theme.h"

namespace DUI {

// The edit's widget: reports the focus and Return, and hands keys to the key handler while one is set.
class EditWidget : public QLineEdit {
public:
    EditWidget(MEdit* control, QWidget* parent) : QLineEdit(parent), control_(control) {}

protected:
    // The base handler runs first, so the widget already has the focus when the notification goes
    // out.
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        control_->Notify(kNotifyFocusGained);
    }
    // Return clears the focus instead of reporting anything itself, so this is the only place that
    // reports an ended edit for both leaving and Return.
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        control_->Notify(kNotifyEditEnded);
    }
    // Tab and Backtab would move the focus before reaching keyPressEvent: a key handler gets them first.
    bool event(QEvent* event) override {
        // A Tab or Backtab that the handler declines goes on to QLineEdit::event and moves the
        // focus as usual. Other keys are left to keyPressEvent, where the handler sees them.
        if (event->type() == QEvent::KeyPress && control_->keyHandler_) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && control_->keyHandler_(*key)) {
                event->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // The handler sees the key first. Only a declined key reaches the Return check and then
        // normal typing.
        if (control_->keyHandler_ && control_->keyHandler_(*event)) {
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Return ends the edit the way leaving it does (one report, from the focus change).
            clearFocus();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    MEdit* control_;
};

MEdit::MEdit(int id, MContainer* parent) : MControl(id, parent) {
    auto* edit = new EditWidget(this, parent->ContainerWidget());
    // textEdited fires for user edits but not for setText, so text set in code never reports 26.
    // Using the edit as the context object ties the connection to the widget's life.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
        syncing_ = true;
        MControl::SetTitle(text.toStdString());
        syncing_ = false;
        Notify(kNotifyTextChanged);
    });
    AttachWidget(edit);
}

QLineEdit* MEdit::Edit() const {
    return static_cast<QLineEdit*>(GetWidget());
}

void MEdit::SetTitle(const std::string& title) {
    MControl::SetTitle(title);
}

std::string MEdit::GetText() const {
    return GetTitle();
}

void MEdit::SetReadOnly(bool readOnly) {
    if (QLineEdit* edit = Edit()) edit->setReadOnly(readOnly);
}

void MEdit::SetMaxLength(int characters) {
    // Zero or a negative count means no limit, which is mapped to 32767, QLineEdit's default
    // maximum.
    if (QLineEdit* edit = Edit()) edit->setMaxLength(characters > 0 ? characters : 32767);
}

void MEdit::SetNumberOnly(bool numberOnly, bool allowNegative) {
    QLineEdit* edit = Edit();
    if (edit == nullptr) return;
    if (!numberOnly) {
        edit->setValidator(nullptr);
        return;
    }
    // The empty text matches both patterns. For example, "-12" passes only when negatives are
    // allowed, and "1-2" never passes. The validator is parented to the edit, and passing null
    // removes it.
    const QRegularExpression pattern(allowNegative ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*"));
    edit->setValidator(new QRegularExpressionValidator(pattern, edit));
}

void MEdit::SetKeyHandler(KeyHandler handler) {
    keyHandler_ = std::move(handler);
}

void MEdit::TypeText(const std::string& text) {
    if (QLineEdit* edit = Edit()) {
        edit->setText(QString::fromStdString(text));
        // setText does not emit textEdited, so the signal is emitted by hand to run the same path
        // as typing: the title is synced and 26 is reported.
        emit edit->textEdited(edit->text());
    }
}

void MEdit::OnStateChanged() {
    QLineEdit* edit = Edit();
    // While typing is being synced the widget already holds the text. Rewriting it mid-typing
    // would reset the cursor.
    if (edit == nullptr || syncing_) return;
    const QString text = QString::fromStdString(GetTitle());
    // setText runs only when the text differs, so an unchanged title leaves the cursor and
    // selection alone.
    if (edit->text() != text) edit->setText(text);
    // Centre wins over right when both flags are set; anything else is left-aligned.
    const int flags = GetAlignment();
    edit->setAlignment(((flags & Align::kCenter)  ? Qt::AlignHCenter
                        : (flags & Align::kRight) ? Qt::AlignRight
                                                  : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    // The control's text colour while it can be edited; a disabled edit keeps the theme's dim text.
    QPalette palette = edit->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, TextColor());
    edit->setPalette(palette);
}

}  // namespace DUI
