// The worker's update jobs with everything real around them: a catalogue and description in a program
// folder, the model activated, the simulated mouse found by the device manager, the local HTTP server,
// and the firmware going through FlashImage to the mouse's own loader interface.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "RecordingUpdateView.h"
#include "SimRig.h"
#include "ZipWriter.h"
#include "catalogue/Catalogue.h"
#include "common/FileIo.h"
#include "common/JobCodes.h"
#include "protocol/DeviceState.h"
#include "update/SelfUpdate.h"
#include "worker/ModelSession.h"
#include "worker/QuietWorkerView.h"
#include "worker/UpdateJobs.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

class WorkerUpdateJobsTest : public test::WithLocalServer {
protected:
    void SetUp() override {
        WithLocalServer::SetUp();
        program_.Write("config.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config><device>"
                       "<mouse name=\"Arc\" device_type=\"5\" device_attr=\"arc\" image=\"arc.png\">"
                       "<mode value=\"0\" vid=\"1209\" pid=\"0001\" dev_id=\"ARC1\"/></mouse></device>"
                       "<software caption=\"Vellomir\" version=\"1.0.0\"><upgrade url=\"" +
                           server_->Url("/upd/") + "\"/></software></config>");
        program_.Write("device/arc.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<mouse><firmware url=\"" +
                           server_->Url("/fw") + "\"/></mouse>");
        ASSERT_TRUE(LoadCatalogue(catalogue_, program_.path(), program_.path() / "skins", {}));

        // The release number 0x0104 given here is what the first test expects
        // DeviceFirmwareVersion to report as "104"; the mouse is plugged before the rescan so that
        // the device manager finds it.
        mouse_ = rig_.PlugMouse("ARC1", 0x0104);
        test::SimRig::AddCatalogue();
        test::SimRig::Rescan();
        test::SimRig::Manager().SetCurrentType(test::kArcType);

        // The session needs the catalogue loaded above, and it is activated before UpdateJobs is
        // built on top of it, so this order must be kept.
        session_ = std::make_unique<ModelSession>(catalogue_, program_.path(), data_.path(), modelView_);
        session_->Activate(test::kArcType);
        // Downloads and extracted images go under data_/temp, which the firmware test checks is
        // left empty of the image afterwards.
        jobs_ = std::make_unique<UpdateJobs>(view_, test::TestText, *session_, deviceState_, data_ / "temp");
    }

    test::TempDir program_;
    test::TempDir data_;
    test::SimRig rig_;
    std::shared_ptr<sim::SimulatedMouse> mouse_;
    Catalogue catalogue_;
    QuietWorkerView modelView_;  // activation's window calls are not looked at here
    DeviceState deviceState_;
    test::RecordingUpdateView view_;
    std::unique_ptr<ModelSession> session_;
    std::unique_ptr<UpdateJobs> jobs_;
};

// The cabled mouse's "104" against the server's "105" gives kUpdateAvailable, while an equal "104"
// gives kUpToDate; a check only fetches the version file and never the archive.
TEST_F(WorkerUpdateJobsTest, FirmwareCheckComparesWithTheCabledMousesReleaseNumber) {
    EXPECT_EQ(jobs_->DeviceFirmwareVersion(), "104");
    server_->Put("fw/mouse/version", "105");
    jobs_->Run(kJobCheckFirmwareUpdate);
    EXPECT_THAT(server_->RequestedPaths(), ::testing::ElementsAre("/fw/mouse/version"));
    const UpdateStateData state = jobs_->state().Snapshot();
    EXPECT_EQ(state.latestFirmwareVersion, "105");
    EXPECT_EQ(state.firmwareState, kUpdateAvailable);
    EXPECT_THAT(view_.Calls("1692"), ::testing::ElementsAre("1692 2"));

    server_->Put("fw/mouse/version", "104");
    jobs_->Run(kJobCheckFirmwareUpdate);
    EXPECT_EQ(jobs_->state().Snapshot().firmwareState, kUpToDate);
}

