/*
 * Wraps a QComboBox whose items carry a text, a number stored under Qt::UserRole, and an icon
 * taken from a skin image's first frame or from a colour swatch. Every accessor goes through
 * Combo, which casts the attached widget and is null once the widget is gone; each then returns
 * -1, 0 or empty, or does nothing. The user's activation of an item and ChooseItem both reach
 * OnChosen and report kNotifyClick with the index; SetCurSel and SelectData notify nothing.
 */
#include "dui/MComboBox.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>

#include "dui/Glyphs.h"
#include "dui/SkinImage.h"
#include "dui/Theme.h"

namespace DUI {

namespace {

// Item data is written and searched under this role only.
constexpr int kDataRole = Qt::UserRole;

// A square of the item's colour, shown beside its text.
QIcon Swatch(ColorRef color) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    Theme::FillPanel(painter, QRectF(0, 0, 14, 14), FromColorRef(color), Theme::BorderStrong(), 3);
    return QIcon(pixmap);
}

}  // namespace

// The combo box widget: the stock one with our arrow and, for the function selectors, the group mark.
class ComboWidget : public QComboBox {
public:
    ComboWidget(MComboBox* control, QWidget* parent) : QComboBox(parent), control_(control) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The stock combo paints first; the arrow and the group mark are drawn over it.
        QComboBox::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        const qreal side = 12;
        DrawGlyph(painter, Glyph::kArrowDown,
                  QRectF(box.right() - side - 8, box.center().y() - side / 2, side, side),
                  isEnabled() ? (underMouse() ? Theme::Accent() : Theme::TextDim()) : Theme::TextDisabled());
        // The check mark is the same accent outline and left bar that MButton2 draws, here with a
        // 5 px radius.
        if (control_->GetCheck()) {
            Theme::FillPanel(painter, box, Qt::transparent, Theme::Accent(), 5);
            painter.fillRect(QRectF(box.left() + 1, box.top() + 5, 3, box.height() - 10), Theme::Accent());
        }
    }

private:
    // MControl's destructor deletes this widget, so the control outlives it and this pointer stays
    // valid for every paint.
    MComboBox* control_;
};

MComboBox::MComboBox(int id, MContainer* parent) : MControl(id, parent) {
    auto* combo = new ComboWidget(this, parent->ContainerWidget());
    // WA_Hover makes the widget repaint when the pointer enters or leaves, which the arrow's hover
    // colour relies on.
    combo->setAttribute(Qt::WA_Hover);
    QObject::connect(combo, &QComboBox::activated, combo, [this](int index) { OnChosen(index); });
    AttachWidget(combo);
}

QComboBox* MComboBox::Combo() const {
    return static_cast<QComboBox*>(GetWidget());
}

int MComboBox::AddItem(const std::string& text, std::intptr_t data, const std::string& image,
                       ColorRef color) {
    QComboBox* combo = Combo();
    if (combo == nullptr) return -1;
    QIcon icon;
    SkinImage skin;
    // The image is loaded as one frame. If it is not found, a colour other than kNoColor gives a
    // swatch instead; with neither, the item has no icon.
    if (!image.empty() && skin.Load(image, 1)) {
        QPixmap pixmap(skin.FrameSize());
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        skin.DrawFrame(painter, QRectF(QPointF(0, 0), QSizeF(skin.FrameSize())), 0);
        icon = QIcon(pixmap);
    } else if (color != kNoColor) {
        icon = Swatch(color);
    }
    // Data is stored as qlonglong so that SelectData's findData compares values of the same type.
    combo->addItem(icon, QString::fromStdString(text), QVariant::fromValue<qlonglong>(data));
    // The item is appended, so its index is the count minus one.
    return combo->count() - 1;
}

void MComboBox::SetCurSel(int index) {
    // An index out of range clears the selection to -1 rather than being ignored.
    if (QComboBox* combo = Combo()) combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

int MComboBox::GetCurSel() const {
    QComboBox* combo = Combo();
    return combo != nullptr ? combo->currentIndex() : -1;
}

bool MComboBox::SelectData(std::intptr_t data) {
    QComboBox* combo = Combo();
    if (combo == nullptr) return false;
    // findData returns the lowest matching index, so with duplicate data the first such item is
    // selected.
    const int index = combo->findData(QVariant::fromValue<qlonglong>(data), kDataRole);
    if (index < 0) return false;
    combo->setCurrentIndex(index);
    return true;
}

std::intptr_t MComboBox::GetCurData() const {
    const int index = GetCurSel();
    // An item whose data is -1 reads the same as no selection.
    return index >= 0 ? GetItemData(index) : -1;
}

std::intptr_t MComboBox::GetItemData(int index) const {
    QComboBox* combo = Combo();
    if (combo == nullptr || index < 0 || index >= combo->count()) return -1;
    return static_cast<std::intptr_t>(combo->itemData(index, kDataRole).toLongLong());
}

std::string MComboBox::GetItemText(int index) const {
    QComboBox* combo = Combo();
    if (combo == nullptr || index < 0 || index >= combo->count()) return {};
    return combo->itemText(index).toStdString();
}

void MComboBox::SetItemText(int index, const std::string& text) {
    QComboBox* combo = Combo();
    if (combo != nullptr && index >= 0 && index < combo->count())
        combo->setItemText(index, QString::fromStdString(text));
}

void MComboBox::DeleteItem(int index) {
    QComboBox* combo = Combo();
    if (combo != nullptr && index >= 0 && index < combo->count()) combo->removeItem(index);
}

void MComboBox::DelAllItems() {
    if (QComboBox* combo = Combo()) combo->clear();
}

int MComboBox::GetCount() const {
    QComboBox* combo = Combo();
    return combo != nullptr ? combo->count() : 0;
}

void MComboBox::ChooseItem(int index) {
    // Like Click on a button, a disabled control or an out-of-range index does nothing.
    if (index < 0 || index >= GetCount() || !IsEnabled()) return;
    SetCurSel(index);
    // The selection is set before notifying, as on the user path, where activated arrives after
    // the index changed.
    OnChosen(index);
}

void MComboBox::OnChosen(int index) {
    Notify(kNotifyClick, index);
}

void MComboBox::OnStateChanged() {
    QComboBox* combo = Combo();
    if (combo == nullptr) return;
    QPalette palette = combo->palette();
    // The title colour reaches the widget through its palette. This override replaces the default
    // repaint and runs after SetTitle, SetFont, SetCheck and the other setters, so it also redraws
    // the check mark.
    palette.setColor(QPalette::Text, TextColor());
    palette.setColor(QPalette::ButtonText, TextColor());
    combo->setPalette(palette);
    combo->update();
}

}  // namespace DUI
