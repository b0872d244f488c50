// The cancellable report reader over a descriptor that keeps report boundaries, as a hidraw node does
// (a sequenced-packet socket pair: what one end writes, the other reads as one report).

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <thread>

#include "hid/HidrawReader.h"

namespace vellomir {
namespace {

// Each test gets a fresh socket pair. The reader owns one end and device_ plays the hidraw node,
// so each write on device_ reaches the reader as one report.
class HidrawReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        int ends[2];
        // SOCK_SEQPACKET keeps message boundaries, which the short-buffer check relies on.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends), 0);
        device_ = ends[1];
        // Adopt takes ends[0], so the fixture closes only device_.
        reader_ = HidrawReader::Adopt(ends[0]);
        ASSERT_TRUE(reader_);
    }
    void TearDown() override {
        // Unplug may already have closed device_ and set it to -1, and this guard stops a second
        // close.
        if (device_ >= 0) ::close(device_);
    }
    void Send(std::initializer_list<std::uint8_t> bytes) {
        const std::vector<std::uint8_t> report(bytes);
        ASSERT_EQ(::write(device_, report.data(), report.size()), static_cast<ssize_t>(report.size()));
    }
    // Closing the peer end is how a removed device looks to the reader: its end hangs up.
    void Unplug() {
        ::close(device_);
        device_ = -1;
    }

    int device_ = -1;
    std::unique_ptr<HidrawReader> reader_;
};

TEST_F(HidrawReaderTest, ReadsOneReportPerCallAndTimesOutWhenNoneIsThere) {
    std::array<std::uint8_t, 8> buffer{};
    // Timeout 0 checks once and timeout 5 waits five milliseconds; both return 0 when no report is
    // there, while -1 waits with no limit.
    EXPECT_EQ(reader_->Read(buffer.data(), buffer.size(), 0), 0);
    EXPECT_EQ(reader_->Read(buffer.data(), buffer.size(), 5), 0);

    Send({0xC2, 0x01, 0x02});
    Send({0x10, 0x20, 0x30, 0x40, 0x50});
    ASSERT_EQ(reader_->Read(buffer.data(), buffer.size(), -1), 3);
    EXPECT_EQ(buffer[0], 0xC2);
    EXPECT_EQ(buffer[2], 0x02);
    ASSERT_EQ(reader_->Read(buffer.data(), 2, 0), 2) << "a short buffer takes the start of the report";
    EXPECT_EQ(buffer[0], 0x10);
    EXPECT_EQ(buffer[1], 0x20);
    EXPECT_EQ(reader_->Read(buffer.data(), buffer.size(), 0), 0) << "and the rest of it is gone";
    // A null buffer is refused with -1.
    EXPECT_EQ(reader_->Read(nullptr, buffer.size(), 0), -1);
}

TEST_F(HidrawReaderTest, CancelEndsAReadWaitingForEverAndEveryLaterRead) {
    int waited = 0;
    std::thread reader([&] {
        std::array<std::uint8_t, 8> buffer{};
        waited = reader_->Read(buffer.data(), buffer.size(), -1);
    });
    // Cancel may run before or after the thread enters Read. Both orders give -1, because a cancel
    // holds for every later read.
    reader_->Cancel();
    reader.join();
    EXPECT_EQ(waited, -1);

    Send({0x01});
    std::array<std::uint8_t, 8> buffer{};
    EXPECT_EQ(reader_->Read(buffer.data(), buffer.size(), -1), -1) << "a report waiting changes nothing";
    reader_->Cancel();  // twice is harmless
    EXPECT_EQ(reader_->Read(buffer.data(), buffer.size(), 0), -1);
}

TEST_F(HidrawReaderTest, ARemovedDeviceEndsAReadWaitingForEver) {
    int waited = 0;
    std::thread reader([&] {
        std::array<std::uint8_t, 8> buffer{};
        waited = reader_->Read(buffer.data(), buffer.size(), -1);
    });
    Unplug();
    reader.join();
    EXPECT_EQ(waited, -1);
}

TEST(HidrawReaderOpenTest, AMissingNodeCannotBeOpened) {
    // errno is cleared first so that ENOENT can only come from Open's failed attempt.
    errno = 0;
    EXPECT_EQ(HidrawReader::Open("/dev/hidraw-vellomir-missing"), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace vellomir
