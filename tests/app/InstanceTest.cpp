// The single instance's parts on their own: names in the runtime folder, the lock, and the request
// exchange over the local socket between a running instance and a later start.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <future>
#include <vector>

#include "EventWait.h"
#include "TempDir.h"
#include "XdgScope.h"
#include "app/InstanceClient.h"
#include "app/InstanceLock.h"
#include "app/InstancePaths.h"
#include "app/InstanceRequest.h"
#include "app/InstanceServer.h"
#include "app/InstanceSocket.h"
#include "common/Text.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(InstancePathsTest, NamedByTheDeviceNameMadeSafe) {
    const fs::path folder = "/run/user/1000";
    EXPECT_EQ(InstanceLockPath(folder, "Vellomir"), "/run/user/1000/Vellomir.lock");
    EXPECT_EQ(InstanceSocketPath(folder, "Vellomir"), "/run/user/1000/Vellomir.socket");
    EXPECT_EQ(InstanceSocketPath(folder, "a/b"), "/run/user/1000/a_b.socket");
    EXPECT_EQ(InstanceSocketPath(folder, ""), "/run/user/1000/Vellomir.socket");
}

TEST(InstancePathsTest, LongNamesFitASocketAddressAndStayApart) {
    const fs::path folder = "/tmp/some-runtime-folder";
    // 200 characters of three bytes each; two names that differ only at their end.
    std::string longName;
    for (int i = 0; i < 200; ++i)
        longName += "名";
    const std::string other = longName + "x";
    const fs::path a = InstanceSocketPath(folder, longName);
    const fs::path b = InstanceSocketPath(folder, other);
    EXPECT_LT(a.string().size(), sizeof(sockaddr_un{}.sun_path));
    EXPECT_LT(b.string().size(), sizeof(sockaddr_un{}.sun_path));
    EXPECT_NE(a, b);
    EXPECT_TRUE(IsValidUtf8(a.string())) << "cut inside a character";
    EXPECT_EQ(InstanceLockPath(folder, longName).stem(), a.stem());
}

TEST(InstanceLockTest, OneHolderAtATimeAndFreedWithIt) {
    test::TempDir dir;
    const fs::path file = dir.path() / "Vellomir.lock";
    {
        InstanceLock first(file);
        EXPECT_EQ(first.state(), InstanceLock::State::kOwned);
        InstanceLock second(file);
        EXPECT_EQ(second.state(), InstanceLock::State::kHeldElsewhere);
    }
    InstanceLock again(file);
    EXPECT_EQ(again.state(), InstanceLock::State::kOwned);
}

TEST(InstanceLockTest, UnopenableFileLetsTheProgramGoOn) {
    InstanceLock lock("/nonexistent-folder/Vellomir.lock");
    EXPECT_EQ(lock.state(), InstanceLock::State::kUnavailable);
}

TEST(InstanceLockTest, SymbolicLinkInPlaceOfTheFileIsNotFollowed) {
    test::TempDir dir;
    const fs::path target = dir.path() / "target";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, dir.path() / "Vellomir.lock");
    InstanceLock lock(dir.path() / "Vellomir.lock");
    EXPECT_EQ(lock.state(), InstanceLock::State::kUnavailable);
}

// Without XDG_RUNTIME_DIR the window and vellomir-cli meet in the same folder in the temporary folder,
// which only the user may enter; a link in its place is refused.
TEST(InstancePathsTest, RuntimeFolderWithoutXdgIsPrivateToTheUser) {
    test::TempDir dir;
    test::EnvVar runtime("XDG_RUNTIME_DIR", "");
    test::EnvVar temp("TMPDIR", dir.path().string());
    const fs::path folder = InstanceRuntimeFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.parent_path(), dir.path());
    EXPECT_EQ(folder.filename().string().rfind("runtime-", 0), 0u) << folder;
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(InstanceRuntimeFolder(), folder);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    fs::remove(folder);
    fs::create_directory(dir.path() / "elsewhere");
    fs::create_directory_symlink(dir.path() / "elsewhere", folder);
    EXPECT_TRUE(InstanceRuntimeFolder().empty());
}

TEST(InstanceRequestTest, LinesBothWays) {
    EXPECT_EQ(ParseInstanceRequest("show"), InstanceRequest::kShow);
    EXPECT_EQ(ParseInstanceRequest("quit"), InstanceRequest::kQuit);
    EXPECT_EQ(ParseInstanceRequest("quit\r"), InstanceRequest::kQuit);
    EXPECT_EQ(ParseInstanceRequest("reload"), InstanceRequest::kReload);
    for (const char* other : {"", "Quit", "quit now", "show\n", "610", "reload all"}) {
        EXPECT_FALSE(ParseInstanceRequest(other).has_value()) << other;
    }
    for (InstanceRequest request :
         {InstanceRequest::kShow, InstanceRequest::kQuit, InstanceRequest::kReload}) {
        std::string_view line = InstanceRequestLine(request);
        ASSERT_EQ(line.back(), '\n');
        line.remove_suffix(1);
        EXPECT_EQ(ParseInstanceRequest(line), request);
    }
}

// A running instance's server on the test's event loop, and later starts on other threads.
class InstanceExchangeTest : public testing::Test {
protected:
    InstanceExchangeTest()
        : socket_(dir_.path() / "Vellomir.socket"),
          server_(socket_, [this](InstanceRequest request) { handled_.push_back(request); }) {}

