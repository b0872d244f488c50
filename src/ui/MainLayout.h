#pragma once
// Where the main window puts its controls for a client area of W x H (UISize). The layout scale is
// s = H / 788; products with s are truncated. Pure: the window applies the rectangles.

#include <map>

#include "dui/Rect.h"

namespace vellomir {

using LayoutRect = DUI::Rect;

struct ImageSize {
    int width = 0;
    int height = 0;
};

struct MainLayout {
    double scale = 1.0;
    // Rectangle of every control id the window places.
    std::map<int, LayoutRect> rects;
};

// `modelPicture` and `logo` are the sizes of the loaded images; an image not wider than one pixel is
// not placed.
MainLayout ComputeMainLayout(int width, int height, ImageSize modelPicture, ImageSize logo);

// The window's first size on a screen whose free area is `available`: 1300 x 788, scaled down
// (keeping the proportions) when the free area is smaller.
ImageSize InitialWindowSize(ImageSize available);

// A page control's rectangle at the window's scale, from its rectangle at the design size (window
// coordinates): the pages keep their top-left corner (200, 80) and scale from there, rounding.
LayoutRect PlaceOnPage(double scale, const LayoutRect& design);

}  // namespace vellomir
