// The queue between an interface's reader and the readers of its reports: order, the device reports a
// reply reader passes on to the notification poll, the interface's own read rules, the bell.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "hid/Frame.h"
#include "hid/InputReports.h"

namespace vellomir {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Push(InputReports& reports, const Bytes& report) {
    reports.Push(report.data(), report.size());
}

// What one read delivered: the bytes, or empty with the result code for 0 and -1.
struct Got {
    int result = 0;
    Bytes bytes;
    bool operator==(const Got&) const = default;
};

Got Take(InputReports& reports, std::size_t length = 64) {
    Bytes buffer(length, 0);
    const int n = reports.Take(buffer.data(), buffer.size(), 0);
    buffer.resize(static_cast<std::size_t>(std::max(n, 0)));
    return {n, buffer};
}

Got TakeNotification(InputReports& reports) {
    Bytes buffer(64, 0);
    const int n = reports.TakeNotification(buffer.data(), buffer.size(), 0);
    buffer.resize(static_cast<std::size_t>(std::max(n, 0)));
    return {n, buffer};
}

Got Report(const Bytes& bytes) {
    return {static_cast<int>(bytes.size()), bytes};
}

const Bytes kBusy = {0x12, 0x01, 0x00};
const Bytes kReply = {0x12, 0x00, 0x07};
const Bytes kDpi = {kDpiReport, 0x13};
const Bytes kOffline = {kLinkReport, 0x00, 0x00, 0x00};  // status byte 0: taken for a reply

TEST(InputReportsTest, DeviceReportsAReplyReaderPassesReachTheNotificationReaderAfterwards) {
    InputReports reports;
    for (const Bytes& report : {kBusy, kDpi, kReply, kOffline, kReply})
        Push(reports, report);

    // The transaction's reads see everything in arrival order, as a plain read would.
    EXPECT_EQ(Take(reports), Report(kBusy));
    EXPECT_EQ(Take(reports), Report(kDpi));
    EXPECT_EQ(Take(reports), Report(kReply));
    EXPECT_EQ(Take(reports), Report(kOffline));

    // The poll then gets the two device reports the transaction read, once each and in order, then
    // what nobody has read yet.
    EXPECT_TRUE(reports.NotificationWaiting());
    EXPECT_EQ(TakeNotification(reports), Report(kDpi));
    EXPECT_EQ(TakeNotification(reports), Report(kOffline));
    EXPECT_EQ(TakeNotification(reports), Report(kReply));
    EXPECT_FALSE(reports.NotificationWaiting());
    EXPECT_EQ(TakeNotification(reports), Got{});
    EXPECT_EQ(Take(reports), Got{}) << "a report the poll took is gone for every reader";

    // A device report the poll takes itself is not kept again.
    Push(reports, kDpi);
    EXPECT_EQ(TakeNotification(reports), Report(kDpi));
    EXPECT_FALSE(reports.NotificationWaiting());
}

TEST(InputReportsTest, ReadsFollowTheInterfacesRules) {
    InputReports reports;
    Bytes full(64, 0x11);
    full[0] = kDpiReport;
    Push(reports, full);
    Push(reports, {});  // nothing arrived: not a report
    EXPECT_EQ(Take(reports, 3), Report({kDpiReport, 0x11, 0x11})) << "at most the buffer's length";
    EXPECT_EQ(TakeNotification(reports), Report(full)) << "the kept report is whole";
    EXPECT_EQ(Take(reports), Got{});

    Bytes buffer(8, 0);
    EXPECT_EQ(reports.Take(nullptr, 8, 0), -1);
    EXPECT_EQ(reports.Take(buffer.data(), 0, 0), -1);

    // Nobody reads: the queue holds kCapacity reports, later ones are dropped.
    for (std::size_t i = 0; i < InputReports::kCapacity + 5; ++i)
        Push(reports, {0x12, 0x01, static_cast<std::uint8_t>(i)});
    for (std::size_t i = 0; i < InputReports::kCapacity; ++i)
        EXPECT_EQ(Take(reports).bytes.at(2), i);
    EXPECT_EQ(Take(reports), Got{});
}

TEST(InputReportsTest, AFailedInterfaceAnswersMinusOneWhateverWasQueued) {
    InputReports reports;
    Push(reports, kDpi);
    EXPECT_EQ(Take(reports), Report(kDpi));
    Push(reports, kReply);
    reports.Fail();
    EXPECT_EQ(Take(reports).result, -1);
    EXPECT_EQ(TakeNotification(reports).result, -1);
    EXPECT_FALSE(reports.NotificationWaiting());
    Push(reports, kReply);
    EXPECT_EQ(Take(reports).result, -1);
}

TEST(InputReportsTest, WaitingReadersWakeForAReportOrAFailure) {
    InputReports reports;
    Got taken;
    std::thread reader([&] {
        Bytes buffer(64, 0);
        taken.result = reports.Take(buffer.data(), buffer.size(), -1);
        buffer.resize(static_cast<std::size_t>(std::max(taken.result, 0)));
        taken.bytes = buffer;
    });
    Push(reports, kReply);
    reader.join();
    EXPECT_EQ(taken, Report(kReply));

    int notification = 0;
    std::thread poll([&] {
        Bytes buffer(64, 0);
        notification = reports.TakeNotification(buffer.data(), buffer.size(), -1);
    });
    reports.Fail();
    poll.join();
    EXPECT_EQ(notification, -1);
}

TEST(InputReportsTest, TheBellRingsForEveryReportWhileItIsWatchedAndUntilItIsCutOff) {
    std::atomic<int> rings{0};
    auto bell = std::make_shared<ReportBell>([&] { ++rings; });
    InputReports reports;

    Push(reports, kDpi);
    EXPECT_EQ(rings, 0) << "nobody listens yet";
    reports.Watch(bell);
    Push(reports, kDpi);
    Push(reports, kReply);
    EXPECT_EQ(rings, 2);
    reports.Watch(nullptr);
    Push(reports, kDpi);
    EXPECT_EQ(rings, 2);

    reports.Watch(bell);
    bell->Disconnect();
    Push(reports, kDpi);
    EXPECT_EQ(rings, 2) << "a cut-off bell rings nobody";
}

}  // namespace
}  // namespace vellomir
