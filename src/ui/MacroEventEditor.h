#pragma once
// The event list of the macro page with everything that edits it by hand: the list control (166), the
// insert, delete and delete-all buttons, the row menu, the event edit panel and the key dialog. The
// macro page owns it: it builds it after its own controls, hands it the notifications and window
// messages it does not handle itself, shows the selected macro's events through it and locks it while
// recording. The recorder appends its rows to List() and stores them with SaveEvents().

#include <cstdint>

#include "dui/Rect.h"

namespace DUI {
class CRecordList;
class MTabLayout;
}  // namespace DUI

namespace vellomir {

struct PageContext;

class MacroEventEditor {
public:
    MacroEventEditor(PageContext& context, DUI::MTabLayout& page);
    ~MacroEventEditor();
    MacroEventEditor(const MacroEventEditor&) = delete;
    MacroEventEditor& operator=(const MacroEventEditor&) = delete;

    // Creates the list, its buttons and the event edit panel in `page`.
    void Build(DUI::MTabLayout& page);
    // Places them; `client` is the window's client area, `scale` its height / 788.
    void Layout(const DUI::Rect& client, double scale);
    // A notification of one of its controls; true when the id is the editor's.
    bool OnMessage(int id, int code, std::intptr_t param);
    // The insert menu's and the row menu's choices (1710, 1711); true when handled.
    bool OnWindowMessage(unsigned msg, std::intptr_t wParam, std::intptr_t lParam);

    // Loads and shows the events of the macro, or empties the list when macroId <= 0.
    void ShowEvents(int macroId);
    // Locks the list, its buttons and the panel while a recording runs.
    void SetLocked(bool locked);
    DUI::CRecordList& List();
    // Stores the list as it is now as the shown macro's events (one transaction).
    void SaveEvents();
};

}  // namespace vellomir
