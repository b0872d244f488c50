/*
 * Tests the HTTP client against a local test server: text fetches, file downloads with their
 * progress steps, failures to load libcurl, cancelling from another thread, and files that cannot
 * be written. Each test uses the fixture's temporary folder, one HttpTransfer and a sink that
 * records every percent posted, so a whole progress sequence can be compared at once. Downloads
 * are checked to leave the earlier file in place when nothing was fetched, and to leave no other
 * files behind.
 */
#include "update/HttpTransfer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "LocalHttpServer.h"
#include "WaitUntil.h"
#include "common/FileIo.h"
#include "update/CurlLibrary.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class HttpTransferTest : public test::WithLocalServer {
protected:
    // Gives bytes that are not all alike and do not repeat every 256 positions, so a shifted or
    // truncated copy fails the comparison: i=0 gives 0, i=1 gives 131, and i=2 gives 262 & 0xFF =
    // 6.
    static std::string Pattern(std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
        return bytes;
    }
    // Names in the folder besides `except`: a transfer must leave no temporary files behind.
    static std::vector<std::string> OtherFiles(const fs::path& folder, const std::string& except) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename() != except) names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // The fixture's fresh folder for each test, with the client and the list of posted percents
    // below it.
    test::TempDir folder_;
    HttpTransfer http_;
    std::vector<int> posted_;
    // Records every percent in the order it was posted, so tests compare the full sequence with
    // ElementsAre.
    ProgressSink sink_ = [this](int percent) { posted_.push_back(percent); };
};

TEST_F(HttpTransferTest, FetchTextReturnsTheBodyAndSendsTheClientHeaders) {
    server_->Put("version", "1.2.4");
    std::string text;
    EXPECT_EQ(http_.FetchText(server_->Url("/version"), text), kTransferDone);
    EXPECT_EQ(text, "1.2.4");

    // The echo path sends the request headers back as text, one per line ending in '\n', so each
    // header can be looked up as a substring.
    ASSERT_EQ(http_.FetchText(server_->Url("/echo-headers"), text), kTransferDone);
    EXPECT_NE(text.find("User-Agent: IIC2.0/PC 5.5.0000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Accept: */*\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Pragma: no-cache\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Cache-Control: no-cache\n"), std::string::npos) << text;
}

TEST_F(HttpTransferTest, FetchTextTakesAnErrorPageAsTheAnswer) {
    std::string text;
    // A 404 answer still counts as done; the error page becomes the text and is not treated as a
    // failure.
    EXPECT_EQ(http_.FetchText(server_->Url("/missing"), text), kTransferDone);
    EXPECT_NE(text.find("404"), std::string::npos);
}

TEST_F(HttpTransferTest, FetchTextRefusesAnAnswerTooLongForAVersion) {
    // One byte over kMaxTextAnswerBytes fails the fetch, and the text is emptied rather than left
    // at its earlier value.
    server_->Put("huge", std::string(kMaxTextAnswerBytes + 1, '1'));
    std::string text = "old";
    EXPECT_EQ(http_.FetchText(server_->Url("/huge"), text), kTransferFailed);
    EXPECT_EQ(text, "");
}

TEST_F(HttpTransferTest, NoServerFails) {
    // A port with nothing listening makes the connection fail, and LastError reports it.
    const std::string url = "http://127.0.0.1:" + std::to_string(test::UnusedLocalPort()) + "/version";
    std::string text;
    EXPECT_EQ(http_.FetchText(url, text), kTransferFailed);
    EXPECT_THAT(http_.LastError(), HasSubstr("connect"));

    folder_.Write("old.zip", "earlier archive");
    EXPECT_EQ(http_.DownloadFile(url, folder_ / "old.zip", sink_), kTransferFailed);
    // Before the failure the download posts only 0 and 2.
    EXPECT_THAT(posted_, ElementsAre(0, 2));
    // The address never opened, so the earlier file stays.
    EXPECT_EQ(ReadWholeFile(folder_ / "old.zip"), "earlier archive");

    // The next transfer that completes leaves no error from an earlier one.
    server_->Put("version", "1.2.4");
    // A fetch that succeeds after a failed one clears LastError.
    EXPECT_EQ(http_.FetchText(server_->Url("/version"), text), kTransferDone);
    EXPECT_THAT(http_.LastError(), IsEmpty());
}

