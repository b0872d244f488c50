/*
 * Wraps a single-selection QListWidget and stores an integer with each item under Qt::UserRole.
 * The accessors fetch the widget through List() and check it and the index before touching any
 * item, so bad calls do nothing or return a default. Both a user click and ChooseItem notify
 * kNotifyClick with the row index.
 */
#include "dui/DListBox.h"

#include <QListWidget>

namespace DUI {

namespace {

constexpr int kDataRole = Qt::UserRole;

}  // namespace

DListBox::DListBox(int id, MContainer* parent) : MControl(id, parent) {
    auto* list = new QListWidget(parent->ContainerWidget());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The clicked item is turned back into its row index for the notification. Using the list as
    // the context object ends the connection when the list is destroyed.
    QObject::connect(list, &QListWidget::itemClicked, list,
                     [this, list](QListWidgetItem* item) { Notify(kNotifyClick, list->row(item)); });
    AttachWidget(list);
}

QListWidget* DListBox::List() const {
    return static_cast<QListWidget*>(GetWidget());
}

int DListBox::AddString(const std::string& text, std::intptr_t data) {
    InsertString(-1, text, data);
    // Returns the last index, because InsertString with -1 always appends.
    return GetCount() - 1;
}

void DListBox::InsertString(int index, const std::string& text, std::intptr_t data) {
    QListWidget* list = List();
    if (list == nullptr) return;
    auto* item = new QListWidgetItem(QString::fromStdString(text));
    // The value is stored as qlonglong, so a pointer-sized value survives the round trip through
    // QVariant.
    item->setData(kDataRole, QVariant::fromValue<qlonglong>(data));
    // A negative or past-the-end index appends.
    list->insertItem(index < 0 || index > list->count() ? list->count() : index, item);
}

void DListBox::DeleteItem(int index) {
    QListWidget* list = List();
    // takeItem only detaches the item; the delete frees it.
    if (list != nullptr && index >= 0 && index < list->count()) delete list->takeItem(index);
}

void DListBox::DeleteAllItems() {
    if (QListWidget* list = List()) list->clear();
}

int DListBox::GetCount() const {
    QListWidget* list = List();
    return list != nullptr ? list->count() : 0;
}

int DListBox::GetCurSel() const {
    QListWidget* list = List();
    return list != nullptr ? list->currentRow() : -1;
}

void DListBox::SetCurSel(int index) {
    QListWidget* list = List();
    if (list == nullptr) return;
    // An out-of-range index clears both the current row and the selection.
    if (index < 0 || index >= list->count()) {
        list->setCurrentRow(-1);
        list->clearSelection();
        return;
    }
    list->setCurrentRow(index);
}

std::string DListBox::GetItemText(int index) const {
    QListWidget* list = List();
    if (list == nullptr || index < 0 || index >= list->count()) return {};
    return list->item(index)->text().toStdString();
}

void DListBox::SetItemText(int index, const std::string& text) {
    QListWidget* list = List();
    if (list != nullptr && index >= 0 && index < list->count())
        list->item(index)->setText(QString::fromStdString(text));
}

std::intptr_t DListBox::GetItemData(int index) const {
    QListWidget* list = List();
    // A missing item gives -1; an item can also hold -1 as its stored value.
    if (list == nullptr || index < 0 || index >= list->count()) return -1;
    return static_cast<std::intptr_t>(list->item(index)->data(kDataRole).toLongLong());
}

void DListBox::ChooseItem(int index) {
    // Ignored when the index is out of range or the control is disabled. Otherwise it selects the
    // row and notifies just as a user click does.
    if (index < 0 || index >= GetCount() || !IsEnabled()) return;
    SetCurSel(index);
    Notify(kNotifyClick, index);
}

void DListBox::OnStateChanged() {
    // Reapplies the control's font to the list and repaints it.
    if (QListWidget* list = List()) {
        list->setFont(GetFont());
        list->update();
    }
}

}  // namespace DUI
