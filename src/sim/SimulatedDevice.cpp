/*
 * Implements the simulated device. Each Open registers a handle in handles_ with the current
 * generation, and a SimHandle routes Write, ReadTimeout and CancelReads back into this object. A
 * write is logged, checked against the fault counters, zero padded and passed to the subclass's
 * Respond (protocol interface) or to the firmware loader. Replies and injected reports go through
 * DeliverLocked into per-handle queues ordered by due time, and Read takes the first report that
 * is due. Deliveries, Detach and CancelReads notify readable_, and link timing serializes reports
 * on two lanes, outboundFree_ and inboundFree_.
 */
#include "sim/SimulatedDevice.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "common/Text.h"
#include "common/Trace.h"

namespace vellomir::sim {

namespace {
// Wire time of one report under link timing: InboundSlotLocked and Write each add it to the later
// of the wanted time and their lane's free time.
constexpr std::chrono::milliseconds kReportTime(1);

// Upper-case hex pairs with single spaces, so {0x0A, 0xFF} gives "0A FF"; used only for tracing.
std::string HexBytes(const std::uint8_t* data, std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i)
        out += StrFormat(i ? " %02X" : "%02X", data[i]);
    return out;
}

// Counts down a fault counter; kAlways never runs out.
bool TakeFault(int& counter) {
    // kAlways is -1, so it must be tested before the <= 0 check, which would otherwise treat it as
    // no fault.
    if (counter == SimulatedDevice::kAlways) return true;
    // Zero or any other negative count means no fault, and the counter stays as it is.
    if (counter <= 0) return false;
    --counter;
    return true;
}
}  // namespace

// The handle hid_open_path would give. It keeps the device alive; closing it is destroying it.
class SimHandle final : public HidDevice {
public:
    // Holding a shared_ptr keeps the device alive for as long as any handle exists, even after the
    // backend drops it.
    SimHandle(std::shared_ptr<SimulatedDevice> device, int handle)
        : device_(std::move(device)), handle_(handle) {}
    // Erasing the entry also drops its queue, so OpenHandles falls by one for each destroyed
    // handle.
    ~SimHandle() override { device_->Close(handle_); }

    int Write(const std::uint8_t* data, std::size_t length) override {
        return device_->Write(handle_, data, length);
    }
    int ReadTimeout(std::uint8_t* buffer, std::size_t length, int timeoutMs) override {
        return device_->Read(handle_, buffer, length, timeoutMs);
    }
    void CancelReads() override { device_->CancelReads(handle_); }

private:
    std::shared_ptr<SimulatedDevice> device_;
    int handle_;
};

// The interface list is fixed at construction; plugged_ starts false, so Open returns nullptr
// until Attach.
SimulatedDevice::SimulatedDevice(const UsbIdentity& usb) : usb_(usb), interfaces_(CompositeInterfaces(usb)) {}

const SimInterface* SimulatedDevice::FindInterface(int number) const {
    for (const auto& i : interfaces_) {
        if (i.number == number) return &i;
    }
    return nullptr;
}

std::unique_ptr<HidDevice> SimulatedDevice::Open(int interfaceNumber) {
    std::lock_guard lock(mutex_);
    // The new handle takes the current generation, so a later Detach makes it dead.
    if (!plugged_ || !FindInterface(interfaceNumber)) return nullptr;
    // Handle numbers start at 1 and are never reused, even after Close.
    const int handle = nextHandle_++;
    HandleState state;
    state.interfaceNumber = interfaceNumber;
    state.generation = generation_;
    handles_.emplace(handle, std::move(state));
    // shared_from_this needs the device to be owned by a shared_ptr already; otherwise it throws
    // std::bad_weak_ptr.
    return std::make_unique<SimHandle>(shared_from_this(), handle);
}

bool SimulatedDevice::Plugged() const {
    std::lock_guard lock(mutex_);
    return plugged_;
}

int SimulatedDevice::OpenHandles() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(handles_.size());
}

bool SimulatedDevice::Attach() {
    std::lock_guard lock(mutex_);
    // generation_ is left alone here, so handles made dead by Detach stay dead after re-plugging.
    if (plugged_) return false;
    plugged_ = true;
    return true;
}

void SimulatedDevice::Detach() {
    {
        std::lock_guard lock(mutex_);
        plugged_ = false;
        ++generation_;  // handles opened before now stay dead, also after a re-plug
        // Reports delivered but not yet read are lost; the notify below wakes blocked reads so
        // they see the dead handle and return -1.
        for (auto& [id, state] : handles_)
            state.queue.clear();
    }
    readable_.notify_all();
}

