#pragma once
// The firmware update's box: the heading, a status line "<step>: <n>%" and a progress bar. Modal,
// 391 x 130, centred over the main window; the firmware job on the worker sets the status and closes
// the box when it has ended.

#include <string>

#include "dui/MDialog.h"

namespace vellomir {

class UpdateTipDlg : public DUI::MDialog {
public:
    static constexpr const char* kWindowText = "UpdateTipDlg";
    static constexpr int kWidth = 391;
    static constexpr int kHeight = 130;
    enum Control : int { kHeading = 31, kProgress = 32, kStatus = 33 };

    bool CreateOver(DUI::MWindow* owner);
    void SetStatus(int percent, const std::string& text);
    const std::string& Status() const { return status_; }
    int Progress() const;

protected:
    bool OnInitDialog() override;
    void InitUI() override;
    void UISize(const DUI::Rect& client) override;

private:
    std::string status_;
};

}  // namespace vellomir
