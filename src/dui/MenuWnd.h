#pragma once
// Pop-up menus. A chosen item posts `message` with the item's id as wParam to the owner window; the
// menu closes on a choice, a click elsewhere or CloseAll.

#include <QPoint>
#include <string>
#include <vector>

namespace DUI {

class MWindow;

struct MenuItem {
    int id = 0;
    std::string text;
    bool enabled = true;
};

class MenuWnd {
public:
    // Opens the menu with its top-left corner at `screenPos`, `width` pixels wide. Any open menu closes
    // first. Returns false when the owner has no window or there are no items.
    static bool Popup(MWindow* owner, QPoint screenPos, int width, unsigned message,
                      const std::vector<MenuItem>& items);
    static bool IsOpen();
    static void CloseAll();
    // Chooses the item with this id in the open menu as the user would (tests); false when there is no
    // such enabled item.
    static bool ChooseItem(int itemId);
};

}  // namespace DUI
