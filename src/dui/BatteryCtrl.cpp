/*
 * Draws the battery control and the battery symbol it shares with other controls. SetBatteryInfo
 * stores the level and charge state, and starts the control-timer animation while charging. Each
 * OnMTimer tick advances animationStep_ through a cycle of kChargeSteps and repaints, and Paint
 * turns that step into a fill fraction. When the control has a skin image, layered image frames
 * replace the drawn symbol, and the animation is not shown.
 */
#include "dui/BatteryCtrl.h"

#include <QPainter>
#include <algorithm>

#include "dui/Theme.h"
#include "dui/Widgets.h"

namespace DUI {

namespace {

constexpr int kChargeSteps = 120;  // one rise of the charging fill, in control timer ticks

QColor LevelColor(int level) {
    // The thresholds are inclusive: 20 or less is danger, 21 to 40 is warning, and above 40 is
    // success. For example, a level of 35 is drawn in the warning colour.
    return level <= 20 ? Theme::Danger() : level <= 40 ? Theme::Warning() : Theme::Success();
}

}  // namespace

void DrawBattery(QPainter& painter, const QRectF& box, int level, bool charging, double chargeFill) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The tip is 8% of the width, but never less than 2 px. For example, a 33.6 px box gives a tip
    // of about 2.7 px.
    const qreal tip = std::max<qreal>(2, box.width() * 0.08);
    const QRectF body(box.left(), box.top(), box.width() - tip - 1, box.height());
    painter.setPen(QPen(Theme::TextDim(), 1.5));
    painter.setBrush(Qt::NoBrush);
    // Insetting by half the 1.5 px pen keeps the whole stroke inside the body.
    painter.drawRoundedRect(body.adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::TextDim());
    painter.drawRoundedRect(
        QRectF(body.right() + 1, body.center().y() - body.height() * 0.2, tip, body.height() * 0.4), 1, 1);
    const QRectF inner = body.adjusted(3, 3, -3, -3);
    // While charging, the fill is the larger of the real level and the animation fraction, so the
    // rising fill never drops below the level. For example, a level of 30 at step 60 of 120 fills
    // 50%.
    const double fill = charging ? std::max(level / 100.0, chargeFill) : level / 100.0;
    painter.setBrush(charging ? Theme::Accent() : LevelColor(level));
    // The clamp keeps the fill inside the body even when the animation fraction or the level is
    // outside 0..1.
    painter.drawRoundedRect(
        QRectF(inner.left(), inner.top(), inner.width() * std::clamp(fill, 0.0, 1.0), inner.height()), 1.5,
        1.5);
    if (charging) {
        // A bolt over the middle.
        const QPointF c = body.center();
        const qreal h = body.height() * 0.8, w = h * 0.55;
        QPolygonF bolt;
        // The six points trace a zigzag bolt, h tall and w wide, centred on the body.
        bolt << QPointF(c.x() + w * 0.15, c.y() - h / 2) << QPointF(c.x() - w * 0.45, c.y() + h * 0.08)
             << QPointF(c.x() - w * 0.02, c.y() + h * 0.08) << QPointF(c.x() - w * 0.15, c.y() + h / 2)
             << QPointF(c.x() + w * 0.45, c.y() - h * 0.08) << QPointF(c.x() + w * 0.02, c.y() - h * 0.08);
        painter.setPen(QPen(Theme::Bar(), 1));
        painter.setBrush(Theme::Text());
        painter.drawPolygon(bolt);
    }
    painter.restore();
}

BatteryCtrl::BatteryCtrl(int id, MContainer* parent) : MControl(id, parent) {
    auto* widget = new PaintedWidget(parent->ContainerWidget(), true);
    widget->onPaint = [this](QPainter& painter) { Paint(painter); };
    SetFont(13, true);
    AttachWidget(widget);
}

void BatteryCtrl::SetIcons(const std::string& chargeIcon, const std::string& valueIcon) {
    chargeIcon_.Load(chargeIcon, 1);
    valueIcon_.Load(valueIcon, 1);
    Invalidate();
}

void BatteryCtrl::SetBatteryInfo(int first, int second) {
    hasInfo_ = true;
    // Two zero bytes mean there is no reading, and the level is shown as 100. Otherwise the level
    // is clamped, so 150 becomes 100 and -5 becomes 0.
    level_ = first == 0 && second == 0 ? 100 : std::clamp(second, 0, 100);
    charging_ = first == 1;
    // Each new reading restarts the animation cycle.
    animationStep_ = 0;
    if (charging_) RequestAnimation();
    Invalidate();
}

bool BatteryCtrl::OnMTimer() {
    if (!charging_) return false;
    // The step wraps from 119 back to 0, so the fill climbs from the level to full again and
    // again.
    animationStep_ = (animationStep_ + 1) % kChargeSteps;
    Invalidate();
    return true;
}

void BatteryCtrl::Paint(QPainter& painter) {
    if (!hasInfo_) return;
    const QRectF box(GetWidget()->rect());
    // The icon is at most 16 px high and 8 px shorter than the control, and its width is 2.1 times
    // its height. For example, a 30 px control gives a 16 by 33.6 px icon.
    const qreal height = std::min<qreal>(box.height() - 8, 16);
    const QRectF icon(box.left() + 4, box.center().y() - height / 2, height * 2.1, height);
    const double chargeFill = static_cast<double>(animationStep_) / kChargeSteps;
    if (HasSkinImage()) {
        Image().DrawFrame(painter, icon, 0);
        if (!valueIcon_.IsNull()) {
            painter.save();
            painter.setClipRect(
                QRectF(icon.left(), icon.top(), icon.width() * level_ / 100.0, icon.height()));
            valueIcon_.DrawFrame(painter, icon, 0);
            painter.restore();
        }
        if (charging_ && !chargeIcon_.IsNull()) chargeIcon_.DrawFrame(painter, icon, 0);
    } else {
        DrawBattery(painter, icon, level_, charging_, chargeFill);
    }
    painter.setFont(GetFont());
    painter.setPen(Theme::Text());
    // The percent text starts 8 px to the right of the icon and fills the rest of the control.
    painter.drawText(QRectF(icon.right() + 8, box.top(), box.right() - icon.right() - 8, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1%").arg(level_));
}

}  // namespace DUI
