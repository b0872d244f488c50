#pragma once
// Page 53, the macros: the list of stored macros (new, remove, rename in place, import and export
// through its menu), the recorder, and the selected macro's delay and play choices. The event list with
// its editing controls is the page's MacroEventEditor, which lies between the macro list (left column)
// and the recorder and choices (right column).
//
// Store work runs on the window's background thread in the order it was asked for, and what it brings
// back is shown on the UI thread; a result for a macro that is no longer the selected one is dropped.
// The key page reads the macros and its bindings again whenever it comes into view, so names and
// macros changed here show there.
//
// Recording takes the key presses and releases of our own window while it has the focus (no capture of
// the whole desktop); the page, the window's tabs and its profile button stay locked until it stops.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "macros/MacroRecorder.h"
#include "storage/MacroInfo.h"
#include "ui/MainPage.h"
#include "ui/MainPages.h"

class QKeyEvent;
class QObject;

namespace DUI {
class MControl;
class MEdit;
class MacroList;
}  // namespace DUI

namespace vellomir {

class MacroEventEditor;

// The page's control ids (the notifications the window routes to it).
enum MacroPageControl : int {
    kIdMacroList = 156,
    kIdNewMacro = 157,
    kIdRemoveMacro = 158,
    kIdMacroListHeading = 159,
    kIdMacroListArea = 160,
    kIdMacroSettingsArea = 161,
    kIdMacroNameLabel = 162,
    kIdRecordingHint = 163,
    kIdDelayHeading = 164,
    kIdPlayHeading = 165,
    kIdDelayUnit = 170,
    kIdPlayCountUnit = 171,
    kIdRecordButton = 172,
    kIdNoDelay = 174,
    kIdRecordDelays = 175,
    kIdFixedDelay = 176,
    kIdFixedDelayEdit = 178,
    kIdRepeatWhileHeld = 181,
    kIdPressAgainToStop = 182,
    kIdPlayCount = 183,
    kIdPlayCountEdit = 184,
    kIdMacroPageBackdrop = 180,
};

// The items of the macro list's menu (message 1709).
namespace macro_list_item {
inline constexpr int kImportMacro = 101;
inline constexpr int kExportMacro = 102;
inline constexpr int kImportMacroList = 105;
inline constexpr int kExportMacroList = 106;
}  // namespace macro_list_item

class MacroPage : public MainPage {
public:
    explicit MacroPage(PageContext& context);
    ~MacroPage() override;

    int PageId() const override;
    void Build(DUI::MTabLayout& page) override;
    void Layout(const DUI::Rect& client, double scale) override;
    bool OnMessage(int id, int code, std::intptr_t param) override;
    bool OnWindowMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) override;
    void Refresh(bool macroLists) override;
    void ClosePopups() override;

    // Tests: the recorder's millisecond clock, and what the page holds.
    void SetTickSource(std::function<std::uint32_t()> ticks);
    bool Recording() const { return recorder_.Recording(); }
    // The selected macro's id, 0 when none.
    int SelectedMacro() const;
    MacroEventEditor& Editor() { return *editor_; }

private:
    class KeyRouter;

    // --- The macro list
    void LoadMacroList();
    void ShowMacroList(std::vector<MacroInfo> macros);
    void ShowMacro(int macroId);
    void ShowSettings(const MacroInfo& macro);
    void ClearMacro();
    void NewMacro();
    void RemoveMacro();
    void RenameMacroInList(int index);
    void AddListItem(const MacroInfo& macro);
    std::string DisplayName(const std::string& stored) const;
    void ShowNameLabel();
    int IndexOf(int macroId) const;

    // --- Play and delay choices
    void OnDelayChoice(int id);
    void OnPlayChoice(int id);
    void ClampField(int id);
    void SaveMacroSettings();
    int CheckedOf(std::initializer_list<int> ids) const;
    void EnableFields();

    // --- Files
    void OpenMacroListMenu();
    void ImportFile(bool list);
    void ExportFile(bool all);

    // --- Recording
    void ToggleRecording();
    void StartRecording();
    void StopRecording();
    bool OnRecordedKey(const QKeyEvent& event);
    void SetLocked(bool locked);

    // Runs `work` on the background thread and `done` with its result on the UI thread.
    template <class Work, class Done>
    void Store(Work work, Done done);
    template <class T>
    T* Find(int id) const;

    PageContext& context_;
    DUI::MTabLayout* page_ = nullptr;
    std::vector<DUI::MControl*> controls_;  // in the layout table's order
    DUI::MacroList* list_ = nullptr;
    std::unique_ptr<MacroEventEditor> editor_;
    std::unique_ptr<KeyRouter> keyRouter_;
    std::map<int, std::string> storedNames_;  // macro id → stored name
    MacroRecorder recorder_;
    std::function<std::uint32_t()> ticks_;
    unsigned showSerial_ = 0;  // the ShowMacro a read belongs to
};

}  // namespace vellomir
