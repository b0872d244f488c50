#pragma once
// A dialog for GUI tests: it records every control notification and every window message in the order
// they arrive, and can run a test's own action on a notification (close itself, open another dialog).

#include <cstdint>
#include <functional>
#include <vector>

#include "dui/MDialog.h"

namespace vellomir::test {

struct Notification {
    int id = 0;
    int code = 0;
    std::intptr_t param = 0;
    friend bool operator==(const Notification&, const Notification&) = default;
};

struct WindowMessage {
    unsigned message = 0;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
    friend bool operator==(const WindowMessage&, const WindowMessage&) = default;
};

class RecordingDialog : public DUI::MDialog {
public:
    // Creates the window (client size 800 × 600 unless given) and shows it.
    explicit RecordingDialog(int width = 800, int height = 600,
                             const std::string& windowText = "RecordingDialog") {
        Create(nullptr, windowText, DUI::Style::kPopup | DUI::Style::kVisible, 0, {0, 0, width, height});
    }

    std::vector<Notification> notifications;
    std::vector<WindowMessage> messages;
    std::function<void(const Notification&)> onNotify;
    std::function<void(const WindowMessage&)> onMessage;

    std::intptr_t OnMessage(int id, int code, std::intptr_t param) override {
        notifications.push_back({id, code, param});
        if (onNotify) onNotify(notifications.back());
        return 0;
    }
    std::intptr_t OnWindowMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) override {
        messages.push_back({message, wParam, lParam});
        if (onMessage) onMessage(messages.back());
        return 0;
    }
};

}  // namespace vellomir::test
