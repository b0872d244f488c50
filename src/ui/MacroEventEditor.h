#pragma once
// The event list of the macro page with everything that edits it by hand: the list control (166), the
// insert, delete and delete-all buttons, the row menu, the event edit panel and the key dialog. The
// macro page owns it: it builds it after its own controls, hands it the notifications and window
// messages it does not handle itself, shows the selected macro's events through it and locks it while
// recording. The recorder appends its rows to List() and stores them with SaveEvents().
//
// Every change of the list is stored at once: the rows as shown replace the macro's stored events in
// one transaction on the window's background thread (in the order of the changes); a store that fails
// keeps the events stored before, and the list shows them again.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dui/Rect.h"
#include "macros/MacroEditing.h"

class QKeyEvent;

namespace DUI {
class CRecordList;
class MControl;
class MTabLayout;
}  // namespace DUI

namespace vellomir {

struct PageContext;

// The editor's control ids on the macro page.
enum MacroEventControl : int {
    kIdEventList = 166,
    kIdInsertEvents = 167,
    kIdDeleteEvent = 168,
    kIdClearEvents = 169,
    kIdEventPanelCaption = 185,
    kIdEventTypeCombo = 186,
    kIdEventValueEdit = 187,
    kIdEventButtonCombo = 188,
    kIdEventButtonCaption = 189,
    kIdEventMoveUp = 190,
    kIdEventMoveDown = 191,
};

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
    // The list control (after Build).
    DUI::CRecordList& List();
    // Stores the list as it is now as the shown macro's events (one transaction).
    void SaveEvents();

    // The macro whose events are shown (0: none), and whether its stored events are still being read
    // (the list takes no edits and stores nothing meanwhile).
    int MacroId() const { return macroId_; }
    bool Loading() const { return loading_; }
    // The key captured in the panel's key field since it took the focus (0: none).
    int CapturedKey() const { return capturedKey_; }

private:
    // The list as the editing rules see it (rows and selection), and back.
    MacroEventList Model() const;
    void Show(const MacroEventList& model);
    // Runs an edit on the list; when it changed something the list shows it and is stored.
    bool Edit(const std::function<bool(MacroEventList&)>& change);
    bool Editable() const;

    void OnLoaded(unsigned serial, int macroId, std::vector<MacroRow> rows);
    // An empty list says when no macro is selected.
    void ShowEmptyListText();
    void OpenInsertMenu();
    void OpenRowMenu();
    void Insert(int itemId);
    void OpenPanel(int row);
    void HidePanel();
    void ShowPanel(const EventPanel& panel);
    void OnValueEdit(int code);
    bool OnCapturedKey(const QKeyEvent& event);
    void EndCapture();
    void UpdateEnabled();

    template <class T>
    T* Find(int id) const;

    PageContext& context_;
    DUI::MTabLayout& page_;
    std::vector<DUI::MControl*> controls_;  // in the layout table's order
    DUI::CRecordList* list_ = nullptr;
    int macroId_ = 0;
    bool loading_ = false;
    unsigned loadSerial_ = 0;
    bool locked_ = false;
    bool panelShown_ = false;
    EventKind panelKind_ = EventKind::kDelay;
    bool capturing_ = false;
    int capturedKey_ = 0;
    std::string capturedName_;
};

}  // namespace vellomir
