/*
 * Shows a scrolling list of named macros, each row holding a text and a data value, with a
 * selection highlight and a menu button on enabled rows that are selected or hovered. Row
 * geometry, scrolling and hit-testing are delegated to rows_ using the painted height. Presses go
 * through Press, which chooses between a row click and a menu-button click. A double click starts
 * an in-place rename in a MacroNameEdit child, whose end callback always funnels into EndEdit.
 * Operations that remove rows or scroll end any edit first, because the edited index and the
 * editor's position would no longer hold.
 */
#include "dui/MacroList.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "dui/Glyphs.h"
#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

// Spacing between rows, passed to rows_ for layout.
constexpr qreal kRowGap = 4;
// The square menu button; its width plus a margin is also kept free in the text and editor
// geometry.
constexpr qreal kMenuButtonSize = 24;

}  // namespace

// The in-place edit: Return and leaving it accept, Escape cancels.
class MacroNameEdit : public QLineEdit {
public:
    MacroNameEdit(QWidget* parent, std::function<void(bool)> end) : QLineEdit(parent), end_(std::move(end)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Return and keypad Enter are consumed here and accept the edit.
            end_(true);
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            end_(false);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // Losing focus accepts the edit. This also fires when EndEdit hides the focused field,
        // which is why EndEdit guards against re-entry.
        end_(true);
    }

private:
    std::function<void(bool)> end_;
};

MacroList::MacroList(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), false);
    widget->onPaint = [this](QPainter& painter) { Paint(painter); };
    // Wheel notches are negated, so one notch up scrolls one row toward the top.
    widget->onWheel = [this](int notches) { ScrollBy(-notches); };
    widget->onPress = [this](QMouseEvent* event) {
        if (event->button() == Qt::LeftButton) Press(event->position());
    };
    widget->onDoubleClick = [this](QMouseEvent* event) {
        const int index = ItemAt(event->position());
        // Double clicks with another button, on empty space or on the menu button start no edit.
        if (event->button() != Qt::LeftButton || index < 0 ||
            MenuButtonRect(index).contains(event->position()))
            return;
        // The row is chosen (and reported) before its name is edited.
        if (index != selected_) ClickItem(index);
        BeginEdit(index);
    };
    widget->onMove = [this, widget](QMouseEvent* event) {
        const int hover = ItemAt(event->position());
        if (hover == hover_) return;
        hover_ = hover;
        // The cursor and repaint change only when the hovered row changes.
        widget->setCursor(hover >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        Invalidate();
    };
    widget->onLeave = [this] {
        hover_ = -1;
        Invalidate();
    };
    AttachWidget(widget);
    // Parented to the painted widget, so ItemRect coordinates place it directly; names are limited
    // to 64 characters.
    editor_ = new MacroNameEdit(widget, [this](bool accept) { EndEdit(accept); });
    editor_->setMaxLength(64);
    editor_->hide();
}

MacroList::~MacroList() = default;

int MacroList::AddString(const std::string& text, std::intptr_t data, int) {
    items_.push_back({text, data});
    Invalidate();
    return GetItemCount() - 1;
}

void MacroList::DeleteItem(int index) {
    if (!Valid(index)) return;
    // Any edit is cancelled before erasing, since erasing shifts the index being edited.
    if (editing_ >= 0) EndEdit(false);
    items_.erase(items_.begin() + index);
    // Example: with row 5 selected, deleting row 2 moves the selection to 4, and deleting row 5
    // clears it.
    if (selected_ == index)
        selected_ = -1;
    else if (selected_ > index)
        --selected_;
    hover_ = -1;
    EnsureVisible(selected_);
    Invalidate();
}

void MacroList::DeleteAllItems() {
    if (editing_ >= 0) EndEdit(false);
    items_.clear();
    selected_ = -1;
    hover_ = -1;
    rows_.Reset();
    Invalidate();
}

void MacroList::SetCurSel(int index) {
    // An out-of-range index clears the selection. Unlike ClickItem, nothing is notified.
    selected_ = Valid(index) ? index : -1;
    EnsureVisible(selected_);
    Invalidate();
}

std::intptr_t MacroList::GetItemData(int index) const {
    return Valid(index) ? items_[index].data : -1;
}

std::string MacroList::GetItemText(int index) const {
    return Valid(index) ? items_[index].text : std::string();
}

void MacroList::ModifyItemString(int index, const std::string& text) {
    if (!Valid(index)) return;
    items_[index].text = text;
    Invalidate();
}

void MacroList::SetEditImage(const std::string& image, int frames) {
    // The frame count is at least 1; a failed load leaves no edit image, so the glyph is drawn
    // instead.
    editFrames_ = std::max(frames, 1);
    if (!editImage_.Load(image, editFrames_)) editImage_.Clear();
    Invalidate();
}

bool MacroList::BeginEdit(int index) {
    // Fails when the control is disabled, the index is invalid or there is no widget. The
    // selection moves without a notification.
    if (!Valid(index) || !IsEnabled() || GetWidget() == nullptr) return false;
    selected_ = index;
    // Scrolling happens before PlaceEditor, so the row has a non-empty rectangle.
    EnsureVisible(index);
    editing_ = index;
    editor_->setText(QString::fromStdString(items_[index].text));
    editor_->setFont(GetFont());
    PlaceEditor();
    editor_->show();
    editor_->selectAll();
    editor_->setFocus(Qt::OtherFocusReason);
    Invalidate();
    return true;
}

