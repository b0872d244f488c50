#pragma once
// What the two update dialogs share: a layered tool window of a fixed size with its backdrop image,
// created over the main window and centred, brought to the top and shown as it initialises, its
// controls kept where they were created, and a progress bar (control 32, range 0-100).

#include "dui/MDialog.h"

namespace vellomir {

class UpdateDlgBase : public DUI::MDialog {
public:
    static constexpr int kProgress = 32;

    // Creates the window over `owner`; false when it could not be made.
    bool CreateOver(DUI::MWindow* owner);
    // The progress bar's position (0 when there is none).
    int Progress() const;

protected:
    struct Frame {
        const char* windowText;
        int width;
        int height;
        const char* backdrop;  // skin image behind the controls
    };
    explicit UpdateDlgBase(const Frame& frame) : frame_(frame) {}

    bool OnInitDialog() override;
    void UISize(const DUI::Rect& client) override;

    // Makes the window layered; returns the controls' right edge (the client width less 20).
    int BeginControls();
    void AddProgress(const DUI::Rect& rect);
    // Clamps `percent` to 0-100, moves the bar there and returns it.
    int SetProgress(int percent);

private:
    Frame frame_;
};

}  // namespace vellomir
