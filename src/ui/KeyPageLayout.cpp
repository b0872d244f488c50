/*
 * Holds the key page's control table and turns each entry's design-size rectangle into window
 * coordinates for a layout scale. Entries of the page itself are scaled about the fixed corner
 * (200, 80), while the function panel's entries and its two sub-panels are scaled offsets added to
 * a panel rectangle the caller passes in. KeyAreaRect and KeyListRect give the two rectangles
 * whose size depends on runtime state: whether the panel shows, and how many keys the list holds.
 */
#include "ui/KeyPageLayout.h"

#include <algorithm>
#include <cmath>

#include "dui/CImageButton.h"
#include "dui/MButton.h"
#include "dui/MButton2.h"
#include "dui/MButton3.h"
#include "dui/MComboBox2.h"
#include "dui/MEdit.h"
#include "dui/MPicture.h"
#include "dui/MText.h"
#include "dui/MouseCtrl.h"
#include "dui/MouseKeyCtrl.h"
#include "protocol/KeyPageRules.h"
#include "texts/TextIds.h"
#include "ui/KeyPage.h"

namespace vellomir {

namespace {

using P = KeyPagePart;

// The list and the key area's heading; the list's height follows the number of keys.
constexpr int kListLeft = 240, kListRight = 480, kListTop = 128;
// KeyAreaRect uses these unscaled, so the key area's top-left corner stays at (230, 80) at every
// scale.
constexpr int kKeyAreaLeft = 230, kKeyAreaTop = 80;

// Each rect is in design size; kPage rects are window coordinates, all others are offsets from the
// panel's corner. The combination and fire-key panels share the offset (252, 42), so they cover
// the same place at any scale.
constexpr KeyPagePlace kControls[] = {
    // Page 50. The key area first: everything else lies on it.
    {DUI::MPicture::kClassName, kIdKeyArea, {kKeyAreaLeft, kKeyAreaTop, 490, 738}, 0, P::kPage},
    {DUI::MText::kClassName, kIdKeyListHeading, {246, 90, 476, 120}, kTextButtonSettings, P::kPage},
    {DUI::MouseKeyCtrl::kClassName, kIdKeyList, {kListLeft, kListTop, kListRight, 600}, 0, P::kPage},
    {DUI::MButton::kClassName, kIdResetAllKeys, {246, 694, 474, 726}, kTextResetAllButtons, P::kPage},
    // Placed over the model's picture by the page.
    {DUI::MouseCtrl::kClassName, kIdKeyPicture, {0, 0, 0, 0}, 0, P::kPage},

    // Page 51: the selected key's name and reset button, then a label above each selector.
    {DUI::MText::kClassName, kIdKeyTitle, {16, 0, 204, 34}, 0, P::kPanel},
    {DUI::CImageButton::kClassName, kIdResetKey, {210, 4, 236, 30}, kTextResetThisButton, P::kPanel},
    {DUI::MText::kClassName, kIdMouseLabel, {16, 42, 238, 62}, kTextMouseFunctions, P::kPanel},
    {DUI::MComboBox2::kClassName, kIdMouseSelector, {16, 63, 238, 93}, 0, P::kPanel},
    {DUI::MText::kClassName, kIdMediaLabel, {16, 100, 238, 120}, kTextMultimedia, P::kPanel},
    {DUI::MComboBox2::kClassName, kIdMediaSelector, {16, 121, 238, 151}, 0, P::kPanel},
    {DUI::MText::kClassName, kIdMacroLabel, {16, 158, 238, 178}, kTextMacroFunction, P::kPanel},
    {DUI::MComboBox2::kClassName, kIdMacroSelector, {16, 179, 238, 209}, 0, P::kPanel},
    {DUI::MText::kClassName, kIdShortcutLabel, {16, 216, 238, 236}, kTextShortcuts, P::kPanel},
    {DUI::MComboBox2::kClassName, kIdShortcutSelector, {16, 237, 238, 267}, 0, P::kPanel},
    {DUI::MText::kClassName, kIdDpiLabel, {16, 274, 238, 294}, kTextDpiFunctions, P::kPanel},
    {DUI::MComboBox2::kClassName, kIdDpiSelector, {16, 295, 238, 325}, 0, P::kPanel},
    {DUI::MText::kClassName, kIdSpecialLabel, {16, 332, 238, 352}, kTextSpecialFunctions, P::kPanel},
    {DUI::MComboBox2::kClassName, kIdSpecialSelector, {16, 353, 238, 383}, 0, P::kPanel},
    {DUI::MButton2::kClassName, kIdKeyCombinationButton, {16, 398, 238, 432}, kTextKeyCombination, P::kPanel},
    {DUI::MButton2::kClassName, kIdFireKeyButton, {16, 440, 238, 474}, kTextFireKey, P::kPanel},
    {DUI::MButton2::kClassName, kIdDisableButton, {16, 482, 238, 516}, kTextDisabled, P::kPanel},

    // The key-combination panel, right of the selectors.
    {DUI::MPicture::kClassName, kIdCombinationArea, {252, 42, 582, 232}, 0, P::kCombination},
    {DUI::MText::kClassName, kIdCombinationTitle, {268, 54, 540, 82}, kTextKeyCombination, P::kCombination},
    {DUI::CImageButton::kClassName,
     kIdCombinationClose,
     {548, 56, 572, 80},
     kTextClosePanel,
     P::kCombination},
    {DUI::MEdit::kClassName, kIdCombinationEdit, {268, 92, 566, 124}, kTextPressAKey, P::kCombination},
    {DUI::MButton3::kClassName, kIdCtrlToggle, {268, 136, 336, 168}, 0, P::kCombination},
    {DUI::MButton3::kClassName, kIdWinToggle, {345, 136, 413, 168}, 0, P::kCombination},
    {DUI::MButton3::kClassName, kIdAltToggle, {422, 136, 490, 168}, 0, P::kCombination},
    {DUI::MButton3::kClassName, kIdShiftToggle, {499, 136, 567, 168}, 0, P::kCombination},
    {DUI::MButton::kClassName, kIdApplyCombination, {268, 184, 566, 216}, kTextApply, P::kCombination},

    // The fire-key panel, in the same place.
    {DUI::MPicture::kClassName, kIdFireKeyArea, {252, 42, 582, 260}, 0, P::kFireKey},
    {DUI::MText::kClassName, kIdFireKeyTitle, {268, 54, 540, 82}, kTextFireKey, P::kFireKey},
    {DUI::CImageButton::kClassName, kIdFireKeyClose, {548, 56, 572, 80}, kTextClosePanel, P::kFireKey},
    {DUI::MText::kClassName, kIdFireKeyTimesLabel, {268, 94, 420, 124}, kTextFireKeyTimes, P::kFireKey},
    {DUI::MEdit::kClassName, kIdFireKeyTimes, {430, 94, 566, 124}, 0, P::kFireKey},
    {DUI::MText::kClassName,
     kIdFireKeyIntervalLabel,
     {268, 134, 420, 164},
     kTextFireKeyInterval,
     P::kFireKey},
    {DUI::MEdit::kClassName, kIdFireKeyInterval, {430, 134, 566, 164}, 0, P::kFireKey},
    {DUI::MText::kClassName, kIdFireKeyHint, {268, 172, 566, 204}, kTextFireKeyRange, P::kFireKey},
    {DUI::MButton::kClassName, kIdApplyFireKey, {268, 212, 566, 244}, kTextApply, P::kFireKey},
};

// Rounds to nearest with halves away from zero. Example: scale 1.25, value 30 gives 37.5 and then
// 38; value -30 gives -38.
int Scaled(double scale, int value) {
    return static_cast<int>(std::lround(value * scale));
}

}  // namespace

// A view over the static table, valid for the program's whole run, in the order the table
// declares.
std::span<const KeyPagePlace> KeyPageControls() {
    return kControls;
}

// `panel` is used only for non-page entries; page entries ignore it.
DUI::Rect PlaceKeyPageControl(const KeyPagePlace& entry, double scale, const DUI::Rect& panel) {
    const DUI::Rect& r = entry.rect;
    if (entry.part == P::kPage) {
        // The page keeps its top-left corner (200, 80).
        auto x = [scale](int v) { return 200 + Scaled(scale, v - 200); };
        // Example at scale 1.5 for the reset-all button: left 246 becomes 200 + round(46 x 1.5) =
        // 269, top 694 becomes 80 + round(614 x 1.5) = 1001. An all-zero rect, as the key picture
        // has, comes out at (200 - 200 x scale, 80 - 80 x scale), not at the origin.
        auto y = [scale](int v) { return 80 + Scaled(scale, v - 80); };
        return {x(r.left), y(r.top), x(r.right), y(r.bottom)};
    }
    // Only the offsets are scaled; the panel corner is added as given. Example at scale 1.5: the
    // mouse selector's top 63 becomes panel.top + 95 (94.5 rounded up).
    return {panel.left + Scaled(scale, r.left), panel.top + Scaled(scale, r.top),
            panel.left + Scaled(scale, r.right), panel.top + Scaled(scale, r.bottom)};
}

DUI::Rect KeyAreaRect(double scale, bool withPanel) {
    // Truncates rather than rounds. Example at scale 1.25: width 325 (625 with the panel), height
    // 822.5 cut to 822. At scale 1 the size is 260 x 658, the key-area table entry's size.
    const int width = static_cast<int>((withPanel ? 500 : 260) * scale);
    return {kKeyAreaLeft, kKeyAreaTop, kKeyAreaLeft + width, kKeyAreaTop + static_cast<int>(658 * scale)};
}

// Left, top and right match what PlaceKeyPageControl gives the list's table entry at the same
// scale.
DUI::Rect KeyListRect(double scale, int keys, int bottom) {
    const int left = 200 + Scaled(scale, kListLeft - 200);
    const int top = 80 + Scaled(scale, kListTop - 80);
    const int right = 200 + Scaled(scale, kListRight - 200);
    // The bottom is the lesser of the height the keys need and `bottom`, but never above `top`.
    // Example at scale 1: top 128, a 300-pixel list and bottom 600 give 428; bottom 100 gives 128,
    // an empty list.
    return {left, top, right, std::min(top + KeyListHeight(keys, scale), std::max(bottom, top))};
}

}  // namespace vellomir
