#pragma once
// What every test with simulated devices shares: the identities the rigs give their devices (the test
// vendor of the shipped catalogue, a product for the cabled mouse and one for the receiver), the
// frames and commands a device received, and the device manager's empty state.

#include <cstdint>
#include <string>
#include <vector>

#include "device/DeviceManager.h"
#include "sim/MouseModel.h"
#include "sim/SimInterface.h"
#include "sim/SimulatedDevice.h"

namespace vellomir::test {

inline constexpr std::uint16_t kVendor = 0x1209;
inline constexpr std::uint16_t kCableProduct = 0x0001;
inline constexpr std::uint16_t kReceiverProduct = 0x0002;

inline sim::UsbIdentity Usb(std::uint16_t product, std::uint16_t release = sim::UsbIdentity{}.releaseNumber) {
    sim::UsbIdentity usb;
    usb.vendorId = kVendor;
    usb.productId = product;
    usb.releaseNumber = release;
    return usb;
}

inline sim::MouseModel Model(const std::string& deviceId) {
    sim::MouseModel model;
    model.deviceId = deviceId;
    return model;
}

// The frames a device received on its protocol interface (report id first, as written).
inline std::vector<std::vector<std::uint8_t>> ProtocolWrites(const sim::SimulatedDevice& device) {
    std::vector<std::vector<std::uint8_t>> writes;
    for (const sim::FrameRecord& record : device.Log(sim::kProtocolInterface))
        writes.push_back(record.bytes);
    return writes;
}

// The command byte of each of them, from the `from`th on.
inline std::vector<int> ProtocolCommands(const sim::SimulatedDevice& device, std::size_t from = 0) {
    std::vector<int> commands;
    const std::vector<sim::FrameRecord> log = device.Log(sim::kProtocolInterface);
    for (std::size_t i = from; i < log.size(); ++i)
        commands.push_back(log[i].bytes.size() > 1 ? log[i].bytes[1] : -1);
    return commands;
}

// The device manager as a fresh process has it: ready, nothing open, nothing supported or current.
inline void ResetDeviceManager() {
    DeviceManager& manager = DeviceManager::Instance();
    manager.SetReady(true);
    manager.CloseAll();
    manager.ClearSupported();
    manager.SetCurrentType(0);
}

}  // namespace vellomir::test
