#include "ui/MainLayout.h"

#include <cmath>

#include "ui/MainControlIds.h"

namespace vellomir {

namespace {

// The pages' top-left corner in window coordinates; it does not move when the window scales.
constexpr int kPageOriginX = 200;
constexpr int kPageOriginY = 80;

int Scaled(double scale, int value) {
    return static_cast<int>(scale * value);
}

// A rectangle `width` wide, centred in a client `clientWidth` wide.
LayoutRect CentredH(int clientWidth, int width, int top, int bottom) {
    const int left = (clientWidth - width) / 2;
    return {left, top, left + width, bottom};
}

}  // namespace

MainLayout ComputeMainLayout(int W, int H, ImageSize modelPicture, ImageSize logo) {
    MainLayout layout;
    const double s = static_cast<double>(H) / kDesignHeight;
    layout.scale = s;
    auto& r = layout.rects;
    r[kIdBackground] = {0, 0, W, H};
    r[kIdTopBar] = {1, 1, W - 1, 50};
    r[kIdBottomBar] = {1, H - 50, W - 1, H - 1};
    r[kIdCloseButton] = {W - 50, 10, W - 20, 40};
    r[kIdMinimizeButton] = {W - 82, 10, W - 52, 40};
    r[kIdSettingsButton] = {W - 114, 10, W - 84, 40};
    // The maximise button has no place of its own in the design: it goes left of the settings button.
    r[kIdMaximizeButton] = {W - 146, 10, W - 116, 40};
    r[kIdWindowTitle] = CentredH(W, 260, 10, 40);
    r[kIdVersionText] = {25, H - 38, 225, H - 12};
    r[kIdWebsiteLink] = CentredH(W, 800, H - 38, H - 12);
    r[kIdBattery] = {W - 130, 50, W - 35, 80};
    // The connection title is wider than the design's 100 pixels so that its longest text fits.
    r[kIdConnectionTitle] = {25, 11, 225, 38};
    r[kIdProfileButton] = {W - 170, H - 38, W - 20, H - 12};
    // The factory-reset button has no place in the design either: left of the profile button.
    r[kIdFactoryResetButton] = {W - 330, H - 38, W - 180, H - 12};
    r[kIdTabBackground] = {1, 50, 201, H - 50};
    r[kIdTabBar] = {1, 120, 191, 480};
    for (int page : {kIdPageKeys, kIdPageDpi, kIdPageMacros, kIdPageLighting, kIdPageDevice}) {
        r[page] = {200, 80, W - 20, H - 50};
    }
    r[kIdPageHome] = {20, 80, W - 20, H - 50};
    const int panelLeft = 230 + Scaled(s, 250);
    r[kIdPageKeyPanel] = {panelLeft, 80 + Scaled(s, 50), panelLeft + 600, H - 50};
    r[kIdPageProgramSettings] = {1, 50, W - 1, H - 40};
    r[kIdDeviceList] = {200, 200, W - 200, H - 100};
    // The browse buttons stand either side of the list, half-way down.
    const int middle = (200 + H - 100) / 2;
    r[kIdPreviousDevice] = {150, middle - 20, 190, middle + 20};
    r[kIdNextDevice] = {W - 190, middle - 20, W - 150, middle + 20};
    const int noDeviceWidth = Scaled(s, 500);
    r[kIdNoDevicePicture] = CentredH(W, noDeviceWidth, Scaled(s, 200), Scaled(s, 200) + Scaled(s, 80));
    r[kIdNoDeviceText] = r[kIdNoDevicePicture];
    if (modelPicture.width > 1) {
        const int left = W - modelPicture.width - 150;
        r[kIdModelPicture] = {left, 135, left + modelPicture.width, 135 + modelPicture.height};
    }
    if (logo.width > 1) r[kIdLogo] = {10, 70, 10 + logo.width, 70 + logo.height};
    return layout;
}

LayoutRect PlaceOnPage(double scale, const LayoutRect& design) {
    auto x = [scale](int v) {
        return kPageOriginX + static_cast<int>(std::lround((v - kPageOriginX) * scale));
    };
    auto y = [scale](int v) {
        return kPageOriginY + static_cast<int>(std::lround((v - kPageOriginY) * scale));
    };
    return {x(design.left), y(design.top), x(design.right), y(design.bottom)};
}

ImageSize InitialWindowSize(ImageSize available) {
    if (available.width >= kDesignWidth && available.height >= kDesignHeight) {
        return {kDesignWidth, kDesignHeight};
    }
    // Scaled by whichever side is shorter in proportion; whole pixels, in integers.
    if (available.width * kDesignHeight <= available.height * kDesignWidth) {
        return {available.width, available.width * kDesignHeight / kDesignWidth};
    }
    return {available.height * kDesignWidth / kDesignHeight, available.height};
}

}  // namespace vellomir
