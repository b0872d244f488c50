// Where the main window puts its controls, for the design size, a maximised 1366 x 768 screen and the
// size the window takes on a screen smaller than its design.

#include <gtest/gtest.h>

#include "ui/MainControlIds.h"
#include "ui/MainLayout.h"

namespace vellomir::test {
namespace {

// The table covers two client sizes. At the design size, 1300 x 788, placements equal the design
// coordinates. At a maximised 1366 x 768, sizes shrink by 768 / 788 and are cut down: the
// no-device picture's 500 × 80 becomes 487 × 77.
TEST(MainLayoutTest, PlacesTheControlsForTheClientSize) {
    struct Case {
        int width, height;
        int id;
        LayoutRect rect;
    };
    const Case cases[] = {
        {1300, 788, kIdCloseButton, {1250, 10, 1280, 40}},
        {1300, 788, kIdMinimizeButton, {1218, 10, 1248, 40}},
        {1300, 788, kIdSettingsButton, {1186, 10, 1216, 40}},
        {1300, 788, kIdWindowTitle, {520, 10, 780, 40}},
        {1300, 788, kIdProfileButton, {1130, 750, 1280, 776}},
        {1300, 788, kIdTabBar, {1, 120, 191, 480}},
        {1300, 788, kIdPageDpi, {200, 80, 1280, 738}},
        {1300, 788, kIdPageHome, {20, 80, 1280, 738}},
        {1300, 788, kIdPageProgramSettings, {1, 50, 1299, 748}},
        {1300, 788, kIdDeviceList, {200, 200, 1100, 688}},
        {1300, 788, kIdPageKeyPanel, {480, 130, 1080, 738}},
        {1300, 788, kIdNoDevicePicture, {400, 200, 900, 280}},
        {1300, 788, kIdModelPicture, {790, 135, 1150, 555}},
        // Maximised on 1366 x 768: s = 768 / 788, products truncated.
        {1366, 768, kIdPageKeyPanel, {473, 128, 1073, 718}},
        {1366, 768, kIdNoDevicePicture, {439, 194, 926, 271}},
        {1366, 768, kIdBattery, {1236, 50, 1331, 80}},
    };
    for (const Case& c : cases) {
        // The third argument is the model picture's image size and the fourth is the logo's. A {0,
        // 0} logo is left out. At design size the model picture takes exactly its 360 × 420 (790
        // to 1150, 135 to 555).
        const MainLayout layout = ComputeMainLayout(c.width, c.height, {360, 420}, {0, 0});
        // ASSERT stops the case before rects.at, which would throw for an id the layout did not
        // place.
        ASSERT_TRUE(layout.rects.count(c.id)) << c.id;
        EXPECT_EQ(layout.rects.at(c.id), c.rect) << c.width << "x" << c.height << " control " << c.id;
    }
}

// An image without a usable size gets no entry in rects: a 1 × 1 model picture and a 0 × 0 logo
// are both absent. A 120 × 30 logo is placed at exactly that size from (10, 70).
TEST(MainLayoutTest, ImagesNotLoadedAreNotPlaced) {
    const MainLayout layout = ComputeMainLayout(1300, 788, {1, 1}, {0, 0});
    EXPECT_FALSE(layout.rects.count(kIdModelPicture));
    EXPECT_FALSE(layout.rects.count(kIdLogo));
    EXPECT_EQ(ComputeMainLayout(1300, 788, {}, {120, 30}).rects.at(kIdLogo), (LayoutRect{10, 70, 130, 100}));
}

// InitialWindowSize keeps 1300 x 788 when it fits; otherwise it keeps that ratio and truncates. A
// height of 728 gives 1300 × 728 / 788 = 1201.02, so 1201. A width of 1280 gives 788 × 1280 / 1300
// = 775.9, so 775.
TEST(MainLayoutTest, WindowFitsASmallScreenAndKeepsEveryControlInside) {
    struct Case {
        ImageSize available;
        ImageSize window;
    };
    const Case cases[] = {
        {{1920, 1040}, {1300, 788}},
        {{1300, 788}, {1300, 788}},
        {{1366, 728}, {1201, 728}},  // 1366 x 768 with a 40-pixel panel
        {{1280, 1024}, {1280, 775}},
    };
    for (const Case& c : cases) {
        const ImageSize size = InitialWindowSize(c.available);
        EXPECT_EQ(size.width, c.window.width) << c.available.width << "x" << c.available.height;
        EXPECT_EQ(size.height, c.window.height) << c.available.width << "x" << c.available.height;
        const MainLayout layout = ComputeMainLayout(size.width, size.height, {360, 420}, {120, 30});
        for (const auto& [id, rect] : layout.rects) {
            EXPECT_GE(rect.left, 0) << id;
            EXPECT_GE(rect.top, 0) << id;
            EXPECT_LE(rect.right, size.width) << id;
            EXPECT_LE(rect.bottom, size.height) << id;
            EXPECT_FALSE(rect.IsEmpty()) << id;
        }
        // The window buttons stand side by side without overlapping.
        const int buttons[] = {kIdMaximizeButton, kIdSettingsButton, kIdMinimizeButton, kIdCloseButton};
        // Three adjacent pairs, left to right. At design size the buttons are 30 wide with 2-pixel
        // gaps: 1186–1216, 1218–1248, 1250–1280.
        for (int i = 0; i + 1 < 4; ++i)
            EXPECT_LE(layout.rects.at(buttons[i]).right, layout.rects.at(buttons[i + 1]).left);
    }
}

// Unlike ComputeMainLayout, PlaceOnPage rounds. It scales each edge's distance from (200, 80),
// where the DPI page starts at design size. At 768 / 788 the top 92 becomes 80 + 12 × 0.9746 =
// 91.7, so 92. At 0.5 the right edge 400 becomes 200 + 200 × 0.5 = 300.
TEST(MainLayoutTest, PageControlsScaleFromThePageCorner) {
    struct Case {
        double scale;
        LayoutRect design;
        LayoutRect placed;
    } const cases[] = {
        {1.0, {230, 92, 770, 122}, {230, 92, 770, 122}},
        {0.5, {200, 80, 400, 180}, {200, 80, 300, 130}},
        // 768 / 788: every edge rounded to the nearest pixel (570 × 0.9746 = 555.53 rounds to 556).
        {768.0 / 788.0, {230, 92, 770, 122}, {229, 92, 756, 121}},
    };
    for (const Case& c : cases) {
        const LayoutRect r = PlaceOnPage(c.scale, c.design);
        EXPECT_EQ(r.left, c.placed.left) << c.scale;
        EXPECT_EQ(r.top, c.placed.top) << c.scale;
        EXPECT_EQ(r.right, c.placed.right) << c.scale;
        EXPECT_EQ(r.bottom, c.placed.bottom) << c.scale;
    }
}

}  // namespace
}  // namespace vellomir::test
