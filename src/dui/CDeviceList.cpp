/*
 * Keeps the catalogue entries and draws the shown ones as fixed-width cards, one page at a time,
 * centred in a row above the page dots. The setters find entries by device type and repaint.
 * Listed filters the shown entries in list order, and CardRect, DeviceAt and Paint all index that
 * list by page_ times the cards per page plus the slot. This keeps hit testing and drawing in
 * step. A press notifies for the card under the pointer, and mouse moves track hover for the
 * cursor and the highlight.
 */
#include "dui/CDeviceList.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "dui/BatteryCtrl.h"
#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

constexpr qreal kCardWidth = 240;
constexpr qreal kCardMaxHeight = 320;
constexpr qreal kGap = 28;
// A strip of this height at the bottom holds the page dots, and the cards are centred in the space
// above it.
constexpr qreal kDotsHeight = 22;

// A mouse seen from above, standing in for a model without a picture in the skin.
void DrawMouseSilhouette(QPainter& painter, const QRectF& area) {
    // The height is limited by both the area's height and 1.5 times its width, and the body is
    // 1/1.6 as wide as it is tall.
    const qreal h = std::min(area.height(), area.width() * 1.5);
    const qreal w = h / 1.6;
    const QRectF body(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(body.topLeft(), body.bottomRight());
    shade.setColorAt(0.0, Theme::RaisedHover());
    shade.setColorAt(1.0, Theme::Bar());
    painter.setPen(QPen(Theme::BorderStrong(), 1.5));
    painter.setBrush(shade);
    // A corner radius of almost half the width rounds off both ends of the body.
    painter.drawRoundedRect(body, w * 0.48, w * 0.48);
    painter.setPen(QPen(Theme::BorderStrong(), 1.2));
    painter.drawLine(QPointF(body.center().x(), body.top() + 2),
                     QPointF(body.center().x(), body.top() + h * 0.38));
    painter.drawLine(QPointF(body.left() + 3, body.top() + h * 0.38),
                     QPointF(body.right() - 3, body.top() + h * 0.38));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::Accent());
    painter.drawRoundedRect(QRectF(body.center().x() - w * 0.06, body.top() + h * 0.12, w * 0.12, h * 0.14),
                            w * 0.06, w * 0.06);
    painter.restore();
}

// Cable: a plug; receiver: radio waves.
void DrawConnection(QPainter& painter, const QRectF& box, int mode, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal s = std::min(box.width(), box.height());
    const QPointF c = box.center();
    // Mode 1 draws a dot with two arcs for a receiver. Any other mode draws a plug.
    if (mode == 1) {
        painter.setBrush(color);
        painter.drawEllipse(QPointF(c.x(), c.y() + s * 0.3), s * 0.08, s * 0.08);
        painter.setBrush(Qt::NoBrush);
        for (qreal r : {0.3, 0.55}) {
            const QRectF arc(c.x() - s * r, c.y() + s * 0.3 - s * r, 2 * s * r, 2 * s * r);
            // Qt measures angles in sixteenths of a degree, so each arc starts at 45° and spans
            // 90°, opening upward over the dot.
            painter.drawArc(arc, 45 * 16, 90 * 16);
        }
    } else {
        const QRectF plug(c.x() - s * 0.22, c.y() - s * 0.12, s * 0.44, s * 0.3);
        painter.drawRoundedRect(plug, 2, 2);
        painter.drawLine(QPointF(c.x() - s * 0.1, plug.top()),
                         QPointF(c.x() - s * 0.1, plug.top() - s * 0.2));
        painter.drawLine(QPointF(c.x() + s * 0.1, plug.top()),
                         QPointF(c.x() + s * 0.1, plug.top() - s * 0.2));
        painter.drawLine(QPointF(c.x(), plug.bottom()), QPointF(c.x(), c.y() + s * 0.45));
    }
    painter.restore();
}

}  // namespace

std::string FormatReleaseNumber(std::uint32_t releaseNumber) {
    const std::string hex = QString::number(releaseNumber, 16).toUpper().toStdString();
    // A number with fewer than three hex digits is shown whole, for example 0x42 gives "V42".
    if (hex.size() < 3) return "V" + hex;
    // Digits between the first and the last two are dropped, for example 0x1234 gives "V1.34".
    return "V" + hex.substr(0, 1) + "." + hex.substr(hex.size() - 2);
}

