/*
 * Keeps device values that several threads share, each read and write taking the one mutex_ for
 * its own duration. A single get or set is therefore consistent, and the paired setters SetSensor
 * and SetBattery change both values together. A get followed by a set is not one step, though, so
 * another thread may change the value in between. Pending macros and the read-types set add small
 * protocols on top: queue then drain, and mark the first time.
 */
#include "protocol/DeviceState.h"

#include <algorithm>
#include <utility>

namespace vellomir {

int DeviceState::CurrentProfile() const {
    std::lock_guard lock(mutex_);
    return currentProfile_;
}

void DeviceState::SetCurrentProfile(int profile) {
    std::lock_guard lock(mutex_);
    currentProfile_ = profile;
}

int DeviceState::CurrentLightMode() const {
    std::lock_guard lock(mutex_);
    return currentLightMode_;
}

void DeviceState::SetCurrentLightMode(int mode) {
    std::lock_guard lock(mutex_);
    currentLightMode_ = mode;
}

int DeviceState::ShownStageCount() const {
    std::lock_guard lock(mutex_);
    return shownStageCount_;
}

void DeviceState::SetShownStageCount(int count) {
    std::lock_guard lock(mutex_);
    shownStageCount_ = count;
}

int DeviceState::ShownStageIndex() const {
    std::lock_guard lock(mutex_);
    return shownStageIndex_;
}

void DeviceState::SetShownStageIndex(int index) {
    std::lock_guard lock(mutex_);
    shownStageIndex_ = index;
}

int DeviceState::ReportRateCapability() const {
    std::lock_guard lock(mutex_);
    return reportRateCapability_;
}

void DeviceState::SetReportRateCapability(int capability) {
    std::lock_guard lock(mutex_);
    reportRateCapability_ = capability;
}

std::uint8_t DeviceState::MouseLinked() const {
    std::lock_guard lock(mutex_);
    return mouseLinked_;
}

void DeviceState::SetMouseLinked(std::uint8_t linked) {
    std::lock_guard lock(mutex_);
    mouseLinked_ = linked;
}

bool DeviceState::MouseOnline() const {
    std::lock_guard lock(mutex_);
    return mouseOnline_;
}

void DeviceState::SetMouseOnline(bool online) {
    std::lock_guard lock(mutex_);
    mouseOnline_ = online;
}

bool DeviceState::ShowDpiTips() const {
    std::lock_guard lock(mutex_);
    return showDpiTips_;
}

void DeviceState::SetShowDpiTips(bool show) {
    std::lock_guard lock(mutex_);
    showDpiTips_ = show;
}

int DeviceState::SensorCode() const {
    std::lock_guard lock(mutex_);
    return sensorCode_;
}

SensorDpiRange DeviceState::DpiRange() const {
    std::lock_guard lock(mutex_);
    return dpiRange_;
}

// Code and range are written under one lock, so DpiRange never pairs with another sensor's code.
void DeviceState::SetSensor(int sensorCode, const SensorDpiRange& range) {
    std::lock_guard lock(mutex_);
    sensorCode_ = sensorCode;
    dpiRange_ = range;
}

// Duplicates are dropped and first-added order is kept; e.g. adding 5, 7, 5 leaves [5, 7].
void DeviceState::AddPendingMacro(int keyValue) {
    std::lock_guard lock(mutex_);
    if (std::find(pendingMacros_.begin(), pendingMacros_.end(), keyValue) == pendingMacros_.end())
        pendingMacros_.push_back(keyValue);
}

// The answer can be stale by the time TakePendingMacros runs, since another thread may take or add
// in between.
bool DeviceState::HasPendingMacros() const {
    std::lock_guard lock(mutex_);
    return !pendingMacros_.empty();
}

std::vector<int> DeviceState::TakePendingMacros() {
    std::lock_guard lock(mutex_);
    // Empties the list in the same locked step, so a key added right after lands in the next take
    // and none is returned twice.
    return std::exchange(pendingMacros_, {});
}

std::uint8_t DeviceState::BatteryA() const {
    std::lock_guard lock(mutex_);
    return batteryA_;
}

std::uint8_t DeviceState::BatteryB() const {
    std::lock_guard lock(mutex_);
    return batteryB_;
}

void DeviceState::SetBattery(std::uint8_t a, std::uint8_t b) {
    std::lock_guard lock(mutex_);
    batteryA_ = a;
    batteryB_ = b;
}

std::string DeviceState::ReceiverVersion() const {
    // Returns a copy made under the lock, so the caller's string does not change when another
    // thread sets a new version.
    std::lock_guard lock(mutex_);
    return receiverVersion_;
}

void DeviceState::SetReceiverVersion(std::string version) {
    std::lock_guard lock(mutex_);
    receiverVersion_ = std::move(version);
}

bool DeviceState::MarkTypeRead(int deviceType) {
    std::lock_guard lock(mutex_);
    // True only for the first mark of a type since the last ForgetReadTypes, which lets one caller
    // claim a one-time read.
    return typesRead_.insert(deviceType).second;
}

bool DeviceState::WasTypeRead(int deviceType) const {
    std::lock_guard lock(mutex_);
    return typesRead_.count(deviceType) != 0;
}

void DeviceState::ForgetReadTypes() {
    std::lock_guard lock(mutex_);
    // After this every type counts as unread, and the next MarkTypeRead of each returns true
    // again.
    typesRead_.clear();
}

}  // namespace vellomir
