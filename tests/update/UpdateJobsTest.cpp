// The update jobs end to end: the local server, the download folder, unpacking, the setup program
// started for real, and firmware images sent through the firmware transfer to the simulated loader.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

#include "LocalHttpServer.h"
#include "RecordingUpdateView.h"
#include "ZipWriter.h"
#include "common/FileIo.h"
#include "protocol/FirmwareFlash.h"
#include "sim/SimInterface.h"
#include "sim/SimulatePresets.h"
#include "sim/SimulatedHidBackend.h"
#include "update/FirmwareUpdateJob.h"
#include "update/ProgramLauncher.h"
#include "update/SoftwareUpdateJob.h"
#include "update/UpdatePrompt.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture shared by the software and firmware jobs: before each test it points the update folder
// and the firmware location of the shared state at the local server, so every download the jobs
// make is served from there.
class UpdateJobsTest : public test::WithLocalServer {
protected:
    void SetUp() override {
        WithLocalServer::SetUp();
        state_.Modify([](UpdateStateData& s) {
            s.updateFolder = server_->Url("/upd/");
            s.firmwareLocation = server_->Url("/fw");
        });
    }

    // Builds an archive in a scratch folder and places it on the server.
    void Serve(const std::string& serverPath, const std::vector<test::ZipEntryPlan>& entries) {
        // The archive always goes to the same scratch name, so a later Serve overwrites the
        // earlier one; only its bytes reach the server, under serverPath.
        const fs::path archive = scratch_ / "archive.zip";
        // A failed write ends only Serve, not the calling test, so the server keeps whatever it
        // held before.
        ASSERT_TRUE(test::WriteZip(archive, entries));
        server_->Put(serverPath, *ReadWholeFile(archive));
    }

    test::TempDir root_;
    test::TempDir scratch_;
    // The download folder does not exist before the first job.
    fs::path downloads_ = root_ / "Mouse Files" / "temp";
    HttpTransfer http_;
    UpdateState state_;
    test::RecordingUpdateView view_;
    // services_ is built from the members above it, so it must stay declared after http_, state_
    // and view_, since member order is initialization order.
    UpdateServices services_{http_, state_, view_, test::TestText};
};

// A setup program that leaves a mark beside itself, started without a shell of ours.
const std::string kSetupScript =
    "#!/bin/sh\n"
    "d=$(dirname \"$0\")\n"
    "ls /proc/self/fd > \"$d/handles.txt\"\n"
    "echo started > \"$d/started.txt\"\n";

// Each software test starts with 1.2.4 as the latest version, so the job fetches
// Mouse-Setup-1.2.4.zip and looks for Mouse-Setup-1.2.4.run at the top level of the archive.
class SoftwareJobTest : public UpdateJobsTest {
protected:
    void SetUp() override {
        UpdateJobsTest::SetUp();
        state_.Modify([](UpdateStateData& s) { s.latestSoftwareVersion = "1.2.4"; });
    }

    // The start hook records which program the job chose, starts it with StartProgramDirectly and
    // reports success only for a positive process id; the second hook records the exit code the
    // job passes on, which the tests see only after a successful start.
    InstallerHooks RecordingHooks() {
        return {[this](const fs::path& program) {
                    started_ = program;
                    pid_ = StartProgramDirectly(program);
                    return pid_ > 0;
                },
                [this](int code) { exitCode_ = code; }};
    }

