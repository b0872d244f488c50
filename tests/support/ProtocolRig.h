#pragma once
// A simulated machine and a fresh configuration database for the device procedures: a mouse model of
// device type 7 known by cable (product 1) and through its receiver (product 2), one profile with the
// default configuration, the shared state, a recording view and a counter standing in
// for the worker's communication-failure handling.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingView.h"
#include "SimDeviceSupport.h"
#include "TempDir.h"
#include "device/DeviceManager.h"
#include "hid/InstalledBackend.h"
#include "profiles/ConfigKeys.h"
#include "protocol/ProfileValues.h"
#include "protocol/ProtocolContext.h"
#include "sim/SimulatedHidBackend.h"
#include "sim/SimulatedMouse.h"
#include "sim/SimulatedReceiver.h"
#include "storage/ConfigDatabase.h"
#include "storage/ConfigStore.h"
#include "storage/ProfileStore.h"

namespace vellomir::test {

inline constexpr int kDeviceType = 7;

class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDeviceManager();
        SetHidBackend(backend_);
        ConfigDatabase::Instance().CloseIfOpen();
        ASSERT_TRUE(ConfigDatabase::Instance().OpenForDevice(dir_.path(), "proto"));
        ProfileInfo info;
        info.name = "Profile 1";
        profile_ = InsertProfile(info, DefaultConfig());
        ASSERT_GT(profile_, 0);
        ASSERT_TRUE(ActivateProfile(profile_));
        state_.SetCurrentProfile(profile_);
    }

    void TearDown() override {
        ResetDeviceManager();
        SetHidBackend(nullptr);
        ConfigDatabase::Instance().CloseIfOpen();
    }

    std::shared_ptr<sim::SimulatedMouse> PlugMouse(const sim::MouseModel& model) {
        auto mouse = sim::SimulatedMouse::Create(Usb(kCableProduct), model);
        backend_->Plug(mouse);
        return mouse;
    }
    std::shared_ptr<sim::SimulatedReceiver> PlugReceiver(const sim::MouseModel& model, bool online) {
        auto receiver =
            sim::SimulatedReceiver::Create(Usb(kReceiverProduct), sim::ReceiverModel{}, model, online);
        backend_->Plug(receiver);
        return receiver;
    }

    // The worker's rescan, with the model chosen as the current device.
    static void Rescan() {
        DeviceManager& manager = DeviceManager::Instance();
        manager.ClearSupported();
        manager.AddSupported(kVendor, kCableProduct, kDeviceType, kModeCable, "ARC1");
        manager.AddSupported(kVendor, kReceiverProduct, kDeviceType, kModeReceiver, "ARC1");
        manager.RebuildRecords();
        manager.SetCurrentType(kDeviceType);
    }

    int Config(const std::string& key) const { return ReadProfileInt(profile_, key); }
    void SetConfig(const std::string& key, int value) { ASSERT_TRUE(WriteProfileInt(profile_, key, value)); }

    TempDir dir_;
    std::shared_ptr<sim::SimulatedHidBackend> backend_ = std::make_shared<sim::SimulatedHidBackend>();
    int profile_ = 0;
    DeviceState state_;
    RecordingView view_;
    int failures_ = 0;
    ProtocolContext context_{state_, view_, [this] { ++failures_; }};
};

}  // namespace vellomir::test
