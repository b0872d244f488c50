/*
 * Wires up the program shell, the main window and, only when a socket path is given, the instance
 * server. Start listens before it starts the window, and each understood request goes to the
 * window or to the shell.
 */
#include "app/GuiSession.h"

#include "ui/DeviceMainDlg.h"
#include "ui/WindowMessages.h"

namespace vellomir {

GuiSession::GuiSession(const MainWindowOptions& options, std::filesystem::path socketPath)
    : shell_(options.programFolder), window_(std::make_unique<DeviceMainDlg>(shell_, options)) {
    shell_.SetWindow(window_.get());
    if (!socketPath.empty()) {
        server_ = std::make_unique<InstanceServer>(std::move(socketPath),
                                                   [this](InstanceRequest request) { OnRequest(request); });
    }
}

GuiSession::~GuiSession() {
    // No request may reach a window that is going away.
    server_.reset();
    window_.reset();
    shell_.RemoveTrayIcon();
}

void GuiSession::Start() {
    // When Listen fails, listening_ stays false and the window starts anyway.
    if (server_) listening_ = server_->Listen();
    window_->Start();
}

void GuiSession::OnRequest(InstanceRequest request) {
    switch (request) {
        case InstanceRequest::kQuit:
            // The window's own quit message, as another program would send it.
            window_->PostMessage(kMsgQuitRequest, 0, kQuitRequestKey);
            break;
        case InstanceRequest::kReload:
            window_->ReloadFromMouse();
            break;
        case InstanceRequest::kShow:
            shell_.ShowWindow();
            break;
    }
}

}  // namespace vellomir
