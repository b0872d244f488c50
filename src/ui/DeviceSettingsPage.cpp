/*
 * Shows the firmware version lines for the mouse and its receiver, with their update checks and a
 * button that opens the desktop's mouse settings. Controls come from a fixed table at design
 * coordinates, and Layout rescales them with PlaceOnPage. The versions, the connection kind and
 * the last firmware-check result are kept in members. ShowLines can then redraw everything from
 * them, and it is registered with the text binder so a language change re-texts the lines.
 * ShowVersions, ShowReceiverVersion and ShowFirmwareVersion each update their members and then
 * call ShowLines. Clicks are handled here, except the factory reset button, which is left to the
 * window.
 */
#include "ui/DeviceSettingsPage.h"

#include "common/Text.h"
#include "device/DeviceManager.h"
#include "device/DeviceRecord.h"
#include "dui/CRoundArea.h"
#include "dui/MButton.h"
#include "dui/MTabLayout.h"
#include "dui/MText.h"
#include "texts/TextIds.h"
#include "ui/CUIMessageBox.h"
#include "ui/MainControlIds.h"
#include "ui/MainLayout.h"
#include "ui/MainSession.h"
#include "ui/MouseControlPanel.h"
#include "ui/TextBinder.h"
#include "update/VersionText.h"

