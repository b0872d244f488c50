#pragma once
// vellomir-cli run in the test's own process: the real verbs, session and device worker on simulated
// devices that stay plugged in from one command to the next (as a real mouse does), with the program
// folder of the build and fresh XDG folders for each test. The frame log of every device is the
// record of what the commands sent.

#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "MiniJson.h"
#include "XdgScope.h"
#include "app/CliRun.h"
#include "sim/SimulatePresets.h"
#include "sim/SimulatedHidBackend.h"

namespace vellomir::test {

class CliRig {
public:
    struct Result {
        int code = -1;
        std::string out;
        std::string err;
        // The standard output as JSON; nothing when it is not one valid document.
        std::optional<JsonValue> Json() const { return JsonValue::Parse(out); }
    };

    CliRig() : simulated_(std::make_shared<sim::SimulatedHidBackend>()), backend_(simulated_) {}

    // Plugs in a device of VELLOMIR_SIMULATE's list ("arc", "drift-receiver+offline", ...).
    std::shared_ptr<sim::SimulatedDevice> Plug(const std::string& item) {
        const auto configs = sim::ParseSimulateList(item);
        if (!configs || configs->size() != 1) return nullptr;
        auto device = sim::CreateDevice(configs->front());
        simulated_->Plug(device);
        return device;
    }
    sim::SimulatedHidBackend& Simulated() { return *simulated_; }
    // Commands from now on see the devices through `backend` (which may wrap Simulated()).
    void UseBackend(std::shared_ptr<HidBackend> backend) { backend_ = std::move(backend); }
    std::shared_ptr<HidBackend> SimulatedShared() { return simulated_; }

    Result Run(std::initializer_list<std::string> args) { return Run(std::vector<std::string>(args)); }
    Result Run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const CliEnvironment environment{out, err, [this] { return backend_; }};
        Result result;
        result.code = RunCli(args, environment);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    const XdgScope& xdg() const { return xdg_; }

private:
    XdgScope xdg_;
    std::shared_ptr<sim::SimulatedHidBackend> simulated_;
    std::shared_ptr<HidBackend> backend_;
};

}  // namespace vellomir::test
