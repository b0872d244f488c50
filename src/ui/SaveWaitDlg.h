#pragma once
// The save tip: shown for two seconds after a page has queued a device write, with the text "saving"
// (630) over a running progress bar. One instance per main window, created at the first tip and kept
// (hidden between tips) until the window goes; every new tip restarts the two seconds. The tip does
// not follow the job it announces.

#include "dui/MDialog.h"

class QWidget;

namespace vellomir {

class SaveWaitDlg : public DUI::MDialog {
public:
    static constexpr const char* kWindowText = "SaveWaitDlg";
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 200;
    static constexpr int kHideTimer = 200;
    static constexpr int kShowMilliseconds = 2000;

    explicit SaveWaitDlg(QWidget* owner);
    ~SaveWaitDlg() override;

    // Shows the tip with its progress bar restarted from 0 and hides it two seconds from now.
    void Restart();

protected:
    void InitUI() override;
    void OnInitDialog() override;
    void UISize(int width, int height) override;
    void OnTimer(int timerId) override;
};

// The main window's save tip: when `showSaveTips` (the model description's show_savetips) is off,
// nothing; otherwise the owner's SaveWaitDlg (created on first use, a child of `owner`) restarts.
void ShowSaveTip(QWidget* owner, bool showSaveTips);
// The owner's save tip, or null when none was created yet.
SaveWaitDlg* FindSaveTip(QWidget* owner);

}  // namespace vellomir