    std::optional<fs::path> started_;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

TEST_F(SoftwareJobTest, DownloadsUnpacksStartsTheSetupProgramAndEnds) {
    // The setup entry is a regular file with no execute bits (mode 0100644), and the test still
    // expects it to run; the readme checks that other entries are unpacked with their folders.
    Serve("upd/Mouse-Setup-1.2.4.zip",
          {{.name = "Mouse-Setup-1.2.4.run", .data = kSetupScript, .unixMode = 0100644},
           {.name = "notes/readme.txt", .data = "notes"}});
    // A handle of ours that is not closed on exec must not reach the setup program.
    const int opened = ::open("/dev/null", O_RDONLY);
    // F_DUPFD gives the lowest free descriptor at or above 50 without the close-on-exec flag, so
    // the number is predictable and a child that does not close it would inherit it.
    const int handle = ::fcntl(opened, F_DUPFD, 50);
    ::close(opened);
    ASSERT_GE(handle, 50);
    EXPECT_EQ(DownloadSoftware(services_, downloads_, RecordingHooks()), SoftwareUpdateOutcome::kStarted);
    ::close(handle);

    EXPECT_EQ(started_, downloads_ / "Mouse-Setup-1.2.4.run");
    ASSERT_GT(pid_, 0);
    // Waiting for the exit makes sure the script has written both files before they are read.
    EXPECT_EQ(test::WaitForExit(pid_, std::chrono::seconds(10)), 0);
    EXPECT_EQ(ReadWholeFile(downloads_ / "started.txt"), "started\n");
    auto handles = ReadWholeFile(downloads_ / "handles.txt");
    ASSERT_TRUE(handles.has_value());
    // The script lists its own open descriptors; the duplicated number must not be among them,
    // e.g. with handle 50 no line reads "50".
    EXPECT_EQ(handles->find(std::to_string(handle) + "\n"), std::string::npos) << *handles;
    EXPECT_EQ(exitCode_, 0);
    // After unpacking, the downloaded archive is deleted while the unpacked files stay in the
    // download folder.
    EXPECT_FALSE(fs::exists(downloads_ / "Mouse-Setup-1.2.4.zip"));
    EXPECT_EQ(ReadWholeFile(downloads_ / "notes/readme.txt"), "notes");
    // Exactly one request, with the path as the job joins the folder URL and the file name.
    EXPECT_THAT(server_->RequestedPaths(), ElementsAre("/upd///Mouse-Setup-1.2.4.zip"));
    EXPECT_THAT(view_.Calls(),
                ElementsAre("download 0", "download 2", "download 8", "download 10", "download 100"));
}

TEST_F(SoftwareJobTest, WithoutTheSetupProgramOfThatVersionTheProgramGoesOn) {
    // Neither entry counts: one is of an older version, the other has the right name but lies in a
    // subfolder, so nothing is started and neither hook runs.
    Serve("upd/Mouse-Setup-1.2.4.zip", {{.name = "Mouse-Setup-1.2.3.run", .data = kSetupScript},
                                        {.name = "sub/Mouse-Setup-1.2.4.run", .data = kSetupScript}});
    EXPECT_EQ(DownloadSoftware(services_, downloads_, RecordingHooks()),
              SoftwareUpdateOutcome::kNoSetupProgram);
    EXPECT_FALSE(started_.has_value());
    EXPECT_FALSE(exitCode_.has_value());
    EXPECT_FALSE(fs::exists(downloads_ / "Mouse-Setup-1.2.4.zip"));  // unpacked, so removed
}

TEST_F(SoftwareJobTest, AnErrorPageInsteadOfTheArchiveStaysInTheFolder) {
    // 9.9.9 is not on the server, so the server's error page is saved under the archive name; it
    // cannot be unpacked and is not removed.
    state_.Modify([](UpdateStateData& s) { s.latestSoftwareVersion = "9.9.9"; });
    EXPECT_EQ(DownloadSoftware(services_, downloads_, RecordingHooks()),
              SoftwareUpdateOutcome::kNoSetupProgram);
    auto page = ReadWholeFile(downloads_ / "Mouse-Setup-9.9.9.zip");
    ASSERT_TRUE(page.has_value());
    EXPECT_NE(page->find("404"), std::string::npos);
    EXPECT_FALSE(exitCode_.has_value());
}

TEST_F(SoftwareJobTest, ASetupProgramThatDoesNotStartKeepsTheProgramRunning) {
    // No interpreter line: it is not run through a shell either.
    Serve("upd/Mouse-Setup-1.2.4.zip",
          {{.name = "Mouse-Setup-1.2.4.run", .data = "echo started > started.txt\n"}});
    // Without an interpreter line the start fails, the start hook returns false and the job
    // reports kStartFailed, without calling the exit hook and without the script writing its file.
    EXPECT_EQ(DownloadSoftware(services_, downloads_, RecordingHooks()), SoftwareUpdateOutcome::kStartFailed);
    EXPECT_FALSE(exitCode_.has_value());
    EXPECT_FALSE(fs::exists(downloads_ / "started.txt"));
}

TEST_F(SoftwareJobTest, VersionsThatAreNoPlainVersionAreNotDownloaded) {
    // Empty, a path climbing out of the folder, one with a slash and one with a trailing space:
    // each is refused before any request is made and before anything is written outside the
    // download folder.
    for (const char* version : {"", "../../x", "1.2/3", "1.2.4 "}) {
        state_.Modify([&](UpdateStateData& s) { s.latestSoftwareVersion = version; });
        EXPECT_EQ(DownloadSoftware(services_, downloads_, RecordingHooks()),
                  SoftwareUpdateOutcome::kNoVersion)
            << version;
    }
    EXPECT_THAT(server_->RequestedPaths(), IsEmpty());
    // root_/x is where "../../x" would land from the download folder, which lies two levels below
    // root_ in Mouse Files/temp.
    EXPECT_FALSE(fs::exists(root_ / "x"));
}

// Firmware tests start with version 105 and a simulated apex8k device plugged into this fixture's
// own backend; loader_ is an open handle on that device's loader interface, where Flash sends the
// images.
class FirmwareJobTest : public UpdateJobsTest {
protected:
    void SetUp() override {
        UpdateJobsTest::SetUp();
        state_.Modify([](UpdateStateData& s) { s.latestFirmwareVersion = "105"; });
        const auto config = sim::FindPreset("apex8k");
        ASSERT_TRUE(config.has_value());
        mouse_ = sim::CreateDevice(*config);
        ASSERT_TRUE(backend_->Plug(mouse_));
        loader_ = backend_->OpenPath(backend_->PathOf(*mouse_, sim::kLoaderInterface));
        ASSERT_TRUE(loader_);
    }

