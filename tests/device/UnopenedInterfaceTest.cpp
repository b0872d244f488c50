// Supported interfaces that cannot be opened are remembered with the reason, so the programs can
// name the mouse and the udev rule instead of saying that no mouse is there.

#include <gtest/gtest.h>

#include "RefusingBackend.h"
#include "SimRig.h"

namespace vellomir {
namespace {

using test::kArcType;
using test::kCableProduct;
using test::kVendor;

class UnopenedInterfaceTest : public ::testing::Test {
protected:
    UnopenedInterfaceTest() { test::SimRig::AddCatalogue(); }
    ~UnopenedInterfaceTest() override { SetHidBackend(nullptr); }

    // Installs a backend over the rig's devices that refuses paths containing `part`.
    void Refuse(const std::string& part, bool permissionDenied = true) {
        std::shared_ptr<HidBackend> rigBackend(std::shared_ptr<HidBackend>(), &rig.Backend());
        SetHidBackend(std::make_shared<test::RefusingBackend>(rigBackend, part, permissionDenied));
    }

    test::SimRig rig;
};

TEST_F(UnopenedInterfaceTest, ARefusedMouseIsRememberedWithItsModelAndReason) {
    auto mouse = rig.PlugMouse("ARC1");
    Refuse("");
    test::SimRig::Rescan();

    EXPECT_TRUE(test::SimRig::AllRecords().empty());
    const auto unopened = test::SimRig::Manager().UnopenedInterfaces();
    ASSERT_EQ(unopened.size(), 1u);  // only the protocol interface is tried
    EXPECT_EQ(unopened[0].path, rig.Backend().PathOf(*mouse, sim::kProtocolInterface));
    EXPECT_EQ(unopened[0].vendor_id, kVendor);
    EXPECT_EQ(unopened[0].product_id, kCableProduct);
    EXPECT_EQ(unopened[0].dev_type, kArcType);
    EXPECT_EQ(unopened[0].dev_mode, kModeCable);
    EXPECT_TRUE(unopened[0].permission_denied);
    EXPECT_EQ(unopened[0].message, "Permission denied");
    EXPECT_TRUE(test::ProtocolWrites(*mouse).empty());
}

TEST_F(UnopenedInterfaceTest, TheListFollowsTheLastEnumeration) {
    auto mouse = rig.PlugMouse("ARC1");
    Refuse("", /*permissionDenied=*/false);
    test::SimRig::Rescan();
    ASSERT_EQ(test::SimRig::Manager().UnopenedInterfaces().size(), 1u);
    EXPECT_FALSE(test::SimRig::Manager().UnopenedInterfaces()[0].permission_denied);

    // Access granted (the rule installed, the mouse replugged): the next rescan forgets the failure.
    Refuse("nothing-matches-this");
    test::SimRig::Rescan();
    EXPECT_TRUE(test::SimRig::Manager().UnopenedInterfaces().empty());
    ASSERT_EQ(test::SimRig::AllRecords().size(), 1u);
    EXPECT_EQ(test::SimRig::AllRecords()[0].dev_type, kArcType);
}

}  // namespace
}  // namespace vellomir
