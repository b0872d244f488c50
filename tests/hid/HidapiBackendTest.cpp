/*
 * Runs the hidapi backend on the machine itself. Enumeration must match the hidraw nodes the
 * kernel lists, and failed opens carry hidapi's reason. The udev hotplug monitor starts once and
 * restarts after a stop. The backend chooser picks the simulator only when VELLOMIR_SIMULATE names
 * a known preset. Results depend on the machine, so the checks compare with the kernel's own
 * listing rather than fixed values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "hid/HidapiBackend.h"
#include "sim/BackendChoice.h"

namespace vellomir {
namespace {

// The hidraw nodes the kernel shows, as hidapi names them.
std::set<std::string> HidrawNodes() {
    std::set<std::string> nodes;
    // The error_code overload does not throw when /sys/class/hidraw is missing; it yields no
    // entries, so the set stays empty.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/hidraw", error)) {
        nodes.insert("/dev/" + entry.path().filename().string());
    }
    return nodes;
}

TEST(HidapiBackendTest, EnumerationListsEveryHidrawNode) {
    HidapiBackend backend;
    std::set<std::string> paths;
    for (const HidInterfaceInfo& info : backend.Enumerate())
        paths.insert(info.path);
    // On this machine both are empty; elsewhere every node shows up as at least one collection.
    EXPECT_EQ(paths, HidrawNodes());
    // A second enumeration works as well (hidapi is initialised once).
    EXPECT_EQ(backend.Enumerate().size(), HidapiBackend().Enumerate().size());
}

TEST(HidapiBackendTest, AFailedOpenSaysWhyInHidapisWords) {
    HidapiBackend backend;
    OpenFailure why;
    // It is set beforehand so the check below shows that a failed open clears it.
    why.permissionDenied = true;
    EXPECT_EQ(backend.TryOpenPath("/dev/hidraw-none", why), nullptr);
    EXPECT_FALSE(why.permissionDenied);
    // hidapi names the path and the system's reason.
    EXPECT_NE(why.message.find("/dev/hidraw-none"), std::string::npos) << why.message;
    EXPECT_NE(why.message.find("No such file or directory"), std::string::npos) << why.message;
}

TEST(HidapiBackendTest, OpeningAMissingNodeFails) {
    HidapiBackend backend;
    EXPECT_EQ(backend.OpenPath("/dev/hidraw-none"), nullptr);
    EXPECT_EQ(backend.OpenPath(""), nullptr);
    // Neither a missing node nor a file that is not a hidraw node yields any output report sizes.
    EXPECT_TRUE(HidrawOutputReports("/dev/hidraw-none").empty());
    EXPECT_TRUE(HidrawOutputReports("/etc/passwd").empty());
}

TEST(HidapiBackendTest, UdevMonitorStartsAndStops) {
    HidapiBackend backend;
    if (!backend.StartHotplug([](const HotplugEvent&) {})) {
        GTEST_SKIP() << "no udev netlink socket on this machine";
    }
    // A second start while the monitor runs is refused, and stopping twice is harmless.
    EXPECT_FALSE(backend.StartHotplug([](const HotplugEvent&) {})) << "already running";
    backend.StopHotplug();
    backend.StopHotplug();
    ASSERT_TRUE(backend.StartHotplug([](const HotplugEvent&) {})) << "restarts after a stop";
    // The destructor stops it.
}

class BackendChoiceTest : public ::testing::Test {
protected:
    // Tests set VELLOMIR_SIMULATE, and clearing it here keeps that choice out of later tests.
    ~BackendChoiceTest() override { unsetenv("VELLOMIR_SIMULATE"); }
};

TEST_F(BackendChoiceTest, SimulatorOnlyWhenAsked) {
    unsetenv("VELLOMIR_SIMULATE");
    EXPECT_NE(dynamic_cast<HidapiBackend*>(ChooseHidBackend().get()), nullptr);

    setenv("VELLOMIR_SIMULATE", "arc", 1);
    const auto simulated = ChooseHidBackend();
    ASSERT_TRUE(simulated);
    EXPECT_EQ(dynamic_cast<HidapiBackend*>(simulated.get()), nullptr);
    EXPECT_FALSE(simulated->Enumerate().empty()) << "the named mouse is plugged in";

    // An unknown preset falls back to the real backend, and the warning on stderr names the
    // unknown value.
    setenv("VELLOMIR_SIMULATE", "no-such-device", 1);
    testing::internal::CaptureStderr();
    const auto fallback = ChooseHidBackend();
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(dynamic_cast<HidapiBackend*>(fallback.get()), nullptr);
    EXPECT_NE(warning.find("no-such-device"), std::string::npos);
}

}  // namespace
}  // namespace vellomir