CDeviceList::CDeviceList(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), false);
    widget->onPaint = [this](QPainter& painter) { Paint(painter); };
    widget->onPress = [this](QMouseEvent* event) {
        // DeviceAt returns 0 outside the cards, and a disabled control ignores presses.
        const int type = DeviceAt(event->position().toPoint());
        if (type != 0 && IsEnabled()) ChooseDevice(type);
    };
    widget->onMove = [this](QMouseEvent* event) {
        const int type = DeviceAt(event->position().toPoint());
        // The control repaints only when the pointer moves onto a different card or off all cards,
        // not on every move.
        if (type != hoverType_) {
            hoverType_ = type;
            GetWidget()->setCursor(type != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
            Invalidate();
        }
    };
    // Clearing hover on leave ensures no card stays highlighted after the pointer has gone.
    widget->onLeave = [this] {
        hoverType_ = 0;
        Invalidate();
    };
    AttachWidget(widget);
}

// Returns the first entry with the type, so the setters never reach a later entry with the same
// type.
CDeviceList::Entry* CDeviceList::Find(int deviceType) {
    for (Entry& entry : entries_) {
        if (entry.deviceType == deviceType) return &entry;
    }
    return nullptr;
}

void CDeviceList::ClearList() {
    entries_.clear();
    selected_ = 0;
    page_ = 0;
    Invalidate();
}

const SkinImage& CDeviceList::Entry::Picture() const {
    // The picture is loaded on the first call and kept in the mutable optional, so the const
    // painting code can fill it.
    if (!picture_) {
        picture_.emplace();
        picture_->Load(imageName, 1);
    }
    return *picture_;
}

void CDeviceList::AddDevice(const std::string& name, int deviceType, const std::string& image) {
    Entry entry;
    entry.name = name;
    entry.deviceType = deviceType;
    entry.imageName = image;
    // A new entry starts with shown set to false and stays off the list until a state is set.
    entries_.push_back(std::move(entry));
    Invalidate();
}

void CDeviceList::SetAllDeviceState(int state) {
    for (Entry& entry : entries_) {
        entry.linkState = state;
        // A state of 0 hides every entry. Any other state shows all entries, including ones whose
        // own state was never set.
        entry.shown = state != 0;
    }
    // Keeps the page inside the new page count, since hiding cards can remove pages.
    page_ = std::min(page_, GetPageCount() - 1);
    Invalidate();
}

void CDeviceList::SetDeviceState(int deviceType, int mode, int linkState) {
    // Unknown device types are ignored by this and the other setters.
    if (Entry* entry = Find(deviceType)) {
        entry->mode = mode;
        entry->linkState = linkState;
        entry->shown = true;
        Invalidate();
    }
}

void CDeviceList::SetDeviceVersion(int deviceType, std::uint32_t releaseNumber) {
    if (Entry* entry = Find(deviceType)) {
        entry->version = releaseNumber;
        Invalidate();
    }
}

void CDeviceList::SetDeviceBattery(int deviceType, int batteryA, int batteryB) {
    if (Entry* entry = Find(deviceType)) {
        entry->batteryA = batteryA;
        entry->batteryB = batteryB;
        Invalidate();
    }
}

void CDeviceList::SetSelectDevice(int deviceType) {
    const Entry* wanted = Find(deviceType);
    selected_ = 0;
    if (wanted != nullptr && wanted->Present()) {
        // The selection falls back to the first present entry in list order, and to 0 when no
        // entry is present.
        selected_ = deviceType;
    } else {
        for (const Entry& entry : entries_) {
            if (entry.Present()) {
                selected_ = entry.deviceType;
                break;
            }
        }
    }
    // Turn to the page that shows the selection.
    const std::vector<const Entry*> listed = Listed();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // The page is the listed index divided by the cards per page, for example index 4 with 3
        // per page gives page 1. If the selection is not listed, the page stays as it was.
        if (listed[i]->deviceType == selected_) page_ = static_cast<int>(i) / CardsPerPage();
    }
    Invalidate();
}

