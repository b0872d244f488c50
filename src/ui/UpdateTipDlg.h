#pragma once
// The firmware update's box: the heading, a status line "<step>: <n>%" and a progress bar. Modal,
// 391 x 130, centred over the main window; the firmware job on the worker sets the status and closes
// the box when it has ended.

#include <string>

#include "ui/UpdateDlgBase.h"

namespace vellomir {

class UpdateTipDlg : public UpdateDlgBase {
public:
    static constexpr const char* kWindowText = "UpdateTipDlg";
    static constexpr int kWidth = 391;
    static constexpr int kHeight = 130;
    enum Control : int { kHeading = 31, kStatus = 33 };

    UpdateTipDlg() : UpdateDlgBase({kWindowText, kWidth, kHeight, "img_upgrade_bkg.png"}) {}

    void SetStatus(int percent, const std::string& text);
    const std::string& Status() const { return status_; }

protected:
    void InitUI() override;

private:
    std::string status_;
};

}  // namespace vellomir