namespace vellomir {

namespace {

// Bold heading size used for kIdDeviceTitle only; every other control gets kTextFontPixels.
constexpr int kHeadingFontPixels = 18;
constexpr int kTextFontPixels = 16;
constexpr std::uint32_t kStatusColour = 0xFF3CC864;  // green, as the update status

// One row of the page table: the control class, its id, its rectangle, and the text id of its
// title.
struct PageControl {
    const char* className;
    int id;
    DUI::Rect rect;  // at the design size, window coordinates
    int text;        // language text of its title; 0: none (filled by the page)
};

// The buttons end where the model's picture begins on the smallest screen (its left edge at 770 at
// the design size); every title fits on one line in the shipped languages.
constexpr PageControl kLayout[] = {
    {DUI::MText::kClassName, kIdDeviceTitle, {230, 92, 770, 122}, kTextTabDevice},
    {DUI::MText::kClassName, kIdMouseFirmwareLine, {230, 150, 540, 180}, 0},
    {DUI::MText::kClassName, kIdMouseFirmwareStatus, {230, 182, 540, 206}, 0},
    {DUI::MButton::kClassName, kIdMouseFirmwareCheck, {550, 158, 770, 194}, kTextCheckForUpdates},
    {DUI::MText::kClassName, kIdReceiverFirmwareLine, {230, 230, 540, 260}, 0},
    {DUI::MText::kClassName, kIdReceiverFirmwareStatus, {230, 262, 540, 286}, 0},
    {DUI::MButton::kClassName, kIdReceiverFirmwareCheck, {550, 238, 770, 274}, kTextCheckForUpdates},
    {DUI::MText::kClassName, kIdFactoryResetLine, {230, 310, 540, 340}, kTextFactoryReset},
    {DUI::MButton::kClassName, kIdDeviceSettingsReset, {550, 308, 770, 344}, kTextFactoryReset},
    {DUI::MButton::kClassName, kIdDeviceMouseSettings, {550, 368, 770, 404}, kTextSystemMouseSettings},
};

// Linear search of kLayout, used by OnMessage to decide which ids belong to this page.
bool IsPageControl(int id) {
    for (const PageControl& entry : kLayout) {
        if (entry.id == id) return true;
    }
    return false;
}

}  // namespace

// FirmwareDisplayVersion reformats the raw version text, and an empty version leaves just the
// label.
std::string FirmwareLine(const std::string& label, const std::string& version) {
    if (version.empty()) return label;
    return StrFormat("%s: V%s", label.c_str(), FirmwareDisplayVersion(version).c_str());
}

int DeviceSettingsPage::PageId() const {
    return kIdPageDevice;
}

// page_ is kept for Layout and ShowLines, and stays null until Build runs, so both do nothing
// before then. Controls that fail to create are skipped.
void DeviceSettingsPage::Build(DUI::MTabLayout& page) {
    page_ = &page;
    TextBinder& texts = context_.texts;
    for (const PageControl& entry : kLayout) {
        DUI::MControl* control = page.CreateControl(entry.className, entry.id, entry.rect, {});
        if (control == nullptr) continue;
        control->SetFont(entry.id == kIdDeviceTitle ? kHeadingFontPixels : kTextFontPixels,
                         entry.id == kIdDeviceTitle);
        if (entry.text != 0) texts.Title(*control, entry.text);
        if (auto* button = dynamic_cast<DUI::MButton*>(control)) button->SetImage("img_button.png", 4);
        if (entry.id == kIdMouseFirmwareStatus || entry.id == kIdReceiverFirmwareStatus)
            control->SetTextColor(kStatusColour);
    }
    // Runs ShowLines whenever the binder rebinds, so the version lines take the new label texts.
    texts.Keep([this] { ShowLines(); });
}

// Each control keeps its design rectangle, scaled by the window's scale; the client rectangle is
// not used.
void DeviceSettingsPage::Layout(const DUI::Rect&, double scale) {
    if (page_ == nullptr) return;
    for (const PageControl& entry : kLayout) {
        if (DUI::MControl* control = page_->GetControl(entry.id))
            control->SetRect(PlaceOnPage(scale, entry.rect));
    }
}

bool DeviceSettingsPage::OnMessage(int id, int code, std::intptr_t) {
    // The reset button returns false, because the window handles its click itself. Foreign ids
    // also return false so other pages can see them, and non-click codes on this page's controls
    // are claimed and ignored.
    if (!IsPageControl(id) || id == kIdDeviceSettingsReset) return false;
    if (code != DUI::kNotifyClick) return true;
    switch (id) {
        case kIdMouseFirmwareCheck:
            OnMouseFirmwareCheck();
            break;
        case kIdReceiverFirmwareCheck:
            // The receiver's firmware is not offered for update.
            ShowMessageBox(&context_.window, kTextReceiverFirmware, kTextUpToDate, kMessageBoxNotice);
            break;
        case kIdDeviceMouseSettings:
            OpenMouseControlPanel();
            break;
        default:
            break;
    }
    return true;
}

void DeviceSettingsPage::OnMouseFirmwareCheck() {
    MainSession& session = context_.session;
    // A model with no firmware URL gets an immediate up-to-date notice, and no check job is
    // queued.
    if (session.bridge().ShownModel().firmware_url.empty()) {
        ShowMessageBox(&context_.window, kTextMouseFirmware, kTextUpToDate, kMessageBoxNotice);
        return;
    }
    session.QueueJob(kJobCheckFirmwareUpdate);
}

void DeviceSettingsPage::ShowVersions() {
    // The device manager may be read from the UI thread (it takes its own lock).
    DeviceManager& manager = DeviceManager::Instance();
    // The connection kind decides which line the single reported version belongs to.
    const int kind = manager.GetConnectionKind();
    throughReceiver_ = kind == kConnectionReceiver;
    const std::optional<std::uint32_t> release = manager.GetReleaseNumber(kind);
    // The release number is shown in hexadecimal. A release of 0x105 becomes "105", which
    // FirmwareLine shows as V1.05.
    const std::string version = release ? StrFormat("%X", *release) : std::string();
    if (throughReceiver_) {
        receiverVersion_ = version;
        mouseVersion_.clear();
    } else {
        mouseVersion_ = version;
        receiverVersion_.clear();
    }
    // A new connection clears the previous firmware-check result, so the status falls back to up
    // to date.
    firmwareStatus_ = {};
    // With no connection, versionsKnown_ is false and ShowLines leaves both status lines empty.
    versionsKnown_ = kind != kConnectionNone;
    ShowLines();
}

void DeviceSettingsPage::ShowReceiverVersion(const std::string& version) {
    // The receiver reports the firmware of the mouse behind it.
    mouseVersion_ = version;
    ShowLines();
}

void DeviceSettingsPage::ShowFirmwareVersion(const VersionLabel& label) {
    firmwareStatus_ = label;
    ShowLines();
}

// Rebuilds every line from the stored members, so it can be re-run at any time, including after a
// language change.
void DeviceSettingsPage::ShowLines() {
    if (page_ == nullptr) return;
    const TextBinder& texts = context_.texts;
    auto set = [this](int id, const std::string& text) {
        if (DUI::MControl* control = page_->GetControl(id)) control->SetTitle(text);
    };
    set(kIdMouseFirmwareLine, FirmwareLine(texts.Text(kTextMouseFirmware), mouseVersion_));
    set(kIdReceiverFirmwareLine, FirmwareLine(texts.Text(kTextReceiverFirmware), receiverVersion_));
    // Until a firmware check has answered, the connected firmware counts as up to date.
    const VersionLabel shown = firmwareStatus_.text != 0 ? firmwareStatus_ : VersionLabel{kTextUpToDate, {}};
    const std::string status =
        versionsKnown_ ? VersionLabelText(shown, texts.Text(shown.text)) : std::string();
    set(kIdMouseFirmwareStatus, throughReceiver_ ? std::string() : status);
    set(kIdReceiverFirmwareStatus, throughReceiver_ ? status : std::string());
    if (DUI::MControl* check = page_->GetControl(kIdMouseFirmwareCheck)) check->SetEnabled(!throughReceiver_);
    if (DUI::MControl* check = page_->GetControl(kIdReceiverFirmwareCheck))
        check->SetEnabled(throughReceiver_);
}

}  // namespace vellomir