    // Runs the event loop until the client thread has its reply.
    InstanceReply Ask(InstanceRequest request, std::chrono::milliseconds patience = 5000ms) {
        auto reply =
            std::async(std::launch::async, [&] { return SendInstanceRequest(socket_, request, patience); });
        EXPECT_TRUE(
            test::ProcessEventsUntil([&] { return reply.wait_for(0ms) == std::future_status::ready; }));
        // The request runs after its answer went out: let that turn of the loop happen.
        QCoreApplication::processEvents();
        return reply.get();
    }

    // Sends raw bytes as some other program might, keeps its end open, and returns everything the
    // instance wrote before it closed the connection (nothing when it never closed).
    std::optional<std::string> Exchange(const std::string& bytes) {
        auto reply = std::async(std::launch::async, [&]() -> std::optional<std::string> {
            const std::optional<sockaddr_un> address = LocalSocketAddress(socket_);
            UniqueFd fd = NewLocalSocket(false);
            if (!address || !fd.valid() ||
                ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
                ::send(fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) !=
                    static_cast<ssize_t>(bytes.size()))
                return std::nullopt;
            std::string received;
            char buffer[256];
            for (;;) {
                if (!WaitForFd(fd.get(), POLLIN, 10000ms)) return std::nullopt;
                const ssize_t n = ::recv(fd.get(), buffer, sizeof buffer, 0);
                if (n <= 0) return received;
                received.append(buffer, static_cast<std::size_t>(n));
            }
        });
        EXPECT_TRUE(
            test::ProcessEventsUntil([&] { return reply.wait_for(0ms) == std::future_status::ready; }));
        QCoreApplication::processEvents();
        return reply.get();
    }

    test::TempDir dir_;
    fs::path socket_;
    std::vector<InstanceRequest> handled_;
    InstanceServer server_;
};

TEST_F(InstanceExchangeTest, RequestsAreAnsweredThenHandledInOrder) {
    ASSERT_TRUE(server_.Listen());
    EXPECT_EQ(Ask(InstanceRequest::kShow), InstanceReply::kDone);
    EXPECT_EQ(Ask(InstanceRequest::kQuit), InstanceReply::kDone);
    EXPECT_EQ(handled_, (std::vector<InstanceRequest>{InstanceRequest::kShow, InstanceRequest::kQuit}));
}

// vellomir-cli's notice after a change: sent without waiting for the answer, and nothing at all when
// no instance listens (none runs, or a crashed one left its socket file).
TEST_F(InstanceExchangeTest, PostedRequestReachesTheInstanceAndNeedsNoListener) {
    EXPECT_FALSE(PostInstanceRequest(socket_, InstanceRequest::kReload));
    std::ofstream(socket_) << "stale";
    EXPECT_FALSE(PostInstanceRequest(socket_, InstanceRequest::kReload));

    ASSERT_TRUE(server_.Listen());
    // Posted from this thread, which also runs the instance's event loop: it must not wait for it.
    EXPECT_TRUE(PostInstanceRequest(socket_, InstanceRequest::kReload));
    EXPECT_TRUE(test::ProcessEventsUntil([&] { return !handled_.empty(); }));
    EXPECT_EQ(handled_, std::vector<InstanceRequest>{InstanceRequest::kReload});
}

TEST_F(InstanceExchangeTest, SocketLeftBehindByACrashedInstanceIsTakenOver) {
    std::ofstream(socket_) << "stale";
    ASSERT_TRUE(server_.Listen());
    EXPECT_EQ(Ask(InstanceRequest::kShow), InstanceReply::kDone);
    EXPECT_EQ(handled_.size(), 1u);
}

TEST_F(InstanceExchangeTest, LaterStartWaitsForAnInstanceThatIsNotListeningYet) {
    // The running instance starts listening only after the later start has begun trying.
    QTimer::singleShot(100, [this] { ASSERT_TRUE(server_.Listen()); });
    EXPECT_EQ(Ask(InstanceRequest::kShow), InstanceReply::kDone);
    EXPECT_EQ(handled_.size(), 1u);
}

TEST_F(InstanceExchangeTest, OtherTextIsAnsweredAsUnknownAndOverlongLinesAreDropped) {
    ASSERT_TRUE(server_.Listen());
    const std::string longest(kInstanceMaxLine, 'x');
    const struct {
        std::string sent;
        std::string answer;  // empty: closed without an answer
    } cases[] = {
        {"hello\n", std::string(kInstanceAnswerUnknown)},
        {"\n", std::string(kInstanceAnswerUnknown)},
        {"quit now\n", std::string(kInstanceAnswerUnknown)},
        {longest + "\n", std::string(kInstanceAnswerUnknown)},
        {longest + "x\n", ""},
        {std::string(300, 'q'), ""},  // no line break at all: the instance does not wait for one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Exchange(c.sent), c.answer) << c.sent;
    }
    EXPECT_TRUE(handled_.empty());
    // The instance still serves the next start.
    EXPECT_EQ(Exchange("show\n"), std::string(kInstanceAnswerDone));
    EXPECT_EQ(handled_, std::vector<InstanceRequest>{InstanceRequest::kShow});
}

TEST_F(InstanceExchangeTest, SocketIsPrivateToTheUserAndRemovedWithTheServer) {
    const fs::path path = dir_.path() / "Other.socket";
    {
        InstanceServer server(path, [](InstanceRequest) {});
        ASSERT_TRUE(server.Listen());
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    EXPECT_EQ(SendInstanceRequest(path, InstanceRequest::kShow, 0ms), InstanceReply::kNoAnswer);
}

TEST_F(InstanceExchangeTest, NobodyListeningGivesNoAnswer) {
    EXPECT_EQ(Ask(InstanceRequest::kQuit, 50ms), InstanceReply::kNoAnswer);
    EXPECT_TRUE(handled_.empty());
}

}  // namespace
}  // namespace vellomir
