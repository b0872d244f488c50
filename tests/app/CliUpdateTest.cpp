// The update verbs against a local HTTP server: the version checks of the program and of the mouse's
// firmware, the firmware update into the simulated mouse's loader, and a server that does not answer.

#include <gtest/gtest.h>

#include <filesystem>

#include "CliRig.h"
#include "LocalHttpServer.h"
#include "TempDir.h"
#include "ZipWriter.h"
#include "app/CliOutcome.h"
#include "common/FileIo.h"
#include "sim/SimulatedMouse.h"
#include "update/SelfUpdate.h"

namespace vellomir::test {
namespace {

namespace fs = std::filesystem;

class CliUpdateTest : public WithLocalServer {
protected:
    // The base `SetUp` runs first so that `server_` exists before its URL goes into the program
    // folder; the rig is pointed at that folder before the Arc is plugged in.
    void SetUp() override {
        WithLocalServer::SetUp();
        WriteProgramFolder(server_->Url(""));
        rig.UseProgramFolder(program.path());
        // The cast gives access to the simulated loader, so tests can inspect what was flashed; a
        // null pointer means `Plug` returned some other device type.
        arc = std::dynamic_pointer_cast<sim::SimulatedMouse>(rig.Plug("arc"));
        ASSERT_NE(arc, nullptr);
    }

    // The shipped data, with the update addresses on `server`.
    void WriteProgramFolder(const std::string& server) {
        const fs::path built = BuiltProgramFolder();
        // The language folder is copied as shipped; only the files listed below are rewritten.
        fs::copy(built / "language", program / "language",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The shipped files name no server: fill in the program's folder and each model's location.
        const struct {
            const char* file;
            // The attribute up to and including its empty quotes, for example `<firmware url=""`.
            std::string_view empty;
            std::string address;
        } addresses[] = {
            {"config.xml", R"(<upgrade url="")", server + "/vellomir/"},
            {"device/arc.xml", R"(<firmware url="")", server + "/vellomir/firmware/arc"},
            {"device/drift.xml", R"(<firmware url="")", server + "/vellomir/firmware/drift"},
            {"device/apex8k.xml", R"(<firmware url="")", server + "/vellomir/firmware/apex8k"},
        };
        for (const auto& a : addresses) {
            // A missing or unreadable file becomes empty text, so the find below fails and the
            // assertion names the file.
            std::string text = ReadWholeFile(built / a.file, 1 << 20).value_or("");
            const auto at = text.find(a.empty);
            ASSERT_NE(at, std::string::npos) << a.file;
            // Inserts just before the closing quote: `<upgrade url=""` is 15 characters long, so
            // the address goes at offset 14, giving `<upgrade url="` followed by the address and
            // the closing `"`.
            text.insert(at + a.empty.size() - 1, a.address);
            program.Write(a.file, text);
        }
    }

    TempDir program;
    CliRig rig;
    std::shared_ptr<sim::SimulatedMouse> arc;
};

TEST_F(CliUpdateTest, CheckComparesTheProgramAndTheMousesFirmware) {
    // The server offers 1.0.1 against the program's 1.0.0, and firmware 105 (shown as 1.05)
    // against the Arc's 1.03.
    server_->Put("vellomir/version", "1.0.1");
    server_->Put("vellomir/firmware/arc/mouse/version", "105");
    const CliRig::Result result = rig.Run({"check-update", "--json"});
    EXPECT_EQ(result.code, kExitOk) << result.err;
    const auto json = result.Json();
    ASSERT_TRUE(json) << result.out;
    EXPECT_EQ((*json)["program"]["version"].AsString(), "1.0.0");
    // Without self-update built in, the program's version is never asked for.
    if (kSelfUpdateBuilt) {
        EXPECT_EQ((*json)["program"]["latest"].AsString(), "1.0.1");
        EXPECT_EQ((*json)["program"]["update"].AsString(), "available");
    } else {
        EXPECT_EQ((*json)["program"]["update"].AsString(), "not-checked");
    }
    EXPECT_EQ((*json)["firmware"]["device"].AsString(), "Vellomir Arc");
    EXPECT_EQ((*json)["firmware"]["version"].AsString(), "1.03");
    EXPECT_EQ((*json)["firmware"]["latest"].AsString(), "1.05");
    EXPECT_EQ((*json)["firmware"]["update"].AsString(), "available");
}

TEST_F(CliUpdateTest, FirmwareUpdateFlashesTheNewImageIntoTheMouse) {
    // 2053 bytes, not a multiple of 16, so the padding of the last block is tested.
    std::string image(2048 + 5, '\0');
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 7 + 1);
    server_->Put("vellomir/firmware/arc/mouse/version", "105");
    const fs::path archive = program / "scratch.zip";
    ASSERT_TRUE(WriteZip(archive, {{.name = "firmware     -105.bin", .data = image}}));
    // The archive is served as the raw bytes of the zip file written above.
    server_->Put("vellomir/firmware/arc/mouse/firmware-105.zip", *ReadWholeFile(archive, 1 << 20));

