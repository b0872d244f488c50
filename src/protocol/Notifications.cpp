/*
 * Reads mouse notifications and applies them to DeviceManager, DeviceState and the view.
 * ReadNotification takes one report from the current device's handle or, with none current, from
 * the first open receiver that returns data, and ListenForNotifications hands the bell only to the
 * handles it would read. PollNotification applies a DPI report to the stored profile and the shown
 * stages, and a link report by switching between device and no-device views. PollLinks re-reads
 * the link reports of the current type's receivers.
 */
#include "protocol/Notifications.h"

#include <chrono>
#include <thread>
#include <vector>

#include "common/Trace.h"
#include "device/DeviceManager.h"
#include "profiles/ConfigKeys.h"
#include "protocol/DpiTables.h"
#include "protocol/ProfileValues.h"
#include "protocol/ReadDeviceConfig.h"

namespace vellomir {

namespace {

constexpr std::size_t kReceiverReportBytes = 33;
constexpr auto kInfoRetryPause = std::chrono::milliseconds(500);

bool ReceiverWithHandle(const DeviceRecord& record) {
    return record.dev_mode == kModeReceiver && record.handle && record.handle->IsOpen();
}

// A receiver's link report: its record's link state, and on a mouse coming online its identity.
void ApplyLinkReport(const DeviceRecord& record, const Frame& report) {
    DeviceManager& manager = DeviceManager::Instance();
    int type = record.dev_type;
    int state = kLinkOffline;
    // Byte 1 equal to 1 means the mouse came online; any other value is taken as offline.
    if (report[1] == 1) {
        state = kLinkOnline;
        manager.SetRecordLinkState(record.id, kLinkOnline);
        // The info block is queried once more after 500 ms if the first query fails; if both fail,
        // the old dev_type is kept.
        bool identified = manager.RequeryInfo(record.id);
        if (!identified) {
            std::this_thread::sleep_for(kInfoRetryPause);
            identified = manager.RequeryInfo(record.id);
        }
        if (identified) {
            // Another model may be paired with the receiver now.
            std::vector<DeviceRecord> records;
            manager.CollectRecords(false, records);
            for (const DeviceRecord& fresh : records) {
                if (fresh.id == record.id) type = fresh.dev_type;
            }
        }
    } else {
        manager.SetRecordLinkState(record.id, kLinkOffline);
    }
    manager.SetLinkState(type, record.dev_mode, state);
    manager.ClearCachedHandle();
}

void ApplyDpiReport(const ProtocolContext& context, std::uint8_t stages) {
    DeviceState& state = context.state;
    const int profile = state.CurrentProfile();
    // The low nibble holds the stage count and the high nibble the active index: 0x23 gives 3
    // stages with stage 2 active.
    const int count = stages & 0x0F;
    const int index = stages >> 4;
    if (count != state.ShownStageCount()) {
        WriteProfileInt(profile, config_key::kDpiFlag, count);
        WriteProfileInt(profile, config_key::kDpiCount, count);
        // Laying the stages out again shows the stored active stage.
        state.SetShownStageCount(count);
        // Resetting the shown index to the stored one makes the index check below compare the
        // report against what is stored.
        state.SetShownStageIndex(ReadProfileInt(profile, config_key::kDpiIndex));
        context.view.ShowStageCount(count);
    }
    if (index != state.ShownStageIndex()) {
        WriteProfileInt(profile, config_key::kDpiIndex, index);
        state.SetShownStageIndex(index);
        const int dpi = ReadProfileInt(profile, config_key::DpiValue(index));
        context.view.ShowSelectedStage(index, DpiToSlider(state.SensorCode(), dpi));
        if (state.ShowDpiTips()) context.view.ShowDpiTip(dpi);
    }
}

void ApplyMouseOnline(const ProtocolContext& context, int type) {
    DeviceManager& manager = DeviceManager::Instance();
    context.state.SetMouseOnline(true);
    context.view.ShowDeviceView();
    const int mode = manager.GetConnectionKind() == kConnectionReceiver ? kModeReceiver : kModeCable;
    context.view.SetTitle(mode == kModeReceiver ? kTextMouseByReceiver : kTextMouseByCable);
    context.view.SetDeviceState(type, mode, kLinkOnline);
    manager.SetLinkState(type, mode, kLinkOnline);
    manager.ClearCachedHandle();
    // Pages refresh before the configuration read and again once it succeeds, so the new device
    // shows at once and its read values follow.
    context.view.RefreshPages();
    if (ReadDeviceConfig(context, DpiTableVariant::kLinkUp)) {
        context.view.RefreshPages();
        context.view.ShowVersions();
    }
}

void ApplyMouseOffline(const ProtocolContext& context, int type) {
    DeviceManager& manager = DeviceManager::Instance();
    context.state.SetMouseOnline(false);
    context.view.SetTitle(kTextNoDevice);
    context.view.ShowNoDeviceView();
    // The offline path sets receiver mode whatever the connection kind is.
    context.view.SetDeviceState(type, kModeReceiver, kLinkOffline);
    manager.SetLinkState(type, kModeReceiver, kLinkOffline);
    manager.ClearCachedHandle();
    PollLinks(context);
    context.view.ClosePopupPanel();
    if (context.view.GetOnlineDevCount() < 1) {
        context.view.ShowNoDeviceControls();
    } else {
        context.view.ShowDeviceList(true);
    }
}

}  // namespace

int ReadNotification(Frame& buffer, const std::function<bool()>& stopEarly) {
    // The buffer is zeroed first, so an unread report or an unready manager leaves byte 0 at 0,
    // which PollNotification ignores.
    buffer.fill(0);
    DeviceManager& manager = DeviceManager::Instance();
    if (!manager.IsReady()) return 0;
    int type = manager.GetCurrentType();
    if (const std::optional<DeviceRecord> current = manager.GetCurrentRecord()) {
        // stopEarly is checked only here, before the timed read, so a waiting job is not held up
        // by kCurrentDeviceReadMs.
        if (stopEarly && stopEarly()) return type;
        // Nothing read leaves the buffer zero, which no report matches.
        static_cast<void>(
            current->handle->TakeNotification(buffer.data(), buffer.size(), kCurrentDeviceReadMs));
        // A receiver that was opened while its mouse was away is current too; when its mouse comes
        // back, its info block must be fetched again or the mouse would still count as not linked.
        if (buffer[0] == kLinkReport && current->dev_mode == kModeReceiver) ApplyLinkReport(*current, buffer);
        return type;
    }
    // No current handle: the receiver's mouse is away. Listen on every receiver for its return.
    for (const DeviceRecord& record : manager.AllRecords()) {
        if (!ReceiverWithHandle(record)) continue;
        // The first receiver that yields at least one byte ends the loop, and its dev_type becomes
        // the result whether or not a link report was read.
        if (record.handle->TakeNotification(buffer.data(), kReceiverReportBytes, kReceiverReadMs) < 1)
            continue;
        type = record.dev_type;
        if (buffer[0] == kLinkReport) ApplyLinkReport(record, buffer);
        break;
    }
    return type;
}

bool ListenForNotifications(const std::shared_ptr<ReportBell>& bell) {
    DeviceManager& manager = DeviceManager::Instance();
    const bool listening = bell && manager.IsReady();
    const std::optional<DeviceRecord> current = listening ? manager.GetCurrentRecord() : std::nullopt;
    bool waiting = false;
    for (const DeviceRecord& record : manager.AllRecords()) {
        if (!record.handle) continue;
        // With no bell or an unready manager every handle gets nullptr; otherwise only the current
        // record gets the bell, or, with none current, each open receiver.
        const bool read = listening && (current ? record.id == current->id : ReceiverWithHandle(record));
        record.handle->Watch(read ? bell : nullptr);
        if (read && record.handle->NotificationWaiting()) waiting = true;
    }
    return waiting;
}

void PollNotification(const ProtocolContext& context) {
    Frame report{};
    const int type = ReadNotification(report, [&context] { return context.JobWaiting(); });
    if (report[0] != 0) {
        Trace("mouse notify data: %02X %02X %02X %02X %02X %02X", report[0], report[1], report[2], report[3],
              report[4], report[5]);
    }
    if (report[0] == kDpiReport) {
        ApplyDpiReport(context, report[1]);
    } else if (report[0] == kLinkReport) {
        context.view.ClosePopups();
        if (report[1] == 1) {
            ApplyMouseOnline(context, type);
        } else {
            ApplyMouseOffline(context, type);
        }
        // Battery info is passed on only when byte 2 is nonzero, together with byte 3.
        if (report[2] != 0) context.view.SetBatteryInfo(report[2], report[3]);
    }
}

void PollLinks(const ProtocolContext&) {
    DeviceManager& manager = DeviceManager::Instance();
    std::vector<DeviceRecord> records;
    manager.CollectRecords(false, records);
    const int current = manager.GetCurrentType();
    for (const DeviceRecord& record : records) {
        // Only receivers of the current type are polled; unlike ApplyLinkReport, an offline report
        // here sets kLinkPollOffline and nothing is requeried.
        if (record.dev_type != current || !ReceiverWithHandle(record)) continue;
        Frame report{};
        if (record.handle->TakeNotification(report.data(), kReceiverReportBytes, kReceiverReadMs) < 1)
            continue;
        if (report[0] != kLinkReport) continue;
        manager.SetLinkState(record.dev_type, record.dev_mode,
                             report[1] == 1 ? kLinkOnline : kLinkPollOffline);
        manager.ClearCachedHandle();
    }
}

}  // namespace vellomir
