/*
 * Builds the settings page's frame. Build makes the background picture, the return button with its
 * tooltip, and the bold heading, registering their texts with the binder so they follow language
 * changes. Layout places them at fixed pixels below the top bar. Any control that failed to create
 * is skipped in both.
 */
#include "ui/SettingsReturnPage.h"

#include "dui/CImageButton.h"
#include "dui/MPicture.h"
#include "dui/MTabLayout.h"
#include "dui/MText.h"
#include "texts/TextIds.h"
#include "ui/MainControlIds.h"
#include "ui/TextBinder.h"

namespace vellomir {

namespace {
constexpr int kHeadingId = 292;  // the page heading, after the settings controls 272-291
constexpr int kHeadingFontPixels = 18;
}  // namespace

int SettingsReturnPage::PageId() const {
    return kIdPageProgramSettings;
}

void SettingsReturnPage::Build(DUI::MTabLayout& page) {
    background_ = page.CreateControl<DUI::MPicture>(kIdSettingsBackground, {}, {});
    if (background_ != nullptr) background_->SetImage("main_bkg.png");
    returnButton_ = page.CreateControl<DUI::CImageButton>(kIdSettingsReturn, {}, {});
    if (returnButton_ != nullptr) {
        returnButton_->SetImage("img_return.png", 4);
        context_.texts.Tooltip(*returnButton_, kTextSettingsBack);
    }
    heading_ = page.CreateControl<DUI::MText>(kHeadingId, {}, {});
    if (heading_ != nullptr) {
        heading_->SetFont(kHeadingFontPixels, true);
        context_.texts.Title(*heading_, kTextProgramSettings);
    }
}

// The scale is ignored. The background runs from 50 down to 40 above the bottom, one pixel in from
// each side; the 36-pixel button and the heading share the row from 70 to 106.
void SettingsReturnPage::Layout(const DUI::Rect& client, double) {
    const int top = 50;  // the page starts below the top bar
    if (background_ != nullptr) background_->SetRect({1, top, client.right - 1, client.bottom - 40});
    if (returnButton_ != nullptr) returnButton_->SetRect({25, top + 20, 61, top + 56});
    if (heading_ != nullptr) heading_->SetRect({75, top + 20, 475, top + 56});
}

// The return button is the window's own (it knows the tabs).
bool SettingsReturnPage::OnMessage(int, int, std::intptr_t) {
    return false;
}

}  // namespace vellomir
