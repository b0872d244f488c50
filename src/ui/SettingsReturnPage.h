#pragma once
// Page 56 (program settings) as far as the window needs it: an opaque background over the pages, the
// page's heading and its return button (273, handled by the window). The program settings themselves
// (language, autostart, close action, version and update check, links) belong to the settings page
// that takes this one's place in MainPages.cpp.

#include "ui/MainPage.h"
#include "ui/MainPages.h"

namespace DUI {
class MControl;
}

namespace vellomir {

class SettingsReturnPage : public MainPage {
public:
    explicit SettingsReturnPage(PageContext& context) : context_(context) {}

    int PageId() const override;
    void Build(DUI::MTabLayout& page) override;
    void Layout(const DUI::Rect& client, double scale) override;
    bool OnMessage(int id, int code, std::intptr_t param) override;

private:
    PageContext& context_;
    DUI::MControl* background_ = nullptr;
    DUI::MControl* heading_ = nullptr;
    DUI::MControl* returnButton_ = nullptr;
};

}  // namespace vellomir
