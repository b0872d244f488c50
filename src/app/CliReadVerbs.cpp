// The verbs that only read: show, list, models, macros, language and watch.

#include <signal.h>

#include <chrono>
#include <sstream>

#include "app/CliConfiguration.h"
#include "app/CliJson.h"
#include "app/CliVerbs.h"
#include "common/Text.h"
#include "platform/AppIdentity.h"
#include "platform/Folders.h"
#include "storage/MacroStore.h"
#include "texts/Languages.h"

namespace vellomir {

namespace {

// Any mode value other than the receiver one prints as "cable".
const char* ModeName(int mode) {
    return mode == kModeReceiver ? "receiver" : "cable";
}

// Covers three cases in order: a found device with its link, firmware and battery; a detected
// interface that failed to open; and nothing at all.
std::string DeviceSummary(const CliDeviceEntry& device, const std::string& udevCommand) {
    if (device.present) {
        std::string text = device.mode == kModeReceiver ? "through its receiver" : "by cable";
        if (device.mode == kModeReceiver && !device.mouseOnline)
            text += ", mouse switched off or out of range";
        text += ", firmware " + device.firmware;
        // A battery reading of 0 or less is left out of the text, although JSON always carries
        // both readings.
        if (device.batteryA > 0) text += StrFormat(", battery %d", device.batteryA);
        if (device.current) text += " (chosen)";
        return text;
    }
    if (device.unopened) {
        // Only a permission failure suggests the udev rule; other open errors just repeat the
        // message.
        if (device.permissionDenied) {
            return "connected, but may not be opened (" + device.openError +
                   "); install the udev rule: " + udevCommand;
        }
        return "connected, but cannot be opened: " + device.openError;
    }
    return "not connected";
}

// Writes the same keys for every model, using null for connection, firmware and open_error when
// they do not apply, so readers can rely on the shape.
void WriteDeviceJson(const CliDeviceEntry& device, JsonWriter& json) {
    json.BeginObject();
    json.Field("name", device.name)
        .Field("device_type", device.deviceType)
        .Field("connected", device.present);
    json.Key("connection");
    device.present ? json.String(ModeName(device.mode)) : json.Null();
    // Reported false for an absent device, whatever mouseOnline holds.
    json.Field("mouse_online", device.present && device.mouseOnline);
    json.Key("firmware");
    device.present ? json.String(device.firmware) : json.Null();
    json.Key("battery").BeginArray().Int(device.batteryA).Int(device.batteryB).EndArray();
    json.Field("chosen", device.current);
    json.Key("open_error");
    if (device.unopened) {
        json.BeginObject()
            .Field("permission_denied", device.permissionDenied)
            .Field("message", device.openError)
            .Field("path", device.path)
            .EndObject();
    } else {
        json.Null();
    }
    json.EndObject();
}

// One line per model: its name and what the scan found.
void PrintDeviceLines(CliSession& session, const std::vector<CliDeviceEntry>& devices) {
    const std::string udevCommand = session.UdevRuleCommand();
    // Widths count code points rather than bytes, so names with non-ASCII letters still line up.
    // Names of 2 and 4 code points give a width of 4, and the shorter name gets 4 spaces before
    // its summary.
    std::size_t width = 0;
    for (const CliDeviceEntry& device : devices)
        width = std::max(width, CountCodePoints(device.name));
    for (const CliDeviceEntry& device : devices) {
        session.out() << device.name << std::string(width + 2 - CountCodePoints(device.name), ' ')
                      << DeviceSummary(device, udevCommand) << "\n";
    }
}

}  // namespace

// Reads the configuration once and prints it either as JSON or as text.
CliOutcome ShowVerb(CliContext& context) {
    const CliConfiguration configuration = ReadConfiguration(context.session);
    if (context.json()) {
        JsonWriter json;
        WriteConfigurationJson(configuration, json);
        context.session.out() << json.Text();
    } else {
        context.session.out() << ConfigurationText(configuration);
    }
    return CliOutcome::Ok();
}

// Prints every catalogue model, connected or not, then sets the exit code separately. Any present
// device gives success; otherwise RequireMouse yields the no-device or no-permission code after
// the list is already printed.
CliOutcome ListVerb(CliContext& context) {
    CliSession& session = context.session;
    const std::vector<CliDeviceEntry> devices = session.Devices();
    if (context.json()) {
        JsonWriter json;
        json.BeginObject().Key("devices").BeginArray();
        for (const CliDeviceEntry& device : devices)
            WriteDeviceJson(device, json);
        json.EndArray().EndObject();
        session.out() << json.Text();
    } else {
        PrintDeviceLines(session, devices);
    }
    for (const CliDeviceEntry& device : devices) {
        if (device.present) return CliOutcome::Ok();
    }
    return session.RequireMouse();
}

// Both outputs pair each model with its connection modes by matching device type and name in
// catalogue.modes. JSON writes the USB ids in lower-case hex and text in upper-case.
CliOutcome ModelsVerb(CliContext& context) {
    CliSession& session = context.session;
    const Catalogue& catalogue = session.catalogue();
    const std::string name = AppIdentity::Instance().DeviceName();
    const auto languages = OfferedLanguages(AppIdentity::Instance().ListedLanguages());
    if (context.json()) {
        JsonWriter json;
        json.BeginObject();
        json.Field("program", name).Field("version", catalogue.software.version);
        json.Field("program_folder", session.programFolder().string());
        json.Field("data_folder", GetUserDataFolder().string());
        json.Field("settings_file", GetSettingsFile().string());
        json.Key("languages").BeginArray();
        for (const LanguageName& language : languages)
            json.BeginObject().Field("lcid", language.lcid).Field("name", language.name).EndObject();
        json.EndArray();
        json.Key("models").BeginArray();
        for (const CatalogueEntry& model : catalogue.models) {
            json.BeginObject().Field("name", model.name).Field("device_type", model.device_type);
            json.Field("description", model.description_stem).Key("modes").BeginArray();
            for (const CatalogueEntry& mode : catalogue.modes) {
                if (mode.device_type != model.device_type || mode.name != model.name) continue;
                // The ids are masked to 16 bits, so each prints as exactly four hex digits.
                json.BeginObject()
                    .Field("connection", ModeName(mode.mode_value))
                    .Field("usb_id",
                           StrFormat("%04x:%04x", mode.vendor_id & 0xFFFF, mode.product_id & 0xFFFF))
                    .Field("device_id", mode.device_id)
                    .EndObject();
            }
            json.EndArray().EndObject();
        }
        json.EndArray().EndObject();
        session.out() << json.Text();
        return CliOutcome::Ok();
    }
    std::ostringstream text;
    text << name << " " << catalogue.software.version << "\n";
    text << "Program data: " << session.programFolder().string() << "\n";
    text << "User data:    " << GetUserDataFolder().string() << "\n";
    text << "Settings:     " << GetSettingsFile().string() << "\n";
    text << "Languages:";
    for (const LanguageName& language : languages)
        text << " " << language.lcid << " (" << language.name << ")";
    text << "\nModels: " << catalogue.models.size() << "\n";
    for (const CatalogueEntry& model : catalogue.models) {
        text << "  " << model.name << "  device type " << model.device_type << ", description "
             << model.description_stem << "\n";
        for (const CatalogueEntry& mode : catalogue.modes) {
            if (mode.device_type != model.device_type || mode.name != model.name) continue;
            text << StrFormat("    %s: %04X:%04X device id %s\n", ModeName(mode.mode_value),
                              mode.vendor_id & 0xFFFF, mode.product_id & 0xFFFF, mode.device_id.c_str());
        }
    }
    session.out() << text.str();
    return CliOutcome::Ok();
}

// Builds the JSON and the text side by side in one pass and prints only the one asked for. The
// event count is the value ListMacroEvents returns.
CliOutcome MacrosVerb(CliContext& context) {
    std::vector<MacroInfo> macros;
    ListMacros(macros);
    JsonWriter json;
    std::ostringstream text;
    json.BeginObject().Key("macros").BeginArray();
    for (const MacroInfo& macro : macros) {
        std::vector<MacroEvent> events;
        const int count = ListMacroEvents(macro.macro_id, events);
        json.BeginObject()
            .Field("id", macro.macro_id)
            .Field("name", macro.name)
            .Field("play_type", macro.play_type)
            .Field("play_times", macro.play_times)
            .Field("events", count)
            .EndObject();
        text << StrFormat("%4d  %s (%d events)\n", macro.macro_id, macro.name.c_str(), count);
    }
    json.EndArray().EndObject();
    // Only the text output gets this notice; JSON shows an empty array.
    if (macros.empty()) text << "No macros are stored.\n";
    context.session.out() << (context.json() ? json.Text() : text.str());
    return CliOutcome::Ok();
}

// With an operand, the language is set first and a refused choice ends the verb before anything
// prints; the listing then shows the language now current.
CliOutcome LanguageVerb(CliContext& context) {
    CliSession& session = context.session;
    if (context.OperandCount() == 1) {
        const CliOutcome chosen = session.ChooseLanguage(context.Operand(0));
        if (!chosen.ok()) return chosen;
    }
    const int current = CurrentLanguage();
    const auto languages = OfferedLanguages(AppIdentity::Instance().ListedLanguages());
    if (context.json()) {
        JsonWriter json;
        json.BeginObject().Field("lcid", current).Key("offered").BeginArray();
        for (const LanguageName& language : languages)
            json.BeginObject().Field("lcid", language.lcid).Field("name", language.name).EndObject();
        json.EndArray().EndObject();
        session.out() << json.Text();
        return CliOutcome::Ok();
    }
    std::string name;
    std::string offered;
    for (const LanguageName& language : languages) {
        // The name stays empty when the current lcid is not among the offered languages.
        if (language.lcid == current) name = language.name;
        offered += StrFormat("%s%d (%s)", offered.empty() ? "" : ", ", language.lcid, language.name);
    }
    session.out() << StrFormat("Language: %d (%s)\nOffered: %s\n", current, name.c_str(), offered.c_str());
    return CliOutcome::Ok();
}

// Prints device events until SIGINT or SIGTERM arrives. Hotplug events go to the worker, and the
// worker's view lines pass through the sink installed here.
CliOutcome WatchVerb(CliContext& context) {
    CliSession& session = context.session;
    const auto start = std::chrono::steady_clock::now();
    const bool json = context.json();
    // The starting device list is printed only in text mode, so the JSON output consists of event
    // objects alone.
    if (!json) PrintDeviceLines(session, session.Devices());
    // The sink holds the session by reference; it is cleared before the verb returns. In JSON each
    // line becomes an object with the milliseconds since the watch began, for example {"ms": 1520,
    // "event": "..."}.
    session.view().SetSink([&session, start, json](const std::string& line) {
        if (!json) {
            session.out() << line << std::endl;
            return;
        }
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        session.out() << StrFormat("{\"ms\": %lld, \"event\": %s}", static_cast<long long>(ms),
                                   JsonQuote(line).c_str())
                      << std::endl;
    });
    session.view().Print("Watching the devices; Ctrl-C ends.");
    // Hotplug events arrive on the backend's side and are handed to the worker, whose view output
    // reaches the sink.
    session.backend().StartHotplug(
        [&session](const HotplugEvent& event) { session.worker().OnHotplug(event); });

    // The runner blocked these before any thread started, so they wait here for sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    int received = 0;
    // Blocks this thread until one of the two signals is pending. This works only because RunCli
    // blocked them before any thread started.
    sigwait(&stopSignals, &received);
    // Hotplug is stopped before the closing line is printed and the sink is cleared.
    session.backend().StopHotplug();
    session.view().Print(StrFormat("Stopping (%s).", received == SIGTERM ? "SIGTERM" : "SIGINT"));
    session.view().SetSink({});
    return CliOutcome::Ok();
}

}  // namespace vellomir
