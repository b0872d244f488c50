#pragma once
// The program download's progress box: a line "下载文件中: <n>%" over a progress bar (0-100) and a
// close button that cancels the download. Modal, 360 x 100, centred over the main window; the download
// runs on the worker and reaches the box through the window's update view.

#include <functional>

#include "dui/MDialog.h"

namespace vellomir {

class UpdateProcessDlg : public DUI::MDialog {
public:
    static constexpr const char* kWindowText = "UpdateProcessDlg";
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 100;
    enum Control : int { kProgressText = 31, kProgress = 32, kCancel = 33 };

    // `cancel` runs when the user closes the box (the download stops after its current block).
    explicit UpdateProcessDlg(std::function<void()> cancel) : cancel_(std::move(cancel)) {}

    // Creates the window over `owner`; false when it could not be made.
    bool CreateOver(DUI::MWindow* owner);
    void SetDownloadProgress(int percent);
    int Progress() const;

protected:
    bool OnInitDialog() override;
    void InitUI() override;
    void UISize(const DUI::Rect& client) override;
    std::intptr_t OnMessage(int id, int code, std::intptr_t param) override;

private:
    std::function<void()> cancel_;
};

}  // namespace vellomir
