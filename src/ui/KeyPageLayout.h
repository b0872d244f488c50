#pragma once
// The key page's controls and where they go: a table of {class, id, place, text} in the window's design
// size (1300 x 788), and the placing of one control for the window's layout scale. Controls of page 50
// are placed in window coordinates around the page's top-left corner (200, 80); the function panel's
// controls (page 51) and its two sub-panels are placed from the panel's top-left corner, which the
// window puts at 230 + 250 x scale, 80 + 50 x scale.

#include <span>

#include "dui/Rect.h"

namespace vellomir {

enum class KeyPagePart {
    kPage,         // page 50: the key area, the key list and its buttons, the picture's labels
    kPanel,        // page 51: the function panel
    kCombination,  // the key-combination panel, on page 51
    kFireKey,      // the fire-key panel, on page 51
};

struct KeyPagePlace {
    const char* className;
    int id;
    DUI::Rect rect;  // kPage: window coordinates; the others: from the panel's top-left corner
    int text;        // language text of its title or tooltip; 0: none
    KeyPagePart part;
};

std::span<const KeyPagePlace> KeyPageControls();

// The control's place at `scale`, in window coordinates; `panel` is page 51's rectangle.
DUI::Rect PlaceKeyPageControl(const KeyPagePlace& entry, double scale, const DUI::Rect& panel);

// The key area behind the list (and, when the function panel shows, behind the panel's column):
// 260 x scale wide, 500 x scale with the panel, 658 x scale high from (230, 80).
DUI::Rect KeyAreaRect(double scale, bool withPanel);

// The list's place for `keys` keys, no lower than `bottom`.
DUI::Rect KeyListRect(double scale, int keys, int bottom);

}  // namespace vellomir