int CDeviceList::GetOnlineDevCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Present(); }));
}

std::vector<const CDeviceList::Entry*> CDeviceList::Listed() const {
    std::vector<const Entry*> listed;
    for (const Entry& entry : entries_) {
        if (entry.shown) listed.push_back(&entry);
    }
    return listed;
}

int CDeviceList::CardsPerPage() const {
    const qreal width = GetRect().Width();
    // n cards need n×240 + (n−1)×28 px, so one gap is added to the width before dividing by 268.
    // For example, 800 px gives 828/268, which is 3 cards. The result is at least 1.
    return std::max(1, static_cast<int>((width + kGap) / (kCardWidth + kGap)));
}

int CDeviceList::GetPageCount() const {
    const int listed = static_cast<int>(Listed().size());
    // This is ceiling division. An empty list still counts as one page, so the page wrap and the
    // clamp never divide by zero or go below 0.
    return std::max(1, (listed + CardsPerPage() - 1) / CardsPerPage());
}

void CDeviceList::SetSelectIndex(int index) {
    if (index < 0) {
        // Any negative index turns to the next page, wrapping from the last page to the first.
        page_ = (page_ + 1) % GetPageCount();
    } else {
        const std::vector<const Entry*> listed = Listed();
        // An index past the listed cards changes nothing and does not repaint.
        if (index >= static_cast<int>(listed.size())) return;
        selected_ = listed[index]->deviceType;
        page_ = index / CardsPerPage();
    }
    Invalidate();
}

void CDeviceList::SetVersionLabel(const std::string& label) {
    versionLabel_ = label;
    Invalidate();
}

void CDeviceList::ChooseDevice(int deviceType) {
    // Only unknown types are refused. An absent or hidden entry can still be chosen and is still
    // reported.
    if (Find(deviceType) == nullptr) return;
    selected_ = deviceType;
    Invalidate();
    Notify(kNotifyClick, deviceType);
}

QRectF CDeviceList::CardRect(int slot) const {
    const QRectF area(0, 0, GetRect().Width(), GetRect().Height() - kDotsHeight);
    const int perPage = CardsPerPage();
    // The last page may hold fewer cards, and the row is centred on the number of cards actually
    // on this page.
    const int onPage = std::min<int>(perPage, static_cast<int>(Listed().size()) - page_ * perPage);
    // Card height is at most 320 px, and the card is centred vertically in the area above the
    // dots.
    const qreal height = std::min(kCardMaxHeight, area.height());
    const qreal rowWidth = onPage * kCardWidth + std::max(0, onPage - 1) * kGap;
    // For example, at 800 px wide with 2 cards the row is 508 px wide, so slot 0 starts at 146 and
    // slot 1 at 414.
    const qreal left = area.center().x() - rowWidth / 2 + slot * (kCardWidth + kGap);
    return {left, area.center().y() - height / 2, kCardWidth, height};
}

int CDeviceList::DeviceAt(QPoint point) const {
    const std::vector<const Entry*> listed = Listed();
    const int perPage = CardsPerPage();
    for (int slot = 0; slot < perPage; ++slot) {
        const int index = page_ * perPage + slot;
        if (index >= static_cast<int>(listed.size())) break;
        // Hit testing uses the same slot rectangles that Paint draws.
        if (CardRect(slot).contains(point)) return listed[index]->deviceType;
    }
    return 0;
}

void CDeviceList::Paint(QPainter& painter) {
    const std::vector<const Entry*> listed = Listed();
    const int perPage = CardsPerPage();
    for (int slot = 0; slot < perPage; ++slot) {
        const int index = page_ * perPage + slot;
        if (index >= static_cast<int>(listed.size())) break;
        PaintCard(painter, *listed[index], CardRect(slot), listed[index]->deviceType == hoverType_);
    }
    const int pages = GetPageCount();
    if (pages > 1) {
        const qreal y = GetRect().Height() - kDotsHeight / 2;
        const qreal step = 14;
        // The dots are 14 px apart and centred horizontally in the strip at the bottom.
        const qreal left = GetRect().Width() / 2.0 - (pages - 1) * step / 2;
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < pages; ++i) {
            painter.setBrush(i == page_ ? Theme::Accent() : Theme::BorderStrong());
            painter.drawEllipse(QPointF(left + i * step, y), 3.5, 3.5);
        }
    }
}