TEST_F(WorkerUpdateJobsTest, FirmwareJobFlashesTheImageIntoTheMousesLoader) {
    // 4096 + 7 = 4103 bytes, deliberately not a multiple of 16, with a byte pattern that does not
    // repeat within a short stretch, so any misplaced or dropped block changes the result.
    std::string image(4096 + 7, '\0');
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 131 + 3);
    server_->Put("fw/mouse/version", "105");
    const fs::path archive = data_ / "scratch.zip";
    ASSERT_TRUE(test::WriteZip(archive, {{.name = "firmware     -105.bin", .data = image}}));
    // The archive is written to a scratch file first and then served whole at the path the
    // firmware job asks for.
    server_->Put("fw/mouse/firmware-105.zip", *ReadWholeFile(archive));

    // The update job relies on the check having run first to learn the latest version.
    jobs_->Run(kJobCheckFirmwareUpdate);
    jobs_->Run(kJobUpdateFirmware);

    std::vector<std::uint8_t> expected(image.begin(), image.end());
    // The loader is expected to hold the image padded with 0xFF to a 16-byte boundary: (4103 + 15)
    // / 16 * 16 = 4112, so 9 bytes of 0xFF follow the data.
    expected.resize((image.size() + 15) / 16 * 16, 0xFF);
    EXPECT_EQ(mouse_->Loader().Image(), expected);
    EXPECT_EQ(mouse_->Loader().CompletedTransfers(), 1);
    EXPECT_FALSE(fs::exists(data_ / "temp" / "firmware     -105.bin"));
    EXPECT_EQ(view_.Calls("status").back(), "status T593: 100%");
    EXPECT_EQ(jobs_->LastFirmwareOutcome(), FirmwareUpdateOutcome::kFlashed);
    // The loader handle is closed again after the transfer.
    const auto boot = test::SimRig::Manager().GetBootHandle();
    ASSERT_NE(boot, nullptr);
    EXPECT_FALSE(boot->IsOpen());
}

// The outcome is nullopt until a firmware job has run, and it must not become kFlashed when the
// loader rejects the data.
TEST_F(WorkerUpdateJobsTest, AFirmwareTransferThatFailsIsNotReportedAsFlashed) {
    server_->Put("fw/mouse/version", "105");
    const fs::path archive = data_ / "scratch.zip";
    ASSERT_TRUE(
        test::WriteZip(archive, {{.name = "firmware     -105.bin", .data = std::string(4096, '\x5A')}}));
    server_->Put("fw/mouse/firmware-105.zip", *ReadWholeFile(archive));
    EXPECT_EQ(jobs_->LastFirmwareOutcome(), std::nullopt);

    jobs_->Run(kJobCheckFirmwareUpdate);
    // Writes are made to fail only after the check, so the version lookup still succeeds and only
    // the transfer to the loader is refused.
    mouse_->FailWrites(sim::SimulatedDevice::kAlways);  // the loader cannot be written to
    jobs_->Run(kJobUpdateFirmware);
    EXPECT_EQ(jobs_->LastFirmwareOutcome(), FirmwareUpdateOutcome::kRefused);
}

// With self-update built, both program jobs reach the server through the catalogue's upgrade
// address. The archive path is expected exactly as requested, slashes included. Without it,
// neither job makes a request and the state stays kNotChecked.
TEST_F(WorkerUpdateJobsTest, ProgramJobsFollowTheSelfUpdateBuildOption) {
    server_->Put("upd/version", "1.0.1");
    jobs_->Run(kJobCheckSoftwareUpdate);
    jobs_->Run(kJobDownloadSoftware);
    if (kSelfUpdateBuilt) {
        EXPECT_THAT(server_->RequestedPaths(),
                    ::testing::ElementsAre("/upd/version", "/upd///Mouse-Setup-1.0.1.zip"));
    } else {
        EXPECT_THAT(server_->RequestedPaths(), ::testing::IsEmpty());
        EXPECT_EQ(jobs_->state().Snapshot().softwareState, kNotChecked);
    }
}

// The version compared is the catalogue's 1.0.0 against the served 1.0.1, and the view records
// "1692 1" here where the firmware check records "1692 2".
TEST_F(WorkerUpdateJobsTest, SoftwareCheckUsesTheCataloguesVersionAndAddress) {
    if (!kSelfUpdateBuilt) GTEST_SKIP() << "built without the program's own update";
    server_->Put("upd/version", "1.0.1");
    jobs_->Run(kJobCheckSoftwareUpdate);
    EXPECT_THAT(server_->RequestedPaths(), ::testing::ElementsAre("/upd/version"));
    EXPECT_EQ(jobs_->state().Snapshot().softwareState, kUpdateAvailable);
    EXPECT_THAT(view_.Calls("1692"), ::testing::ElementsAre("1692 1"));
}

}  // namespace
}  // namespace vellomir