void MacroList::EndEdit(bool accept) {
    // Hiding the field takes its focus, which ends the edit again: the first end counts.
    if (editing_ < 0 || ending_) return;
    ending_ = true;
    const int index = editing_;
    editing_ = -1;
    // The text is read before hiding the field, because hiding it triggers the focus-out re-entry.
    const std::string text = editor_->text().toStdString();
    editor_->hide();
    ending_ = false;
    Invalidate();
    // A cancelled edit, or an index that is no longer valid, only closes the field. An accepted
    // one stores any text, even empty or unchanged, and notifies.
    if (!accept || !Valid(index)) return;
    items_[index].text = text;
    Notify(kNotifyEditEnded, index);
}

void MacroList::PlaceEditor() {
    const QRectF row = ItemRect(editing_);
    // A row scrolled out of view gives an empty rectangle, so the editor is hidden rather than
    // misplaced.
    if (row.isEmpty()) {
        editor_->hide();
        return;
    }
    // The right inset is 36 px, which keeps the menu button uncovered.
    editor_->setGeometry(row.adjusted(6, 4, -(kMenuButtonSize + 12), -4).toRect());
}

void MacroList::ClickItem(int index) {
    if (!IsEnabled() || !Valid(index)) return;
    // Clicking another row accepts the current edit; clicking the row being edited keeps the edit
    // open.
    if (editing_ >= 0 && editing_ != index) EndEdit(true);
    selected_ = index;
    EnsureVisible(index);
    Invalidate();
    // Notifies even when the row was already selected.
    Notify(kNotifyClick, index);
}

void MacroList::ClickMenuButton(int index) {
    if (!IsEnabled() || !Valid(index)) return;
    if (editing_ >= 0) EndEdit(true);
    const bool changed = selected_ != index;
    selected_ = index;
    EnsureVisible(index);
    Invalidate();
    // The menu acts on the selected macro: a row chosen by its button is shown first.
    if (changed) Notify(kNotifyClick, index);
    Notify(kNotifyMenuButton, index);
}

void MacroList::RenameItem(int index, const std::string& text) {
    if (!BeginEdit(index)) return;
    editor_->setText(QString::fromStdString(text));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The synthetic Return goes synchronously through keyPressEvent into EndEdit(true), so the
    // text is stored and notified before this call returns.
    QCoreApplication::sendEvent(editor_, &enter);
}

void MacroList::Press(const QPointF& point) {
    const int index = ItemAt(point);
    if (index < 0) return;
    if (MenuButtonRect(index).contains(point))
        ClickMenuButton(index);
    else
        ClickItem(index);
}

int MacroList::VisibleRows() const {
    return rows_.Visible(PaintSize().height());
}

void MacroList::ScrollBy(int rows) {
    RowWindow moved = rows_;
    // The scroll is tried on a copy, so rows_ is untouched when it cannot move. The edit is ended
    // only when the view actually scrolls.
    if (!moved.ScrollBy(rows, GetItemCount(), PaintSize().height())) return;
    if (editing_ >= 0) EndEdit(true);
    rows_ = moved;
    hover_ = -1;
    Invalidate();
}

void MacroList::EnsureVisible(int index) {
    rows_.EnsureVisible(index, GetItemCount(), PaintSize().height());
}

QRectF MacroList::ItemRect(int index) const {
    return rows_.ItemRect(index, GetItemCount(), PaintSize(), kRowGap);
}

QRectF MacroList::MenuButtonRect(int index) const {
    const QRectF row = ItemRect(index);
    // For a row out of view this is empty, so contains() is always false there.
    if (row.isEmpty()) return {};
    return {row.right() - kMenuButtonSize - 6, row.center().y() - kMenuButtonSize / 2, kMenuButtonSize,
            kMenuButtonSize};
}

int MacroList::ItemAt(const QPointF& point) const {
    return rows_.ItemAt(point, GetItemCount(), PaintSize().height());
}

void MacroList::Paint(QPainter& painter) {
    const bool enabled = IsEnabled();
    const QFont font = GetFont();
    painter.setFont(font);
    for (int i = rows_.Top(); i < GetItemCount() && i < rows_.Top() + VisibleRows(); ++i) {
        // The half-pixel inset puts one-pixel borders on pixel centres.
        const QRectF row = ItemRect(i).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool selected = i == selected_;
        const QColor fill = selected ? Theme::Raised() : i == hover_ ? Theme::RaisedHover() : Theme::Panel();
        Theme::FillPanel(painter, row, fill, selected && enabled ? Theme::Accent() : Theme::Border());
        if (selected) {
            painter.fillRect(QRectF(row.left() + 1, row.top() + 6, 3, row.height() - 12),
                             enabled ? Theme::Accent() : Theme::TextDisabled());
        }
        const bool button = enabled && (selected || i == hover_);
        const QRectF text = row.adjusted(14, 0, button ? -(kMenuButtonSize + 12) : -10, 0);
        // The row being edited skips its text, since the editor covers it.
        if (i != editing_) {
            painter.setPen(!enabled ? Theme::TextDisabled() : selected ? Theme::Accent() : TextColor());
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(font).elidedText(QString::fromStdString(items_[i].text),
                                                            Qt::ElideRight, text.width()));
        }
        if (!button) continue;
        const QRectF box = MenuButtonRect(i);
        if (!editImage_.IsNull()) {
            editImage_.DrawFrame(painter, box, ButtonFrame(true, i == hover_, false, false, editFrames_));
        } else {
            DrawGlyph(painter, Glyph::kMore, box.adjusted(3, 3, -3, -3), Theme::TextDim());
        }
    }
    // The scroll bar is drawn last so it lies over the rows.
    rows_.DrawScrollBar(painter, GetItemCount(), PaintSize());
}

}  // namespace DUI
