#pragma once
// The notification codes a control reports to its dialog's OnMessage(id, code, param).

namespace DUI {

enum NotifyCode : int {
    kNotifyClick = 2,          // click, or the choice of an item (param: the item index where there is one)
    kNotifyMenuButton = 5,     // an item's menu button was clicked (param: item index)
    kNotifySliderDrag = 8,     // a slider is being dragged (param: the position)
    kNotifyItemButton = 9,     // a button inside an item was clicked (param: item index)
    kNotifyTextChanged = 26,   // the user changed an edit's text
    kNotifyColorChanged = 27,  // the user changed a palette's colour
    kNotifyEditEnded = 29,     // an edit lost the focus or the user pressed Return
    kNotifyFocusGained = 30,   // an edit gained the focus
    kNotifyHover = 31,         // the pointer moved onto another item, or off them (param: item index or -1)
};

// Results of ShowModal.
enum ModalResult : int {
    kModalNoWindow = -1,  // the dialog has no window to run
    kModalOK = 1,
    kModalCancel = 2,
};

}  // namespace DUI
