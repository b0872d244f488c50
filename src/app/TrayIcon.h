#pragma once
// The program's icon in the desktop's notification area. A left click (or double click) brings the
// main window back; a right click offers one item, text 12, which quits. There is at most one icon:
// adding it again changes nothing. Where the desktop has no notification area nothing is shown, and
// the window stays reachable through a second start of the program.

#include <QIcon>
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QMenu;
class QSystemTrayIcon;

namespace vellomir {

// The tip: the device name, cut to 127 characters (code points, never inside a character).
std::string TrayTipText(std::string_view deviceName);

class TrayIcon {
public:
    struct Actions {
        std::function<void()> showWindow;
        std::function<void()> quit;
    };

    explicit TrayIcon(Actions actions);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Shows the icon with the tip for `deviceName`; nothing when it is already shown.
    void Add(const QIcon& icon, std::string_view deviceName);
    // Removes the icon; safe to call more than once.
    void Remove();
    // The icon is added (also where the desktop has no notification area to show it in).
    bool Added() const { return added_; }
    // The desktop shows it.
    bool Visible() const;

private:
    Actions actions_;
    bool added_ = false;
    // Receives the queued quit, so the menu that asked for it is never deleted inside its own signal.
    QObject context_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

}  // namespace vellomir
