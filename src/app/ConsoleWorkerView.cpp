/*
 * Carries out the window interface for the command line. Device-list calls go straight to the
 * shared DeviceListModel, and only SetDeviceState also prints a line about them. Other view calls
 * become lines that start with "* ". Every line goes through Print, which holds printMutex_ while
 * it calls the sink, so lines sent from the worker and the main thread never interleave, and an
 * empty sink drops them. The last message box is kept under the same mutex, and the last title is
 * kept in an atomic, so both can be read from another thread.
 */
#include "app/ConsoleWorkerView.h"

#include "common/Text.h"

namespace vellomir {

namespace {

// Link state 0 maps to "off line" and 1 to "on line"; any other value falls back to the link-poll
// wording.
const char* LinkName(int linkState) {
    switch (linkState) {
        case 0:
            return "off line";
        case 1:
            return "on line";
        default:
            return "off line (link poll)";
    }
}

}  // namespace

ConsoleWorkerView::ConsoleWorkerView(std::function<std::string(int)> text, DeviceListModel& list)
    : text_(std::move(text)), list_(list) {}

void ConsoleWorkerView::SetSink(Sink sink) {
    std::lock_guard lock(printMutex_);
    sink_ = std::move(sink);
}

// The lock is held during the sink call, so a sink that calls Print or SetSink again would
// deadlock on this non-recursive mutex.
void ConsoleWorkerView::Print(const std::string& line) {
    std::lock_guard lock(printMutex_);
    if (sink_) sink_(line);
}

std::string ConsoleWorkerView::LastMessage() const {
    std::lock_guard lock(printMutex_);
    return lastMessage_;
}

// Takes the first catalogue entry with this type; a type not in the list prints as "device type
// 7", for example.
std::string ConsoleWorkerView::ModelName(int deviceType) const {
    for (const DeviceListEntry& entry : list_.Entries()) {
        if (entry.deviceType == deviceType) return entry.name;
    }
    return StrFormat("device type %d", deviceType);
}

void ConsoleWorkerView::SetBatteryInfo(int first, int second) {
    Print(StrFormat("* battery: %d, %d", first, second));
}

void ConsoleWorkerView::SetAllDeviceState(int state) {
    list_.SetAllDeviceState(state);
}

void ConsoleWorkerView::SetDeviceState(int deviceType, int mode, int linkState) {
    list_.SetDeviceState(deviceType, mode, linkState);
    // A mode of 1 prints as "by receiver" and any other value as "by cable", which gives lines
    // like "* device list: NAME by receiver, on line".
    Print(StrFormat("* device list: %s %s, %s", ModelName(deviceType).c_str(),
                    mode == 1 ? "by receiver" : "by cable", LinkName(linkState)));
}

void ConsoleWorkerView::SetDeviceVersion(int deviceType, std::uint32_t releaseNumber) {
    list_.SetDeviceVersion(deviceType, releaseNumber);
}

void ConsoleWorkerView::SetDeviceBattery(int deviceType, int batteryA, int batteryB) {
    list_.SetDeviceBattery(deviceType, batteryA, batteryB);
}

void ConsoleWorkerView::SetSelectDevice(int deviceType) {
    list_.SetSelectDevice(deviceType);
}
int ConsoleWorkerView::GetSelectDevice() {
    return list_.GetSelectDevice();
}
int ConsoleWorkerView::GetOnlineDevCount() {
    return list_.GetOnlineDevCount();
}

void ConsoleWorkerView::SetTitle(int textId) {
    // Stored before printing, so LastTitle, read without the lock through the atomic, already
    // holds the new id by the time the line appears.
    lastTitle_ = textId;
    Print("* title: " + text_(textId));
}

void ConsoleWorkerView::ShowDeviceView() {
    Print("* view: configuration pages");
}
void ConsoleWorkerView::ShowNoDeviceView() {
    Print("* view: no device");
}
void ConsoleWorkerView::ShowDeviceList(bool shown) {
    Print(shown ? "* device list: shown" : "* device list: hidden");
}
void ConsoleWorkerView::ShowNoDeviceControls() {
    Print("* no device on line");
}
void ConsoleWorkerView::RefreshPages() {
    Print("* pages: shown from the current profile");
}
void ConsoleWorkerView::RefreshLightPage() {
    Print("* lighting page: shown from the current profile");
}
void ConsoleWorkerView::ShowVersions() {
    Print("* settings page: firmware versions shown");
}
void ConsoleWorkerView::ShowReceiverVersion(const std::string& version) {
    Print("* receiver firmware: " + version);
}
void ConsoleWorkerView::ShowDpiRange(const SensorDpiRange& range) {
    Print(StrFormat("* DPI range: %d to %d", range.lowest, range.highest));
}
void ConsoleWorkerView::ShowStageCount(int count) {
    Print(StrFormat("* DPI stages: %d", count));
}
void ConsoleWorkerView::ShowSelectedStage(int index, int sliderPosition) {
    Print(StrFormat("* DPI stage selected: %d (slider %d)", index, sliderPosition));
}
void ConsoleWorkerView::ShowDpiTip(int dpi) {
    Print(StrFormat("* DPI tip: %d DPI", dpi));
}

ModelView::Size ConsoleWorkerView::SetModelPicture(const std::string& skinRelativePath) {
    Print("* model picture: " + skinRelativePath);
    // Returns a value-initialized Size, because no picture is drawn on the console.
    return {};
}

void ConsoleWorkerView::ShowLightingTab(bool shown) {
    Print(shown ? "* lighting tab: shown" : "* lighting tab: hidden");
}

void ConsoleWorkerView::FinishKeys(int count) {
    Print(StrFormat("* buttons: %d", count));
}

void ConsoleWorkerView::ShowProfileName(const std::string& storedName) {
    Print("* profile: " + storedName);
}
void ConsoleWorkerView::RefreshPagesWithoutMacroLists() {
    Print("* pages: shown from the current profile");
}
void ConsoleWorkerView::RefreshDpiPage() {
    Print("* DPI page: shown from the current profile");
}

void ConsoleWorkerView::ShowMessageBox(int titleText, int bodyText, int) {
    // The style argument is ignored. Both texts are looked up before any lock is taken.
    const std::string message = text_(titleText) + ": " + text_(bodyText);
    {
        std::lock_guard lock(printMutex_);
        lastMessage_ = message;
    }
    Print("* message: " + message);
}

}  // namespace vellomir
