#pragma once
// A HID backend that shows the simulated devices of another backend but refuses to open the ones
// chosen, as the system does for a hidraw node the user may not open (no udev rule).

#include <memory>
#include <string>
#include <utility>

#include "hid/HidBackend.h"

namespace vellomir::test {

class RefusingBackend final : public HidBackend {
public:
    // Refuses every path containing `refusedPathPart` ("" refuses every path).
    RefusingBackend(std::shared_ptr<HidBackend> inner, std::string refusedPathPart = "",
                    bool permissionDenied = true)
        : inner_(std::move(inner)),
          refused_(std::move(refusedPathPart)),
          permissionDenied_(permissionDenied) {}

    std::vector<HidInterfaceInfo> Enumerate() override { return inner_->Enumerate(); }
    std::unique_ptr<HidDevice> OpenPath(const std::string& path) override {
        OpenFailure why;
        return TryOpenPath(path, why);
    }
    std::unique_ptr<HidDevice> TryOpenPath(const std::string& path, OpenFailure& why) override {
        if (path.find(refused_) == std::string::npos) return inner_->TryOpenPath(path, why);
        why.permissionDenied = permissionDenied_;
        why.message = permissionDenied_ ? "Permission denied" : "Device or resource busy";
        return nullptr;
    }
    bool StartHotplug(HotplugListener listener) override { return inner_->StartHotplug(std::move(listener)); }
    void StopHotplug() override { inner_->StopHotplug(); }

private:
    std::shared_ptr<HidBackend> inner_;
    std::string refused_;
    bool permissionDenied_;
};

}  // namespace vellomir::test