// Without a usable libcurl no transfer starts: each fails with the loader's reason, no request reaches
// the server and an earlier download stays.
TEST_F(HttpTransferTest, AMissingOrWrongCurlLibraryFailsEveryTransferWithTheLoadersReason) {
    struct Case {
        const char* library;
        const char* reason;
    };
    // One library file that does not exist, and one that loads but lacks the libcurl entry points;
    // each reason is the text expected in the error.
    const Case cases[] = {
        {"libvellomir-absent-curl.so.4", "libvellomir-absent-curl.so.4"},  // no such file
        {"libm.so.6", "curl_global_init"},                                 // not libcurl
    };
    server_->Put("version", "1.2.4");
    folder_.Write("old.zip", "earlier archive");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        const CurlLibrary curl(c.library);
        EXPECT_FALSE(curl.Loaded());
        EXPECT_THAT(curl.Error(), HasSubstr(c.reason));
        // On a failed load both entry points stay null, so no half-loaded library can be called.
        EXPECT_EQ(curl.easyInit, nullptr);
        EXPECT_EQ(curl.globalInit, nullptr);

        HttpTransfer http(curl);
        std::string text = "old";
        // Without a library the result is kTransferNoHandle, which is kept apart from
        // kTransferFailed, and the text is still cleared.
        EXPECT_EQ(http.FetchText(server_->Url("/version"), text), kTransferNoHandle);
        EXPECT_EQ(text, "");
        EXPECT_THAT(http.LastError(), HasSubstr(c.reason));

        posted_.clear();
        EXPECT_EQ(http.DownloadFile(server_->Url("/version"), folder_ / "old.zip", sink_), kTransferNoHandle);
        // Only the first step, 0, is posted before the download gives up.
        EXPECT_THAT(posted_, ElementsAre(0));
        EXPECT_EQ(ReadWholeFile(folder_ / "old.zip"), "earlier archive");
        EXPECT_THAT(http.LastError(), HasSubstr(c.reason));
    }
    // Checked after both cases: no request from either case reached the server.
    EXPECT_THAT(server_->RequestedPaths(), IsEmpty());
}

TEST_F(HttpTransferTest, OnlyWebAddressesAreFetched) {
    folder_.Write("secret", "local file");
    std::string text;
    EXPECT_EQ(http_.FetchText("file://" + (folder_ / "secret").string(), text), kTransferFailed);
    EXPECT_EQ(text, "");
}

TEST_F(HttpTransferTest, SmallDownloadPostsOnlyTheFixedSteps) {
    const std::string bytes = Pattern(5000);
    server_->Put("small.zip", bytes);
    // The earlier file is longer than the new data, so the comparison shows that the file is
    // replaced whole and not overwritten in place.
    folder_.Write("small.zip", "an older file that is longer than the new one " + std::string(9000, 'o'));
    EXPECT_EQ(http_.DownloadFile(server_->Url("/small.zip"), folder_ / "small.zip", sink_), kTransferDone);
    // 5000 bytes is less than one 10,240-byte block, so DownloadPercent gives -1 and only the
    // fixed steps 0, 2, 8, 10 and 100 are posted.
    EXPECT_THAT(posted_, ElementsAre(0, 2, 8, 10, 100));
    EXPECT_EQ(ReadWholeFile(folder_ / "small.zip"), bytes);
    EXPECT_TRUE(OtherFiles(folder_.path(), "small.zip").empty());
}

TEST_F(HttpTransferTest, LargeDownloadPostsRisingValuesPerBlock) {
    const std::string bytes = Pattern(102400);
    server_->Put("large.zip", bytes);
    // 102,400 bytes arrive as ten blocks; after k blocks the value is 10 + 9k, so five blocks give
    // 55 and ten give 100.
    EXPECT_EQ(http_.DownloadFile(server_->Url("/large.zip"), folder_ / "large.zip", sink_), kTransferDone);
    // Ten blocks of 10,240 bytes, each 9 % of the announced length.
    EXPECT_THAT(posted_, ElementsAre(0, 2, 8, 10, 19, 28, 37, 46, 55, 64, 73, 82, 91, 100));
    EXPECT_EQ(ReadWholeFile(folder_ / "large.zip"), bytes);

    // The same object again starts from 0, and a download without a window posts nothing.
    posted_.clear();
    EXPECT_EQ(http_.DownloadFile(server_->Url("/large.zip"), folder_ / "again.zip", sink_), kTransferDone);
    EXPECT_EQ(posted_.front(), 0);
    // A null sink is allowed: the download still completes and writes the same bytes.
    EXPECT_EQ(http_.DownloadFile(server_->Url("/large.zip"), folder_ / "quiet.zip", nullptr), kTransferDone);
    EXPECT_EQ(ReadWholeFile(folder_ / "quiet.zip"), bytes);
}

