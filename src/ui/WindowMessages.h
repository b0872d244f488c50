#pragma once
// The main window's own window messages (DUI::MWindow::PostMessage), each number named once.

namespace vellomir {

enum WindowMessage : unsigned {
    kMsgTrayCallback = 1690,     // the tray icon was clicked (lParam: the mouse action)
    kMsgQuitRequest = 1691,      // a request from outside to quit; acted on only with lParam kQuitRequestKey
    kMsgUpdateAvailable = 1692,  // a newer software or firmware version was found
    kMsgDownloadProgress = 1694, // progress of an update download, for the update dialog
    kMsgProfileAction = 1705,    // the profile chooser's choice: wParam ProfileAction, lParam profile id
    kMsgMacroMenu1 = 1709,       // the macro page's menus
    kMsgMacroMenu2 = 1710,
    kMsgMacroMenu3 = 1711,
    kMsgRebindTexts = 2022,      // every control takes its text again (after a language switch)
};

// lParam that makes kMsgQuitRequest quit; any other value is ignored.
inline constexpr long kQuitRequestKey = 610;

}  // namespace vellomir
