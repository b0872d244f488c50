// The mouse's own reports arriving while transactions wait for their replies: each reaches the
// notification poll once, in the order it was sent, after the transaction; each transaction still gets
// its own reply.

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "ProtocolRig.h"
#include "WaitUntil.h"
#include "device/CurrentTransaction.h"
#include "protocol/Notifications.h"

namespace vellomir::test {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kReportRateQuery = 0x12;
constexpr std::size_t kTagOffset = 5;  // a byte the poll does not look at, numbering the reports

sim::Report DpiReport(int tag) {
    sim::Report report(sim::kReportSize, 0);
    report[0] = kDpiReport;
    report[1] = 0x13;
    report[kTagOffset] = static_cast<std::uint8_t>(tag);
    return report;
}

class NotificationsDuringTransactionsTest : public ProtocolTest {
protected:
    // What the poll takes from the current device while something waits there, without waiting.
    std::vector<int> DrainNotifications() {
        std::vector<int> tags;
        while (ListenForNotifications(bell_)) {
            Frame report{};
            ReadNotification(report);
            if (report[0] == kDpiReport) tags.push_back(report[kTagOffset]);
        }
        return tags;
    }

    std::shared_ptr<ReportBell> bell_ = std::make_shared<ReportBell>([] {});
};

TEST_F(NotificationsDuringTransactionsTest, AReportThatArrivesBeforeTheReplyReachesThePollAfterwards) {
    auto mouse = PlugMouse({});
    Rescan();
    mouse->SetReplyDelay(20ms);
    mouse->InjectReport(sim::kProtocolInterface, DpiReport(7), 5ms);  // due while the reply is awaited

    Frame query = QueryFrame(kReportRateQuery);
    ASSERT_TRUE(Transact(query, kShortRequest));
    EXPECT_EQ(query[0], kReportRateQuery) << "the reply, not the report";
    EXPECT_EQ(DrainNotifications(), std::vector<int>{7});
    EXPECT_TRUE(DrainNotifications().empty()) << "delivered once";
}

TEST_F(NotificationsDuringTransactionsTest, ABurstInterleavedWithTransactionsLosesAndRepeatsNothing) {
    auto mouse = PlugMouse({});
    Rescan();
    mouse->SetBusyReplies(2);
    mouse->SetReplyDelay(7ms);
    constexpr int kReports = 60;
    for (int tag = 0; tag < kReports; ++tag) {
        mouse->InjectReport(sim::kProtocolInterface, DpiReport(tag), std::chrono::milliseconds(2 * tag));
    }

    std::vector<int> tags;
    const auto end = std::chrono::steady_clock::now() + test::kWaitLimit;
    while (tags.size() < kReports && std::chrono::steady_clock::now() < end) {
        // A job of two transactions, then the poll, as the worker runs them.
        for (int i = 0; i < 2; ++i) {
            Frame query = QueryFrame(kReportRateQuery);
            ASSERT_TRUE(Transact(query, kShortRequest));
            ASSERT_EQ(query[0], kReportRateQuery);
        }
        const std::vector<int> polled = DrainNotifications();
        tags.insert(tags.end(), polled.begin(), polled.end());
    }
    std::vector<int> expected(kReports);
    for (int tag = 0; tag < kReports; ++tag)
        expected[static_cast<std::size_t>(tag)] = tag;
    EXPECT_EQ(tags, expected);
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(DrainNotifications().empty());
}

}  // namespace
}  // namespace vellomir::test
