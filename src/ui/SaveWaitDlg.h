#pragma once
// The save tip: shown for two seconds after a page has queued a device write, with the text "saving"
// (630) over a running progress bar. One instance per main window, created at the first tip and kept
// (hidden between tips) until the window goes; every new tip restarts the two seconds. The tip does
// not follow the job it announces.

#include <memory>

#include "dui/MDialog.h"

namespace vellomir {

class SaveWaitDlg : public DUI::MDialog {
public:
    static constexpr const char* kWindowText = "SaveWaitDlg";
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 200;
    static constexpr int kHideTimer = 200;
    static constexpr int kShowMilliseconds = 2000;

    explicit SaveWaitDlg(DUI::MWindow* owner);
    ~SaveWaitDlg() override;

    // Shows the tip (creating its window, centred over the owner, the first time) with its progress
    // bar restarted from 0, and hides it two seconds from now.
    void Restart();
    // The progress bar runs (only while the tip shows).
    bool IsRunning() const;

protected:
    bool OnInitDialog() override;
    void InitUI() override;
    void UISize(const DUI::Rect& client) override;
    void OnTimer(int id) override;

private:
    DUI::MWindow* owner_;
};

// The main window's save tip: when `showSaveTips` (the model description's show_savetips) is off,
// nothing; otherwise the window's tip `tip` restarts, created owned by `owner` on first use. The
// window keeps `tip` until it closes.
void ShowSaveTip(DUI::MWindow* owner, std::unique_ptr<SaveWaitDlg>& tip, bool showSaveTips);

}  // namespace vellomir