void CDeviceList::PaintCard(QPainter& painter, const Entry& entry, const QRectF& card, bool hover) const {
    const bool selected = entry.deviceType == selected_;
    const bool present = entry.Present();
    painter.save();
    if (HasSkinImage()) {
        // A skin image fills every card with frame 0, so neither selection nor hover is drawn in
        // that case.
        Image().DrawFrame(painter, card, 0);
    } else {
        Theme::FillPanel(painter, card, hover ? Theme::Raised() : Theme::Panel(),
                         selected ? Theme::Accent()
                         : hover  ? Theme::BorderStrong()
                                  : Theme::Border(),
                         12);
        // A second rim, inset by 1 px, doubles the width of the selected card's border.
        if (selected)
            Theme::FillPanel(painter, card.adjusted(1, 1, -1, -1), Qt::transparent, Theme::Accent(), 11);
    }
    // Absent entries are drawn at 55% opacity, and the restore at the end undoes this.
    if (!present) painter.setOpacity(0.55);

    const qreal pad = 16;
    const QRectF picture(card.left() + pad, card.top() + pad, card.width() - 2 * pad, card.height() * 0.5);
    if (const SkinImage& image = entry.Picture(); !image.IsNull()) {
        // The picture is scaled to fit the upper half of the padded card with its aspect ratio
        // kept, then centred there.
        const QSizeF size = QSizeF(image.FrameSize()).scaled(picture.size(), Qt::KeepAspectRatio);
        image.DrawFrame(painter,
                        QRectF(picture.center().x() - size.width() / 2,
                               picture.center().y() - size.height() / 2, size.width(), size.height()),
                        0);
    } else {
        DrawMouseSilhouette(painter, picture.adjusted(0, 6, 0, -6));
    }

    qreal y = picture.bottom() + 10;
    painter.setFont(Theme::Font(17, QFont::Bold));
    painter.setPen(Theme::Text());
    const QFontMetricsF nameMetrics(painter.font());
    painter.drawText(
        QRectF(card.left() + pad, y, card.width() - 2 * pad, 26), Qt::AlignHCenter | Qt::AlignVCenter,
        nameMetrics.elidedText(QString::fromStdString(entry.name), Qt::ElideRight, card.width() - 2 * pad));
    y += 34;

    // Connection and on-line state, then the battery of a wireless mouse.
    const qreal row = 20;
    qreal x = card.center().x() - 50;
    DrawConnection(painter, QRectF(x, y, row, row), entry.mode, Theme::TextDim());
    painter.setPen(Qt::NoPen);
    painter.setBrush(present ? Theme::Success() : Theme::TextDisabled());
    painter.drawEllipse(QPointF(x + row + 10, y + row / 2), 4.5, 4.5);
    // The battery is drawn only for a present entry on a receiver, or one with a positive
    // batteryA. batteryB equal to 1 shows the bolt, and a chargeFill of 0 means a card never
    // animates.
    if (present && (entry.mode == 1 || entry.batteryA > 0)) {
        const int level = std::clamp(entry.batteryA, 0, 100);
        DrawBattery(painter, QRectF(x + row + 26, y + 3, 30, 14), level, entry.batteryB == 1, 0.0);
        painter.setFont(Theme::Font(13, QFont::Bold));
        painter.setPen(Theme::Text());
        painter.drawText(QRectF(x + row + 62, y, 48, row), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1%").arg(level));
    }
    y += row + 12;

    // A version of 0 means no version has been set, and the line is left out.
    if (entry.version != 0) {
        painter.setFont(Theme::Font(13));
        painter.setPen(Theme::TextDim());
        QString text = QString::fromStdString(FormatReleaseNumber(entry.version));
        if (!versionLabel_.empty())
            text = QString::fromStdString(versionLabel_) + QStringLiteral(": ") + text;
        painter.drawText(QRectF(card.left() + pad, y, card.width() - 2 * pad, 20),
                         Qt::AlignHCenter | Qt::AlignVCenter, text);
    }
    painter.restore();
}

}  // namespace DUI
