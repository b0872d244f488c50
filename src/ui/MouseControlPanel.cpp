/*
 * Searches the PATH for each mouse settings tool in kTools order and starts the first one found as
 * a detached process, with its one argument when it has one.
 */
#include "ui/MouseControlPanel.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace vellomir {

namespace {

struct SettingsTool {
    const char* program;
    const char* argument;  // null: none
};

constexpr SettingsTool kTools[] = {
    {"gnome-control-center", "mouse"}, {"systemsettings", "kcm_mouse"},    {"systemsettings5", "kcm_mouse"},
    {"xfce4-mouse-settings", nullptr}, {"mate-mouse-properties", nullptr}, {"cinnamon-settings", "mouse"},
};

}  // namespace

bool OpenMouseControlPanel() {
    for (const SettingsTool& tool : kTools) {
        const QString path = QStandardPaths::findExecutable(QString::fromUtf8(tool.program));
        if (path.isEmpty()) continue;
        QStringList arguments;
        if (tool.argument != nullptr) arguments << QString::fromUtf8(tool.argument);
        // A failed start returns false at once; later tools in the list are not tried.
        return QProcess::startDetached(path, arguments);
    }
    return false;
}

}  // namespace vellomir