void SimulatedDevice::Close(int handle) {
    std::lock_guard lock(mutex_);
    handles_.erase(handle);
}

void SimulatedDevice::CancelReads(int handle) {
    {
        std::lock_guard lock(mutex_);
        auto it = handles_.find(handle);
        // An unknown handle is ignored. The flag is never reset, so every later Read on this
        // handle returns -1.
        if (it != handles_.end()) it->second.readsCancelled = true;
    }
    readable_.notify_all();
}

bool SimulatedDevice::HandleAliveLocked(int handle) const {
    auto it = handles_.find(handle);
    // A handle is alive only while the device is plugged, the handle is still open and it was
    // opened in the current generation.
    return plugged_ && it != handles_.end() && it->second.generation == generation_;
}

void SimulatedDevice::DropFrames(int count) {
    std::lock_guard lock(mutex_);
    dropFrames_ = count;
}

void SimulatedDevice::FailWrites(int count) {
    std::lock_guard lock(mutex_);
    failWrites_ = count;
}

void SimulatedDevice::SetBusyReplies(int count) {
    std::lock_guard lock(mutex_);
    // A negative count is clamped to zero, meaning no busy reports.
    busyReplies_ = std::max(count, 0);
}

void SimulatedDevice::SetReplyDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    replyDelay_ = std::max(delay, std::chrono::milliseconds(0));
}

void SimulatedDevice::SetLinkTiming(bool on) {
    std::lock_guard lock(mutex_);
    linkTiming_ = on;
}

void SimulatedDevice::ClearFaults() {
    std::lock_guard lock(mutex_);
    dropFrames_ = 0;
    failWrites_ = 0;
    busyReplies_ = 0;
    replyDelay_ = std::chrono::milliseconds(0);
}

void SimulatedDevice::InjectReport(int interfaceNumber, Report report, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex_);
        // Due at now plus delay, pushed later under link timing; on an unplugged device the report
        // is discarded.
        DeliverLocked(interfaceNumber, std::move(report), InboundSlotLocked(Clock::now() + delay));
    }
    readable_.notify_all();
}

void SimulatedDevice::SendLocked(Report report) {
    // The caller holds mutex_, so woken readers wait for the mutex until the caller releases it.
    DeliverLocked(kProtocolInterface, std::move(report), InboundSlotLocked(Clock::now()));
    readable_.notify_all();
}

std::vector<FrameRecord> SimulatedDevice::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<FrameRecord> SimulatedDevice::Log(int interfaceNumber) const {
    std::lock_guard lock(mutex_);
    std::vector<FrameRecord> out;
    std::copy_if(log_.begin(), log_.end(), std::back_inserter(out),
                 [&](const FrameRecord& r) { return r.interfaceNumber == interfaceNumber; });
    return out;
}

void SimulatedDevice::ClearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

FirmwareLoader SimulatedDevice::Loader() const {
    std::lock_guard lock(mutex_);
    return loader_;
}

SimulatedDevice::Clock::time_point SimulatedDevice::InboundSlotLocked(Clock::time_point earliest) {
    if (!linkTiming_) return earliest;
    // With inboundFree_ at 10 ms and two reports wanted at 5 ms, they become due at 11 ms and 12
    // ms; a report wanted at 20 ms is due at 21 ms.
    const auto at = std::max(earliest, inboundFree_) + kReportTime;
    inboundFree_ = at;
    return at;
}

void SimulatedDevice::DeliverLocked(int interfaceNumber, Report report, Clock::time_point at) {
    if (!plugged_) return;
    for (auto& [id, state] : handles_) {
        // Other interfaces and handles from earlier generations receive nothing.
        if (state.interfaceNumber != interfaceNumber || state.generation != generation_) continue;
        // Keep the queue ordered by arrival time; reports due at the same time keep their order.
        auto pos = std::upper_bound(state.queue.begin(), state.queue.end(), at,
                                    [](Clock::time_point t, const Pending& p) { return t < p.at; });
        state.queue.insert(pos, Pending{at, report});
    }
}

