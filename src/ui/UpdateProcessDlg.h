#pragma once
// The program download's progress box: a line "下载文件中: <n>%" over a progress bar (0-100) and a
// close button that cancels the download. Modal, 360 x 100, centred over the main window; the download
// runs on the worker and reaches the box through the window's update view.

#include <functional>

#include "ui/UpdateDlgBase.h"

namespace vellomir {

class UpdateProcessDlg : public UpdateDlgBase {
public:
    static constexpr const char* kWindowText = "UpdateProcessDlg";
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 100;
    enum Control : int { kProgressText = 31, kCancel = 33 };

    // `cancel` runs when the user closes the box (the download stops after its current block).
    explicit UpdateProcessDlg(std::function<void()> cancel)
        : UpdateDlgBase({kWindowText, kWidth, kHeight, "img_area_content.png"}), cancel_(std::move(cancel)) {}

    void SetDownloadProgress(int percent);

protected:
    void InitUI() override;
    std::intptr_t OnMessage(int id, int code, std::intptr_t param) override;

private:
    std::function<void()> cancel_;
};

}  // namespace vellomir
