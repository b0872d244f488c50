// The simulated backend as the device layer sees it: enumeration of composite devices, paths,
// opening, and hot-plug events on plug and unplug.

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "SimTestFrames.h"
#include "sim/SimulatePresets.h"

namespace vellomir::sim::test {
namespace {

// Collects hot-plug events delivered on the backend's thread.
class EventSink {
public:
    // Returns a callback that captures this sink by pointer and runs on the backend's thread; it
    // appends under the mutex and wakes every waiter, so WaitFor sees each event in the order the
    // backend delivered it.
    HidBackend::HotplugListener Listener() {
        return [this](const HotplugEvent& e) {
            std::lock_guard lock(mutex_);
            events_.push_back(e);
            arrived_.notify_all();
        };
    }
    // Waits up to five seconds for at least count events, then hands back everything collected so
    // far, which may be more than count, and empties the buffer; with count 0 the predicate holds
    // at once, so it returns only what has already arrived.
    std::vector<HotplugEvent> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::seconds(5), [&] { return events_.size() >= count; });
        auto out = std::move(events_);
        // A moved-from vector has a valid but unspecified state, so the clear guarantees the next
        // WaitFor starts from an empty buffer.
        events_.clear();
        return out;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<HotplugEvent> events_;
};

// Builds a fresh composite device from a named preset; each call yields a distinct device even for
// the same name.
std::shared_ptr<SimulatedDevice> Make(const char* preset) {
    return CreateDevice(*FindPreset(preset));
}

TEST(SimulatedBackendTest, EnumeratesEveryInterfaceOfEveryDevice) {
    SimulatedHidBackend backend;
    // A new backend has no devices, so enumeration starts empty.
    EXPECT_TRUE(backend.Enumerate().empty());
    auto arc = Make("arc");
    auto receiver = Make("drift-receiver");
    ASSERT_TRUE(backend.Plug(arc));
    ASSERT_TRUE(backend.Plug(receiver));
    // A device that is already plugged is refused rather than listed twice.
    EXPECT_FALSE(backend.Plug(arc)) << "already plugged";

    const auto list = backend.Enumerate();
    // Two devices with four interfaces each give eight entries: the arc's four, then the
    // receiver's four, each in interface order, which is the order the table below expects.
    ASSERT_EQ(list.size(), 8u);
    struct Expected {
        std::uint16_t pid, release;
        int interfaceNumber;
        std::uint16_t page, usage;
        const char* pathPart;
    } expected[] = {
        {0x0001, 0x0103, 0, 0x0001, 0x0002, "VID_1209&PID_0001&MI_00"},
        {0x0001, 0x0103, 1, 0x0001, 0x0006, "VID_1209&PID_0001&MI_01"},
        {0x0001, 0x0103, 2, 0xFF01, 0x0010, "VID_1209&PID_0001&MI_02"},
        {0x0001, 0x0103, 3, 0xFFEF, 0x0000, "VID_1209&PID_0001&MI_03"},
        {0x0003, 0x0105, 0, 0x0001, 0x0002, "VID_1209&PID_0003&MI_00"},
        {0x0003, 0x0105, 1, 0x0001, 0x0006, "VID_1209&PID_0003&MI_01"},
        {0x0003, 0x0105, 2, 0xFF01, 0x0010, "VID_1209&PID_0003&MI_02"},
        {0x0003, 0x0105, 3, 0xFFEF, 0x0000, "VID_1209&PID_0003&MI_03"},
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(list[i].vendorId, 0x1209);
        EXPECT_EQ(list[i].productId, e.pid);
        EXPECT_EQ(list[i].releaseNumber, e.release);
        EXPECT_EQ(list[i].interfaceNumber, e.interfaceNumber);
        EXPECT_EQ(list[i].usagePage, e.page);
        EXPECT_EQ(list[i].usage, e.usage);
        EXPECT_NE(list[i].path.find(e.pathPart), std::string::npos) << list[i].path;
    }

    // Two identical mice are told apart by their paths; every path opens its own interface.
    auto secondArc = Make("arc");
    ASSERT_TRUE(backend.Plug(secondArc));
    // Both arcs share vendor, product and interface number, so something else in the path must
    // differ; otherwise OpenPath could not tell them apart.
    EXPECT_NE(backend.PathOf(*arc, 2), backend.PathOf(*secondArc, 2));
    for (const auto& info : backend.Enumerate())
        EXPECT_TRUE(backend.OpenPath(info.path)) << info.path;
    // A path that has the right shape but belongs to no plugged device does not open.
    EXPECT_FALSE(backend.OpenPath("sim/99/VID_1209&PID_0001&MI_02"));

    // The path is taken before unplugging; afterwards the same string no longer opens, and the
    // remaining second arc and receiver still list 4 + 4 = 8 entries.
    const std::string path = backend.PathOf(*arc, 2);
    ASSERT_TRUE(backend.Unplug(arc));
    EXPECT_FALSE(backend.OpenPath(path));
    EXPECT_EQ(backend.Enumerate().size(), 8u);

    // With lower-case paths switched on, PathOf yields the lower-case form and OpenPath still
    // accepts it.
    backend.SetLowerCasePaths(true);
    EXPECT_NE(backend.PathOf(*receiver, 2).find("vid_1209&pid_0003&mi_02"), std::string::npos);
    EXPECT_TRUE(backend.OpenPath(backend.PathOf(*receiver, 2)));
}

TEST(SimulatedBackendTest, PlugAndUnplugRaiseOneEventPerInterface) {
    SimulatedHidBackend backend;
    EventSink sink;
    auto early = Make("apex8k");
    // A device plugged before StartHotplug raises no arrival, but unplugging it later still raises
    // four removals.
    backend.Plug(early);  // before StartHotplug: found by enumeration, no event
    ASSERT_TRUE(backend.StartHotplug(sink.Listener()));
    // A second start while hot-plug is already running is refused.
    EXPECT_FALSE(backend.StartHotplug(sink.Listener()));

    auto arc = Make("arc");
    backend.Plug(arc);
    // One arrival per interface, in interface order, each carrying the path PathOf gives for that
    // interface and the usage page of that interface.
    auto arrivals = sink.WaitFor(4);
    ASSERT_EQ(arrivals.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const auto& e = arrivals[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.kind, HotplugEvent::kArrival);
        EXPECT_EQ(e.path, backend.PathOf(*arc, i));
        EXPECT_TRUE(e.usageKnown);
        EXPECT_EQ(e.usagePage, arc->Interfaces()[static_cast<std::size_t>(i)].usagePage);
    }
    EXPECT_EQ(arrivals[2].usagePage, 0xFF01);
    EXPECT_EQ(arrivals[2].usage, 0x0010);

    const std::string protocolPath = backend.PathOf(*arc, 2);
    backend.Unplug(arc);
    auto removals = sink.WaitFor(4);
    ASSERT_EQ(removals.size(), 4u);
    EXPECT_EQ(removals[2].kind, HotplugEvent::kRemoval);
    EXPECT_EQ(removals[2].path, protocolPath);
    // Removals carry the path but no usage, so usageKnown is false, unlike arrivals.
    EXPECT_FALSE(removals[2].usageKnown);

    backend.StopHotplug();
    backend.Plug(arc);
    // WaitFor(0) returns at once, so this checks only the events delivered by this point after
    // StopHotplug.
    EXPECT_TRUE(sink.WaitFor(0).empty()) << "no events after StopHotplug";
    // Hot-plug can be restarted after a stop with a new listener.
    ASSERT_TRUE(backend.StartHotplug(sink.Listener())) << "can start again";
    backend.Unplug(early);
    EXPECT_EQ(sink.WaitFor(4).size(), 4u);
}

// The handle outlives the backend that opened it; once the backend is destroyed, writes through it
// fail and the device can be plugged into another backend.
TEST(SimulatedBackendTest, DestroyingTheBackendUnplugsItsDevices) {
    auto arc = Make("arc");
    std::unique_ptr<HidDevice> handle;
    {
        SimulatedHidBackend backend;
        backend.Plug(arc);
        handle = backend.OpenPath(backend.PathOf(*arc, 2));
        ASSERT_TRUE(handle);
    }
    const Bytes query = Query(0x10);
    EXPECT_EQ(handle->Write(query.data(), 33), -1);
    SimulatedHidBackend other;
    EXPECT_TRUE(other.Plug(arc)) << "free to be plugged elsewhere";
}

TEST(SimulatedBackendTest, CancellingReadsEndsTheWaitingReadOfThatHandleOnly) {
    auto arc = Make("arc");
    SimulatedHidBackend backend;
    backend.Plug(arc);
    // Two handles to the same protocol interface, so the effect of cancelling one can be compared
    // with the other.
    auto cancelled = backend.OpenPath(backend.PathOf(*arc, kProtocolInterface));
    auto other = backend.OpenPath(backend.PathOf(*arc, kProtocolInterface));
    ASSERT_TRUE(cancelled && other);

    int waited = 0;
    std::thread reader([&] {
        std::uint8_t buffer[65] = {};
        waited = cancelled->ReadTimeout(buffer, sizeof buffer, -1);
    });
    // CancelReads may run before the reader has begun waiting; the test still expects -1, because
    // cancellation is sticky, as the zero-timeout read below shows.
    cancelled->CancelReads();
    reader.join();
    EXPECT_EQ(waited, -1) << "a read waiting for ever ends";

    std::uint8_t buffer[65] = {};
    EXPECT_EQ(cancelled->ReadTimeout(buffer, sizeof buffer, 0), -1) << "and so does every later one";
    const Bytes query = Query(0x10);
    // Cancelling affects reads only: the 33-byte query still reaches the mouse and is logged, and
    // its 64-byte reply, beginning with the echoed command 0x10, is read through the other handle.
    EXPECT_EQ(cancelled->Write(query.data(), 33), 33) << "writes still reach the mouse";
    EXPECT_EQ(arc->Log(kProtocolInterface).size(), 1u);
    ASSERT_EQ(other->ReadTimeout(buffer, sizeof buffer, 1000), 64) << "the other handle still reads";
    EXPECT_EQ(buffer[0], 0x10);
}

}  // namespace
}  // namespace vellomir::sim::test
