/*
 * Matches a hotplug event's device path against the catalogue's vendor and product pairs and
 * queues at most one scan job through the supplied callback. The path is upper-cased once, so the
 * "%04X" patterns, which give upper-case hex digits, match paths written in any letter case.
 */
#include "device/HotplugRouting.h"

#include "common/Text.h"
#include "common/Trace.h"
#include "device/DeviceIdentity.h"

namespace vellomir {

void UpdateUSBDevice(const HotplugEvent& event, std::span<const VidPid> modes, bool connected,
                     const std::function<void(JobCode job)>& queueJob) {
    Trace("UpdateUSBDevice path: %s", event.path.c_str());
    const std::string upper = ToUpperAscii(event.path);
    if (event.kind == HotplugEvent::kArrival) {
        for (const VidPid& mode : modes) {
            // For example, vendor 0x1A2B and product 0x0C3D give "VID_1A2B&PID_0C3D", which is
            // searched for anywhere in the upper-cased path.
            if (upper.find(StrFormat("VID_%04X&PID_%04X", mode.vendorId, mode.productId)) ==
                std::string::npos) {
                continue;
            }
            // An arrival that matches but has no known, accepted usage pair still returns below,
            // so no later mode is tried.
            if (event.usageKnown && IsAcceptedUsage(event.usagePage, event.usage) && queueJob) {
                queueJob(kJobArrivalScan);
            }
            return;
        }
    } else if (event.kind == HotplugEvent::kRemoval && connected) {
        // A removal counts only for interface 2 of a mode, and only while a device is connected.
        for (const VidPid& mode : modes) {
            if (upper.find(StrFormat("VID_%04X&PID_%04X&MI_02", mode.vendorId, mode.productId)) ==
                std::string::npos) {
                continue;
            }
            // The callback may be empty, so it is checked before it is called.
            if (queueJob) queueJob(kJobRemovalScan);
            return;
        }
    }
}

}  // namespace vellomir
