// The device list and the battery: what is listed, what gets selected, paging, and the user's choice.

#include <gtest/gtest.h>

#include <QTest>

#include "RecordingDialog.h"
#include "dui/BatteryCtrl.h"
#include "dui/CDeviceList.h"

namespace {

using vellomir::test::Notification;
using vellomir::test::RecordingDialog;

// Model type numbers that are passed to AddDevice and reported back by selection and
// notifications.
constexpr int kArc = 1, kDrift = 2, kApex = 3;

class DeviceList : public testing::Test {
protected:
    void SetUp() override {
        // Room for three cards a page.
        list_ = dialog_.CreateControl<DUI::CDeviceList>(57, {0, 0, 800, 400});
        list_->AddDevice("Arc", kArc, "device/arc.png");
        list_->AddDevice("Drift", kDrift, "device/drift.png");
        list_->AddDevice("Apex 8K", kApex, "device/apex8k.png");
    }

    RecordingDialog dialog_{900, 500};
    DUI::CDeviceList* list_ = nullptr;
};

TEST_F(DeviceList, ListsFoundModelsAndSelectsAPresentOne) {
    // Added models are known but not listed until a state is set for them.
    EXPECT_TRUE(list_->Listed().empty());
    list_->SetAllDeviceState(0);
    list_->SetDeviceState(kDrift, 1, 0);  // receiver found, its mouse off line
    list_->SetDeviceState(kApex, 0, 1);
    // Arc has no state and stays unlisted. Listed keeps the AddDevice order, so Drift comes before
    // Apex. Only Apex has its second flag set, which gives the online count of 1.
    ASSERT_EQ(list_->Listed().size(), 2u);
    EXPECT_EQ(list_->Listed()[0]->deviceType, kDrift);
    EXPECT_EQ(list_->GetOnlineDevCount(), 1);

    struct Case {
        int wanted;
        int selected;
    };
    // Only Apex is online, so every request leaves Apex selected: Drift (listed but off line), Arc
    // (not listed) and the unknown type 999.
    for (const Case c : {Case{kApex, kApex}, Case{kDrift, kApex}, Case{kArc, kApex}, Case{999, kApex}}) {
        list_->SetSelectDevice(c.wanted);
        EXPECT_EQ(list_->GetSelectDevice(), c.selected) << c.wanted;
    }
    list_->SetDeviceState(kDrift, 1, 1);
    // Once Drift's second flag is set, it can be selected.
    list_->SetSelectDevice(kDrift);
    EXPECT_EQ(list_->GetSelectDevice(), kDrift);

    list_->SetAllDeviceState(0);
    EXPECT_TRUE(list_->Listed().empty());
    list_->SetSelectDevice(kDrift);
    // With nothing listed, the selection falls back to 0.
    EXPECT_EQ(list_->GetSelectDevice(), 0);
    EXPECT_EQ(list_->GetOnlineDevCount(), 0);
}

TEST_F(DeviceList, AClickOnACardChoosesItsModel) {
    list_->SetDeviceState(kArc, 0, 1);
    list_->SetDeviceState(kDrift, 1, 1);
    list_->SetDeviceVersion(kDrift, 0x105);
    list_->SetDeviceBattery(kDrift, 0x5A, 0);
    // Two cards of 240 with a gap of 28, centred in 800: the second starts at 400 + 14.
    QTest::mouseClick(list_->GetWidget(), Qt::LeftButton, {}, QPoint(530, 190));
    QTest::mouseClick(list_->GetWidget(), Qt::LeftButton, {}, QPoint(10, 190));  // beside the cards
    // Only the card click reports, as id 57, code 2, value kDrift; the click at x = 10 reports
    // nothing.
    EXPECT_EQ(dialog_.notifications, (std::vector<Notification>{{57, 2, kDrift}}));
    EXPECT_EQ(list_->GetSelectDevice(), kDrift);
    // The release number prints as major.minor from its hex digits: 0x105 gives V1.05 and 0x210
    // gives V2.10.
    EXPECT_EQ(DUI::FormatReleaseNumber(0x105), "V1.05");
    EXPECT_EQ(DUI::FormatReleaseNumber(0x210), "V2.10");
}

TEST_F(DeviceList, BrowsingTurnsPagesAndWrapsAround) {
    list_->SetRect({0, 0, 500, 400});  // one card a page
    for (int type : {kArc, kDrift, kApex})
        list_->SetDeviceState(type, 0, 1);
    EXPECT_EQ(list_->GetPageCount(), 3);
    std::vector<int> pages;
    for (int i = 0; i < 4; ++i) {
        // An index of -1 turns to the next page and wraps after the last one. Starting on page 0,
        // four steps give 1, 2, 0, 1.
        list_->SetSelectIndex(-1);
        pages.push_back(list_->GetPage());
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 0, 1}));
    // Selecting by index also turns to that card's page. Selection made by the program sends no
    // notification.
    list_->SetSelectIndex(2);
    EXPECT_EQ(list_->GetSelectDevice(), kApex);
    EXPECT_EQ(list_->GetPage(), 2);
    EXPECT_TRUE(dialog_.notifications.empty());
}

TEST(Battery, SecondIsTheLevelAndFirstOneMeansCharging) {
    RecordingDialog dialog;
    auto* battery = dialog.CreateControl<DUI::BatteryCtrl>(43, {10, 10, 105, 40});
    // HasInfo stays false until SetBatteryInfo is first called.
    EXPECT_FALSE(battery->HasInfo());
    struct Case {
        int first, second, level;
        bool charging;
    };
    // The level is the second value clamped to 0..100, and only a first value of 1 means charging.
    // The pair 0, 0 alone reads as 100, while 2, 0 stays at 0.
    for (const Case c : {Case{0, 90, 90, false}, Case{0, 100, 100, false}, Case{1, 40, 40, true},
                         Case{2, 150, 100, false}, Case{0, -3, 0, false}, Case{2, 0, 0, false},
                         Case{0, 0, 100, false}}) {  // no battery reading: a mouse on its cable
        battery->SetBatteryInfo(c.first, c.second);
        EXPECT_EQ(battery->GetLevel(), c.level) << c.first << "," << c.second;
        EXPECT_EQ(battery->IsCharging(), c.charging) << c.first << "," << c.second;
    }
    EXPECT_TRUE(battery->HasInfo());
}

}  // namespace
