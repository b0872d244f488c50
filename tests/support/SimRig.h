#pragma once
// A simulated machine for device tests: installs a SimulatedHidBackend as the process's backend,
// fills the DeviceManager's supported list like a small catalogue, and puts the manager back to its
// empty state before and after each test.

#include <memory>
#include <string>
#include <vector>

#include "SimDeviceSupport.h"
#include "device/DeviceManager.h"
#include "hid/InstalledBackend.h"
#include "sim/SimulatedHidBackend.h"
#include "sim/SimulatedMouse.h"
#include "sim/SimulatedReceiver.h"

namespace vellomir::test {

inline constexpr int kArcType = 5;    // device id "ARC1"
inline constexpr int kDriftType = 6;  // device id "DRF2"

class SimRig {
public:
    SimRig() : backend_(std::make_shared<sim::SimulatedHidBackend>()) {
        ResetDeviceManager();
        SetHidBackend(backend_);
    }
    ~SimRig() {
        ResetDeviceManager();
        SetHidBackend(nullptr);
    }
    SimRig(const SimRig&) = delete;
    SimRig& operator=(const SimRig&) = delete;

    static DeviceManager& Manager() { return DeviceManager::Instance(); }
    sim::SimulatedHidBackend& Backend() { return *backend_; }

    // ARC1 by cable and through the receiver, DRF2 through the receiver only.
    static void AddCatalogue() {
        Manager().AddSupported(kVendor, kCableProduct, kArcType, kModeCable, "ARC1");
        Manager().AddSupported(kVendor, kReceiverProduct, kArcType, kModeReceiver, "ARC1");
        Manager().AddSupported(kVendor, kReceiverProduct, kDriftType, kModeReceiver, "DRF2");
    }

    std::shared_ptr<sim::SimulatedMouse> PlugMouse(const std::string& deviceId,
                                                   std::uint16_t release = 0x0103) {
        auto mouse = sim::SimulatedMouse::Create(Usb(kCableProduct, release), Model(deviceId));
        backend_->Plug(mouse);
        return mouse;
    }
    std::shared_ptr<sim::SimulatedReceiver> PlugReceiver(const std::string& deviceId, bool online = true,
                                                         std::uint16_t release = 0x0201) {
        auto receiver = sim::SimulatedReceiver::Create(Usb(kReceiverProduct, release), sim::ReceiverModel{},
                                                       Model(deviceId), online);
        backend_->Plug(receiver);
        return receiver;
    }

    // The full rescan the worker runs.
    static void Rescan() { Manager().RebuildRecords(); }

    static std::vector<DeviceRecord> AllRecords() {
        const int type = Manager().GetCurrentType();
        Manager().SetCurrentType(0);
        std::vector<DeviceRecord> records;
        Manager().CollectRecords(false, records);
        Manager().SetCurrentType(type);
        return records;
    }

private:
    std::shared_ptr<sim::SimulatedHidBackend> backend_;
};

}  // namespace vellomir::test
