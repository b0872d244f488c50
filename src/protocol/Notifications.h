#pragma once
// The reports the mouse and the receiver send on their own: 0xC2 (kDpiReport) when the DPI stage or
// stage count was changed with the mouse's buttons, 0xC0 (kLinkReport) when the receiver's mouse goes
// on or off line. The worker polls for them while it has no job.

#include <functional>
#include <memory>

#include "hid/Frame.h"
#include "hid/ReportBell.h"
#include "protocol/ProtocolContext.h"

namespace vellomir {

// Read timeouts of the poll: on the current device, and on each receiver while its mouse is away.
// Every open interface has a reader that queues its reports (DeviceHandle), so these are the longest
// waits for a report in that queue; the worker polls only when a report is waiting there, and then
// takes it at once.
inline constexpr int kCurrentDeviceReadMs = 100;
inline constexpr int kReceiverReadMs = 10;

// Reads at most one report into `buffer` (all zero when nothing arrived): from the current device when
// there is one, otherwise from the first receiver that has something. A report a transaction passed
// by while it waited for its reply comes first. A receiver's 0xC0 report updates its record's link
// state at once (and, when the mouse came online, its identity from a fresh info query). Returns the
// device type the report belongs to.
// `stopEarly`, when given, is asked before the read on the current device; true ends the step with
// nothing delivered, so a job queued meanwhile goes first.
int ReadNotification(Frame& buffer, const std::function<bool()>& stopEarly = {});

// Makes `bell` ring when a report arrives on an interface ReadNotification reads (the current device,
// or every receiver while there is none) and on no other; nullptr: on none. Returns true when such an
// interface has a report waiting already, so the caller need not wait for the bell.
bool ListenForNotifications(const std::shared_ptr<ReportBell>& bell);

// One poll step: reads a report and applies it to the store, the records, the state and the view.
void PollNotification(const ProtocolContext& context);

// Asks every receiver of the current device type for a fresh link report.
void PollLinks(const ProtocolContext& context);

}  // namespace vellomir