    // The firmware transfer to the simulated mouse's loader; records what it was handed.
    FlashFunction Flash() {
        // Every image handed to the transfer is kept in handed_ before it is sent, so tests can
        // count the attempts even when the device refuses them; the function returns the
        // transfer's started flag.
        return [this](const std::vector<std::uint8_t>& image, const FlashProgress& progress) {
            handed_.push_back(image);
            return SendImageToLoader(loader_.get(), image, progress).started;
        };
    }

    // Byte i is i*37+11 modulo 256, so neighbouring bytes differ and a shifted, shortened or
    // zero-filled copy does not match; the first three are 11, 48 and 85.
    static std::string Image(std::size_t size) {
        std::string image(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            image[i] = static_cast<char>(i * 37 + 11);
        return image;
    }

    std::shared_ptr<sim::SimulatedHidBackend> backend_ = std::make_shared<sim::SimulatedHidBackend>();
    std::shared_ptr<sim::SimulatedDevice> mouse_;
    std::unique_ptr<HidDevice> loader_;
    std::vector<std::vector<std::uint8_t>> handed_;
};

TEST_F(FirmwareJobTest, ServerToLoaderEndToEnd) {
    const std::string image = Image(1000);
    // The entry name, spaces included, is the one the job looks for with version 105.
    Serve("fw/mouse/firmware-105.zip", {{.name = "firmware     -105.bin", .data = image}});
    EXPECT_EQ(UpdateFirmware(services_, downloads_, Flash()), FirmwareUpdateOutcome::kFlashed);

    EXPECT_THAT(server_->RequestedPaths(), ElementsAre("/fw//mouse//firmware-105.zip"));
    // The loader holds the image, its last block padded with 0xFF.
    std::vector<std::uint8_t> expected(image.begin(), image.end());
    // The 1000 image bytes are followed by eight 0xFF bytes, up to the 1008 the loader stores.
    expected.resize(1008, 0xFF);
    EXPECT_EQ(mouse_->Loader().Image(), expected);
    // Both the unpacked image and the archive are gone after a successful flash.
    EXPECT_FALSE(fs::exists(downloads_ / "firmware     -105.bin"));
    EXPECT_FALSE(fs::exists(downloads_ / "firmware-105.zip"));

    // Status lines come in phases: two before the transfer, then the transfer's own reports ending
    // at 100%, then a closing 100% line; of the transfer's lines only the first, by prefix, and
    // the last are checked.
    const auto status = view_.Calls("status");
    ASSERT_GE(status.size(), 6u);
    EXPECT_EQ(status[0], "status T590: 5%");
    EXPECT_EQ(status[1], "status T591: 7%");
    EXPECT_EQ(status[2], "status T591: 10%");
    EXPECT_EQ(status[3].rfind("status T592: ", 0), 0u);  // the transfer's own reports
    EXPECT_EQ(status[status.size() - 2], "status T592: 100%");
    EXPECT_EQ(status.back(), "status T593: 100%");
    EXPECT_EQ(view_.Calls().back(), "close firmware dialog");
}

TEST_F(FirmwareJobTest, AnImageNamedOtherwiseIsNotUsed) {
    // Without the spaces, of version 104, or inside a folder: each name is refused, and the run
    // stops after the first two status lines.
    for (const char* name : {"firmware-105.bin", "firmware     -104.bin", "fw/firmware     -105.bin"}) {
        SCOPED_TRACE(name);
        // Each pass has its own view, so the status list holds only that pass's lines.
        test::RecordingUpdateView view;
        Serve("fw/mouse/firmware-105.zip", {{.name = name, .data = Image(500)}});
        EXPECT_EQ(UpdateFirmware({http_, state_, view, test::TestText}, downloads_, Flash(),
                                 std::chrono::milliseconds(1)),
                  FirmwareUpdateOutcome::kNoImage);
        EXPECT_THAT(view.Calls("status"), ElementsAre("status T590: 5%", "status T591: 7%"));
        EXPECT_EQ(view.Calls().back(), "close firmware dialog");
    }
    EXPECT_THAT(handed_, IsEmpty());
    // The loader never received anything.
    EXPECT_TRUE(mouse_->Loader().Image().empty());
}

TEST_F(FirmwareJobTest, EmptyImageOrNoArchiveEndsAfterUnpacking) {
    // An empty image counts as no image; the second run below finds no archive for 999 at all.
    Serve("fw/mouse/firmware-105.zip", {{.name = "firmware     -105.bin", .data = ""}});
    EXPECT_EQ(UpdateFirmware(services_, downloads_, Flash(), std::chrono::milliseconds(1)),
              FirmwareUpdateOutcome::kNoImage);
    state_.Modify([](UpdateStateData& s) { s.latestFirmwareVersion = "999"; });  // not on the server
    EXPECT_EQ(UpdateFirmware(services_, downloads_, Flash(), std::chrono::milliseconds(1)),
              FirmwareUpdateOutcome::kNoImage);
    EXPECT_THAT(handed_, IsEmpty());
    // The error page was stored and is not a zip, so it stays.
    EXPECT_TRUE(fs::exists(downloads_ / "firmware-999.zip"));
}

TEST_F(FirmwareJobTest, ARefusedStartStillDeletesTheImageAndReportsTheEnd) {
    Serve("fw/mouse/firmware-105.zip", {{.name = "firmware     -105.bin", .data = Image(200)}});
    // Every write to the device fails, so the transfer does not start; the image is still handed
    // over once, whole, and then deleted.
    mouse_->FailWrites(sim::SimulatedDevice::kAlways);
    EXPECT_EQ(UpdateFirmware(services_, downloads_, Flash(), std::chrono::milliseconds(1)),
              FirmwareUpdateOutcome::kRefused);
    ASSERT_EQ(handed_.size(), 1u);
    EXPECT_EQ(handed_[0].size(), 200u);
    EXPECT_FALSE(fs::exists(downloads_ / "firmware     -105.bin"));
    // No transfer reports appear between the 10% line and the closing 100% line.
    EXPECT_THAT(view_.Calls("status"),
                ElementsAre("status T590: 5%", "status T591: 7%", "status T591: 10%", "status T593: 100%"));
    EXPECT_EQ(view_.Calls().back(), "close firmware dialog");
}

TEST_F(FirmwareJobTest, OnlyTheDownloadFolderIsUsed) {
    // No archive on the server; an image of the right name elsewhere, and a link to it in the download
    // folder.
    state_.Modify([](UpdateStateData& s) { s.latestFirmwareVersion = "106"; });
    root_.Write("firmware     -106.bin", Image(100));
    fs::create_directories(downloads_);
    // The only image of version 106 in the download folder is a symbolic link to a file outside
    // it; the job ignores it and the target is left in place.
    fs::create_symlink(root_ / "firmware     -106.bin", downloads_ / "firmware     -106.bin");
    EXPECT_EQ(UpdateFirmware(services_, downloads_, Flash(), std::chrono::milliseconds(1)),
              FirmwareUpdateOutcome::kNoImage);
    EXPECT_THAT(handed_, IsEmpty());
    EXPECT_TRUE(fs::exists(root_ / "firmware     -106.bin"));
}

// For the software and firmware kinds OnUpdateAvailable asks once, and only answer 1 queues the
// job (26 for software, 27 for firmware) and opens the matching dialog; answers 0 and 2 queue
// nothing, and kind 3 asks nothing.
TEST(UpdatePromptTest, AsksAndQueuesTheMatchingJob) {
    UpdateStateData state;
    state.latestSoftwareVersion = "1.2.4";
    // Firmware version 105 appears in the question as V1.05.
    state.latestFirmwareVersion = "105";
    struct Case {
        int kind;
        int answer;
        std::vector<int> jobs;
        std::vector<std::string> calls;
    } cases[] = {
        {kSoftwareUpdateKind, 1, {26}, {"ask [T581] T582:V1.2.4, T583 style 4", "open download dialog"}},
        {kSoftwareUpdateKind, 2, {}, {"ask [T581] T582:V1.2.4, T583 style 4"}},
        {kFirmwareUpdateKind, 1, {27}, {"ask [T551] T582:V1.05, T583 style 4", "open firmware dialog"}},
        {kFirmwareUpdateKind, 0, {}, {"ask [T551] T582:V1.05, T583 style 4"}},
        {3, 1, {}, {}},
    };
    for (const Case& c : cases) {
        test::RecordingUpdateView view;
        view.answer = c.answer;
        std::vector<int> jobs;
        OnUpdateAvailable(c.kind, state, view, test::TestText, [&](int job) { jobs.push_back(job); });
        EXPECT_EQ(jobs, c.jobs) << c.kind << "/" << c.answer;
        EXPECT_EQ(view.Calls(), c.calls) << c.kind << "/" << c.answer;
    }

    // Without a usable latest version nothing is asked.
    test::RecordingUpdateView view;
    std::vector<int> jobs;
    // A default state has no latest versions.
    OnUpdateAvailable(kSoftwareUpdateKind, UpdateStateData{}, view, test::TestText,
                      [&](int job) { jobs.push_back(job); });
    EXPECT_THAT(jobs, IsEmpty());
    EXPECT_THAT(view.Calls(), IsEmpty());
}

}  // namespace
}  // namespace vellomir