    const CliRig::Result result = rig.Run({"update-firmware"});
    EXPECT_EQ(result.code, kExitOk) << result.err;
    EXPECT_EQ(result.out, "the Vellomir Arc runs firmware 1.05 now\n");
    EXPECT_NE(result.err.find("Updating firmware: 100%"), std::string::npos) << result.err;
    std::vector<std::uint8_t> expected(image.begin(), image.end());
    // Rounds up to a multiple of 16 and pads with 0xFF: (2053 + 15) / 16 * 16 = 2064, so 11 bytes
    // of 0xFF are added.
    expected.resize((image.size() + 15) / 16 * 16, 0xFF);
    EXPECT_EQ(arc->Loader().Image(), expected);
}

TEST_F(CliUpdateTest, UpToDateFirmwareIsLeftAlone) {
    // Same version as the Arc runs, so no transfer may start.
    server_->Put("vellomir/firmware/arc/mouse/version", "103");
    const CliRig::Result result = rig.Run({"update-firmware"});
    EXPECT_EQ(result.code, kExitOk) << result.err;
    EXPECT_EQ(result.out, "the firmware of the Vellomir Arc is up to date (1.03)\n");
    EXPECT_EQ(arc->Loader().CompletedTransfers(), 0);
}

TEST_F(CliUpdateTest, AServerWithoutAnswersIsReported) {
    // The rig already uses `program`, so rewriting it with a port nothing listens on changes the
    // next runs.
    WriteProgramFolder("http://127.0.0.1:" + std::to_string(UnusedLocalPort()));
    const CliRig::Result check = rig.Run({"check-update"});
    EXPECT_EQ(check.code, kExitUpdate);
    EXPECT_NE(check.out.find("Firmware of the Vellomir Arc 1.03: the update server did not answer"),
              std::string::npos)
        << check.out;
    // The per-item result goes to standard output, and the overall failure goes to standard error.
    EXPECT_EQ(check.err, "vellomir-cli: the update server did not answer\n");
    const CliRig::Result update = rig.Run({"update-firmware"});
    EXPECT_EQ(update.code, kExitUpdate);
    EXPECT_EQ(arc->Loader().CompletedTransfers(), 0);
}

TEST_F(CliUpdateTest, TheShippedDataAsksNoServer) {
    // The shipped files keep their empty addresses, so both checks report "not-offered" with exit
    // code 0.
    rig.UseProgramFolder(BuiltProgramFolder());
    const CliRig::Result check = rig.Run({"check-update", "--json"});
    EXPECT_EQ(check.code, kExitOk) << check.err;
    const auto json = check.Json();
    ASSERT_TRUE(json) << check.out;
    if (kSelfUpdateBuilt) {
        EXPECT_EQ((*json)["program"]["update"].AsString(), "not-offered");
    }
    EXPECT_EQ((*json)["firmware"]["update"].AsString(), "not-offered");
    const CliRig::Result text = rig.Run({"check-update"});
    if (kSelfUpdateBuilt) {
        EXPECT_NE(text.out.find("no update server is set"), std::string::npos) << text.out;
    }
    // The local server must have received no request at all.
    EXPECT_TRUE(server_->RequestedPaths().empty());
}

}  // namespace
}  // namespace vellomir::test
