/*
 * Builds the tray icon and its one-item menu on Add and tears both down on Remove, with added_
 * keeping each from acting twice in a row. A click or double click calls showWindow directly,
 * while the menu's quit reaches actions_.quit queued through context_.
 */
#include "app/TrayIcon.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include "common/Text.h"
#include "texts/LanguageTexts.h"
#include "texts/TextIds.h"

namespace vellomir {

namespace {
constexpr std::size_t kTipCodePoints = 127;
}

std::string TrayTipText(std::string_view deviceName) {
    return TruncateCodePoints(deviceName, kTipCodePoints);
}

TrayIcon::TrayIcon(Actions actions) : actions_(std::move(actions)) {}

TrayIcon::~TrayIcon() {
    Remove();
}

void TrayIcon::Add(const QIcon& icon, std::string_view deviceName) {
    if (added_) return;
    // added_ is set before the availability check. On a desktop without a tray, Added() is then
    // true while Visible() stays false, and later Add calls do nothing until Remove.
    added_ = true;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;

    menu_ = std::make_unique<QMenu>();
    QAction* quit = menu_->addAction(QString());
    // The item's text is looked up when the menu opens, so a language switch shows at once.
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(),
                     [quit] { quit->setText(QString::fromStdString(GetText(kTextTrayExit))); });
    // The queued connection lets the menu's signal finish before quit runs and Remove deletes the
    // menu.
    QObject::connect(
        quit, &QAction::triggered, &context_, [this] { actions_.quit(); }, Qt::QueuedConnection);

    tray_ = std::make_unique<QSystemTrayIcon>(icon);
    tray_->setToolTip(QString::fromStdString(TrayTipText(deviceName)));
    tray_->setContextMenu(menu_.get());
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated, tray_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                             actions_.showWindow();
                         }
                     });
    tray_->show();
}

void TrayIcon::Remove() {
    if (!added_) return;
    added_ = false;
    if (tray_) tray_->hide();
    // The tray goes before the menu it was given as its context menu.
    tray_.reset();
    menu_.reset();
}

bool TrayIcon::Visible() const {
    return tray_ != nullptr && tray_->isVisible();
}

}  // namespace vellomir