void SimulatedDevice::RespondLocked(const std::uint8_t* request, Clock::time_point sent) {
    // A dropped request never reaches Respond, so the firmware state is unchanged and nothing is
    // queued.
    if (TakeFault(dropFrames_)) return;
    const auto due = sent + replyDelay_;
    for (Report& reply : Respond(request)) {
        // With busyReplies_ at 2 and one reply, three reports are queued, each taking its own
        // inbound slot under link timing.
        for (int i = 0; i < busyReplies_; ++i) {
            Report busy(kReportSize, 0);
            busy[0] = reply[0];
            busy[kRepStatus] = kStatusBusy;
            DeliverLocked(kProtocolInterface, std::move(busy), InboundSlotLocked(due));
        }
        DeliverLocked(kProtocolInterface, std::move(reply), InboundSlotLocked(due));
    }
}

int SimulatedDevice::Write(int handle, const std::uint8_t* data, std::size_t length) {
    Clock::time_point sent;
    bool timed = false;
    {
        std::lock_guard lock(mutex_);
        // A dead handle, null data or an empty write fails without being logged.
        if (!HandleAliveLocked(handle) || data == nullptr || length == 0) return -1;
        const SimInterface* iface = FindInterface(handles_.at(handle).interfaceNumber);
        // At most outputLength bytes plus the report id byte, and the first byte must match the
        // interface's report id; such writes are not logged either.
        if (length > iface->outputLength + 1 || data[0] != iface->reportId) return -1;

        FrameRecord record;
        record.interfaceNumber = iface->number;
        record.time = Clock::now();
        record.bytes.assign(data, data + length);
        // The fault is taken before the record is stored, so failed writes appear in the log too,
        // flagged writeFailed.
        record.writeFailed = TakeFault(failWrites_);
        const bool failed = record.writeFailed;
        if (TraceEnabled()) {
            Trace("sim %04X:%04X MI_%02X <- %s%s", usb_.vendorId, usb_.productId, iface->number,
                  HexBytes(data, std::min<std::size_t>(length, 33)).c_str(), failed ? " (write fails)" : "");
        }
        log_.push_back(std::move(record));
        if (failed) return -1;

        sent = Clock::now();
        timed = linkTiming_;
        if (timed) {
            // Outbound lane: with outboundFree_ at 10 ms and a write at 4 ms, sent becomes 11 ms,
            // and the reply's earliest time counts from there.
            sent = std::max(sent, outboundFree_) + kReportTime;
            outboundFree_ = sent;
        }
        // The device sees the whole output report, zero padded.
        std::vector<std::uint8_t> padded(iface->outputLength + 1, 0);
        std::memcpy(padded.data(), data, length);
        if (iface->role == InterfaceRole::kProtocol) {
            RespondLocked(padded.data(), sent);
        } else if (iface->role == InterfaceRole::kLoader) {
            loader_.HandleFrame(padded.data(), padded.size());
        }
    }
    readable_.notify_all();
    // With link timing the write returns once its report has gone over the wire.
    if (timed) std::this_thread::sleep_until(sent);
    // Returns the caller's length, not the padded size.
    return static_cast<int>(length);
}

int SimulatedDevice::Read(int handle, std::uint8_t* buffer, std::size_t length, int timeoutMs) {
    std::unique_lock lock(mutex_);
    const bool forever = timeoutMs < 0;
    // A negative timeout waits forever (the deadline is then unused); zero polls once.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        // Checked on every pass, because Detach or Close may happen while waiting.
        if (!HandleAliveLocked(handle) || buffer == nullptr) return -1;
        if (handles_.at(handle).readsCancelled) return -1;
        auto& queue = handles_.at(handle).queue;
        const auto now = Clock::now();
        if (!queue.empty() && queue.front().at <= now) {
            const Report report = std::move(queue.front().report);
            queue.pop_front();
            // A report longer than the buffer is cut short and the rest is discarded.
            const std::size_t n = std::min(length, report.size());
            std::copy_n(report.begin(), n, buffer);
            return static_cast<int>(n);
        }
        // A timeout returns 0, and a 0 ms timeout with nothing due returns at once.
        if (!forever && now >= deadline) return 0;
        // Wake for the deadline, for the next report coming due, or when something is delivered.
        if (!queue.empty() && (forever || queue.front().at < deadline)) {
            const Clock::time_point due = queue.front().at;  // the queue may change while we wait
            readable_.wait_until(lock, due);
        } else if (forever) {
            readable_.wait(lock);
        } else {
            readable_.wait_until(lock, deadline);
        }
    }
}

}  // namespace vellomir::sim
