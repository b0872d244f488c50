#pragma once
// The message box: the one way the program asks the user something or tells of a refusal. Style 0 is
// a notice with one button (text 20), style 4 a question with an accepting (text 23) and a refusing
// (text 25) button. The box is modal; its answer is 1 (accepted) or 2 (refused, or closed from
// outside, as a device change does).

#include <string>

#include "dui/MDialog.h"

namespace vellomir {

inline constexpr int kMessageBoxNotice = 0;
inline constexpr int kMessageBoxQuestion = 4;
inline constexpr int kMessageBoxAccepted = 1;
inline constexpr int kMessageBoxRefused = 2;

class CUIMessageBox : public DUI::MDialog {
public:
    // The window text every message box carries; ClosePopups looks boxes up by it.
    static constexpr const char* kWindowText = "MessageBox";
    static constexpr int kWidth = 430;
    static constexpr int kHeight = 230;

    // Any style other than kMessageBoxQuestion shows as a notice.
    CUIMessageBox(std::string title, std::string body, int style);
    ~CUIMessageBox() override;

    // Ends the message box that is open (there is at most one, it is modal) as refused, so a caller
    // waiting for the answer sees kMessageBoxRefused. True when a box was open.
    static bool CloseOpenAsRefused();

protected:
    bool OnInitDialog() override;
    void InitUI() override;
    void UISize(const DUI::Rect& client) override;
    std::intptr_t OnMessage(int id, int code, std::intptr_t param) override;

private:
    std::string title_;
    std::string body_;
    int style_;
};

// Shows a message box over `owner` with the texts of the current language numbered `titleText` and
// `bodyText`, modally; returns kMessageBoxAccepted or kMessageBoxRefused. UI thread only.
int ShowMessageBox(DUI::MWindow* owner, int titleText, int bodyText, int style);
// The same with a body composed by the caller (the update offers).
int ShowMessageBox(DUI::MWindow* owner, int titleText, const std::string& body, int style);

}  // namespace vellomir
