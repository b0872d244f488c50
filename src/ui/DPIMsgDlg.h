#pragma once
// The DPI tip: a small always-on-top window in the bottom-right corner of the screen's work area that
// shows the mouse's DPI (value, the label "DPI" and a bar against 16000) for two seconds after it
// changed. Created hidden with the main window; a close button hides it early.

#include "dui/MDialog.h"

namespace vellomir {

class DPIMsgDlg : public DUI::MDialog {
public:
    static constexpr const char* kWindowText = "DPIMsgDlg";
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 130;
    static constexpr int kHideTimer = 100;
    static constexpr int kShowMilliseconds = 2000;
    static constexpr int kBarRange = 16000;

    explicit DPIMsgDlg(DUI::MWindow* owner);
    ~DPIMsgDlg() override;

    // Creates the window, hidden, in the corner (the main window does it at start). True when it exists.
    bool CreateHidden();
    // Shows `dpi` in the corner of the work area for two seconds (a new value restarts them); creates
    // the window first when needed.
    void ShowDpiValue(int dpi);
    // The window's place: 300 x 130, 2 pixels inside the bottom-right corner of the primary screen's
    // work area.
    static DUI::Rect CornerRect();
    int LastValue() const { return value_; }

protected:
    bool OnInitDialog() override;
    void InitUI() override;
    void UISize(const DUI::Rect& client) override;
    std::intptr_t OnMessage(int id, int code, std::intptr_t param) override;
    void OnTimer(int id) override;

private:
    DUI::MWindow* owner_;
    int value_ = 1600;
};

}  // namespace vellomir
