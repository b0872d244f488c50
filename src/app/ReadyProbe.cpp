/*
 * Polls the main window once a millisecond when VELLOMIR_READY_PROBE holds any non-empty text. On
 * the first tick where Ready holds, it stops the timer, prints the widget count and asks the shell
 * to quit. The timer is parented to the window's widget, so Qt deletes it with that widget.
 */
#include "app/ReadyProbe.h"

#include <stdlib.h>

#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

#include "app/GuiSession.h"
#include "dui/CDeviceList.h"
#include "ui/DeviceMainDlg.h"
#include "ui/MainControlIds.h"

namespace vellomir {

namespace {

bool Ready(DeviceMainDlg& window) {
    QWidget* widget = window.Widget();
    if (widget == nullptr || !widget->isVisible() || widget->windowHandle() == nullptr ||
        !widget->windowHandle()->isExposed()) {
        return false;
    }
    // A missing control, or one that is not a device list, counts as not ready rather than as a
    // failure.
    const auto* list = dynamic_cast<const DUI::CDeviceList*>(window.GetControl(kIdDeviceList));
    return list != nullptr && list->GetOnlineDevCount() > 0;
}

}  // namespace

bool StartReadyProbe(GuiSession& session) {
    const char* value = ::getenv("VELLOMIR_READY_PROBE");
    if (value == nullptr || value[0] == '\0') return false;
    auto* timer = new QTimer(session.window().Widget());
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [&session, timer] {
        if (!Ready(session.window())) return;
        timer->stop();
        // The +1 counts the window's own widget, which findChildren leaves out.
        const auto widgets = session.window().Widget()->findChildren<QWidget*>().size() + 1;
        std::printf("ready widgets=%lld\n", static_cast<long long>(widgets));
        std::fflush(stdout);
        session.shell().QuitNow();
    });
    timer->start();
    return true;
}

}  // namespace vellomir
