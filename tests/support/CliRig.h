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
#include "common/Text.h"
#include "platform/Folders.h"
#include "profiles/ConfigKeys.h"
#include "sim/SimulatePresets.h"
#include "sim/SimulatedHidBackend.h"
#include "storage/ConfigDatabase.h"
#include "storage/ConfigStore.h"
#include "storage/KeyBindingStore.h"
#include "storage/LightStore.h"
#include "storage/ProfileStore.h"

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
        const CliEnvironment environment{out, err, [this] { return backend_; }, programFolder_};
        Result result;
        result.code = RunCli(args, environment);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    // Commands from now on read the catalogue and shipped data from `folder` (a copy of the build's).
    void UseProgramFolder(std::filesystem::path folder) { programFolder_ = std::move(folder); }

    const XdgScope& xdg() const { return xdg_; }

private:
    XdgScope xdg_;
    std::shared_ptr<sim::SimulatedHidBackend> simulated_;
    std::shared_ptr<HidBackend> backend_;
    std::filesystem::path programFolder_;
};

// The setting frames a device received (commands below the queries 0x10 and up), as hex with the
// zeros after the last non-zero byte left out.
inline std::vector<std::string> CliSettingFrames(const sim::SimulatedDevice& device) {
    std::vector<std::string> frames;
    for (const sim::FrameRecord& record : device.Log(sim::kProtocolInterface)) {
        if (record.bytes.size() < 2 || record.bytes[1] >= 0x10) continue;
        std::size_t end = record.bytes.size();
        while (end > 0 && record.bytes[end - 1] == 0)
            --end;
        std::string hex;
        for (std::size_t i = 0; i < end; ++i)
            hex += StrFormat(i == 0 ? "%02x" : " %02x", record.bytes[i]);
        frames.push_back(hex);
    }
    return frames;
}

// Everything the profiles of a model's database hold, as one text, to prove that nothing changed.
inline std::string CliStoredState(const std::string& stem) {
    ConfigDatabase& database = ConfigDatabase::Instance();
    if (!database.OpenForDevice(GetUserDataFolder(), stem)) return "no database";
    std::string state = StrFormat("active %d\n", GetActiveProfile());
    for (int profile = 1; profile <= 4; ++profile) {
        std::string value;
        for (const ConfigEntry& entry : DefaultConfig()) {
            GetConfigValue(profile, entry.key, value);
            state += std::string(entry.key) + "=" + value + "\n";
        }
        std::vector<KeyBinding> bindings;
        ListKeyBindings(profile, bindings);
        for (const KeyBinding& binding : bindings)
            state += StrFormat("key %d: %d %d %d\n", binding.key_code, binding.macro_type,
                               binding.macro_value, binding.macro_value2);
        std::vector<LightSetting> lights;
        ListLights(profile, lights);
        for (const LightSetting& light : lights)
            state += StrFormat("light %d: %d %d %d %d\n", light.mode, light.brightness, light.speed,
                               light.color_value[0], light.status);
    }
    database.CloseIfOpen();
    return state;
}

}  // namespace vellomir::test