TEST(DownloadPercent, RisesFromTenAndNeverPassesAHundred) {
    // -1 means that no rising value is posted.
    EXPECT_EQ(DownloadPercent(5000, 5000), -1);  // below one block: no rising values
    EXPECT_EQ(DownloadPercent(0, 10240), 10);
    EXPECT_EQ(DownloadPercent(10240, 10240), 100);
    EXPECT_EQ(DownloadPercent(51200, 102400), 55);
    // A body longer than its announced length is capped at 100, and 2^40 on both sides still gives
    // 100, so lengths beyond 32 bits are accepted.
    EXPECT_EQ(DownloadPercent(300000, 102400), 100);  // more than announced
    EXPECT_EQ(DownloadPercent(std::uint64_t{1} << 40, std::uint64_t{1} << 40), 100);
}

TEST_F(HttpTransferTest, ErrorPageIsStoredLikeAnyAnswer) {
    // Like FetchText, a download takes a 404 page as its answer and stores it in the target file.
    EXPECT_EQ(http_.DownloadFile(server_->Url("/no-such.zip"), folder_ / "page.zip", sink_), kTransferDone);
    auto page = ReadWholeFile(folder_ / "page.zip");
    ASSERT_TRUE(page.has_value());
    EXPECT_NE(page->find("404"), std::string::npos);
}

TEST_F(HttpTransferTest, CancelFromAnotherThreadStopsAStalledDownloadAndLeavesNoFile) {
    std::atomic<int> lastPercent{-1};
    ProgressSink sink = [&](int percent) { lastPercent.store(percent); };
    folder_.Write("stalled.zip", "earlier archive");
    TransferResult result = kTransferDone;
    std::thread worker(
        [&] { result = http_.DownloadFile(server_->Url("/stall/20480"), folder_ / "stalled.zip", sink); });
    // The server sends half of what it announced, then nothing; wait until both blocks arrived.
    test::WaitUntil([&] { return lastPercent.load() >= 55; });
    // Exactly 55 here shows that the stalled download has posted nothing further before the
    // cancel.
    EXPECT_EQ(lastPercent.load(), 55);
    auto cancelled = std::chrono::steady_clock::now();
    http_.CancelTransfer();
    worker.join();
    // Cancelling returns within seconds instead of waiting for the stalled server.
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(5));
    EXPECT_EQ(result, kTransferCancelled);
    // Even a cancelled download posts 100 at the end, and the earlier file is removed along with
    // any temporary file.
    EXPECT_EQ(lastPercent.load(), 100);
    EXPECT_FALSE(fs::exists(folder_ / "stalled.zip"));
    EXPECT_TRUE(OtherFiles(folder_.path(), "").empty());
}

TEST_F(HttpTransferTest, AFileThatCannotBeWrittenWholeFailsAndLeavesNothing) {
    server_->Put("big.zip", Pattern(102400));
    // Let writes beyond 30,000 bytes fail (EFBIG) instead of killing the process.
    struct sigaction ignore {};
    struct sigaction previous {};
    // With SIGXFSZ ignored, going over the size limit makes the write fail with EFBIG instead of
    // ending the test process.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    // 30,000 bytes is below the 102,400 to be written, so a write in the middle of the download
    // fails.
    limited.rlim_cur = 30000;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    TransferResult result = http_.DownloadFile(server_->Url("/big.zip"), folder_ / "big.zip", sink_);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    // The limit and the signal handler were restored before this line, so assertion output cannot
    // hit the limit.
    EXPECT_EQ(result, kTransferFailed);
    EXPECT_TRUE(OtherFiles(folder_.path(), "").empty());
    // The last step posted is not 100, and no partial file is left.
    EXPECT_NE(posted_.back(), 100);
}

TEST_F(HttpTransferTest, AFolderThatCannotTakeTheFileFails) {
    server_->Put("small.zip", "data");
    EXPECT_EQ(http_.DownloadFile(server_->Url("/small.zip"), folder_ / "missing" / "small.zip", sink_),
              kTransferFailed);
    // Progress reaches 8 before the missing folder stops the download.
    EXPECT_THAT(posted_, ElementsAre(0, 2, 8));
}

}  // namespace
}  // namespace vellomir
