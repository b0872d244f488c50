#pragma once
// Pages 50 and 51, the key assignment page: the model's keys as a list and as labels on its picture,
// and the function panel (page 51) that gives the selected key a function of the catalogue: the six
// selectors, the key-combination panel with its key capture and modifier toggles, the fire-key panel,
// disable, reset one key and reset all keys.
//
// The page keeps a copy of the current profile's bindings and the stored macros, read off the UI
// thread when the worker asks for a refresh, after a language change and whenever the page comes into
// view (so a macro renamed, added or removed on the macro page shows here). Every assignment is stored
// at once: the store write and the key job are handed together to the window's background thread,
// which stores first and queues the job after it (a macro binding marks its key for the macro download
// first), then the save tip shows. A read that was overtaken by a change is read again.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/KeyPageRules.h"
#include "storage/KeyBinding.h"
#include "storage/MacroInfo.h"
#include "ui/MainPage.h"
#include "ui/MainPages.h"
#include "ui/StoreRefresh.h"

class QKeyEvent;
class QObject;

namespace DUI {
class MButton3;
class MComboBox2;
class MControl;
class MEdit;
class MText;
class MouseCtrl;
class MouseKeyCtrl;
}  // namespace DUI

namespace vellomir {

// The page's control ids (the notifications the window routes to it).
enum KeyPageControl : int {
    kIdResetAllKeys = 67,
    kIdKeyList = 68,
    kIdKeyArea = 69,
    kIdKeyTitle = 70,
    kIdResetKey = 71,
    kIdMouseLabel = 72,
    kIdMouseSelector = 73,
    kIdMediaLabel = 74,
    kIdMediaSelector = 75,
    kIdMacroLabel = 76,
    kIdMacroSelector = 77,
    kIdShortcutLabel = 78,
    kIdShortcutSelector = 79,
    kIdDpiLabel = 80,
    kIdDpiSelector = 81,
    kIdSpecialLabel = 82,
    kIdSpecialSelector = 83,
    kIdKeyCombinationButton = 85,
    kIdKeyListHeading = 86,
    kIdFireKeyButton = 87,
    kIdDisableButton = 89,
    kIdCombinationArea = 90,
    kIdCombinationClose = 91,
    kIdCombinationTitle = 92,
    kIdCombinationEdit = 93,
    kIdCtrlToggle = 94,
    kIdWinToggle = 95,
    kIdAltToggle = 96,
    kIdShiftToggle = 97,
    kIdApplyCombination = 98,
    kIdFireKeyArea = 99,
    kIdFireKeyTitle = 100,
    kIdFireKeyTimesLabel = 101,
    kIdFireKeyTimes = 102,
    kIdFireKeyHint = 103,
    kIdFireKeyIntervalLabel = 104,
    kIdFireKeyInterval = 105,
    kIdApplyFireKey = 106,
    kIdFireKeyClose = 107,
    kIdKeyPicture = 108,
};

class KeyPage : public MainPage {
public:
    explicit KeyPage(PageContext& context);
    ~KeyPage() override;

    int PageId() const override;
    void Build(DUI::MTabLayout& page) override;
    void Layout(const DUI::Rect& client, double scale) override;
    bool OnMessage(int id, int code, std::intptr_t param) override;

    void Refresh(bool macroLists) override;
    void ClearKeys() override;
    void AddKeyLabel(int nameText, int keyCode, int direction, KeyPoint from, KeyPoint to) override;
    void AddKeyItem(int nameText, int functionText, int keyCode) override;
    void FinishKeys(int count) override;
    void ClosePopupPanel() override;

    // What the page holds (tests): the selected key's value, the copy of the profile's bindings, the
    // key captured in the key-combination field, and whether a store read is on its way.
    int CurrentKey() const { return currentKey_; }
    const std::vector<KeyBinding>& Bindings() const { return bindings_; }
    int CapturedKey() const { return capturedKey_; }
    bool Refreshing() const { return refresh_.InFlight(); }

private:
    class PageVisibility;
    // A key of the list: the text of its name (or the placeholder number it is named by) and of its
    // default function, and its key value.
    struct KeyItem {
        int nameText = 0;
        int placeholderNumber = 0;
        int functionText = 0;
        int keyValue = 0;
    };
    struct StoreCopy {
        std::vector<KeyBinding> bindings;
        std::vector<MacroInfo> macros;
    };
    enum class SubPanel { kNone, kCombination, kFireKey };

    // --- From the store and the worker
    // Reads the profile's bindings and the macros; `reselect` then selects the first key again
    // (RefreshKeyPage), otherwise the selection stays.
    void RequestRefresh(bool reselect);
    // Background thread: the profile's bindings and the macros, and what shows them.
    std::function<void()> ReadStore();
    void OnRefreshRead(StoreCopy copy, bool reselect);
    void ShowPlaceholders();
    std::string KeyName(const KeyItem& key) const;
    void ShowKeyNames();
    void FillSelectors();
    void FillMacroSelector();
    // Every key's description: its default function, or its stored binding's.
    void DescribeKeys();
    void SetKeyDescription(int keyValue, const std::string& text);
    const KeyBinding* FindBinding(int keyValue) const;
    // The function the selectors show for a key: its stored binding, or its model's default.
    std::optional<KeyBinding> ShownFunction(int keyValue) const;

    // --- What the page shows
    void SelectKey(int index, bool fromList);
    void SelectFirstKey();
    void ShowSelectedBinding();
    // The group marks and selector items for the selected key's binding (sub-panels untouched).
    void ShowSelection();
    void ShowFunctionPanel(bool shown);
    void ShowSubPanel(SubPanel panel);
    void UpdatePanelVisibility();
    void PlaceKeyPicture();

    // --- The user's choices
    bool PrimaryKeyGuard();
    void AssignFromSelector(int selectorId);
    void OpenSubPanel(SubPanel panel);
    void OnCaptureEdit(int code);
    bool OnCapturedKey(const QKeyEvent& event);
    void ApplyKeyCombination();
    void ClampFireKeyEdit(int id);
    void ApplyFireKey();
    void DisableSelectedKey();
    void ResetSelectedKey();
    void ResetAllKeys();
    // Stores the binding for the selected key, queues the key job (with the macro download for a
    // macro) and shows the save tip.
    void CommitBinding(KeyBinding binding);
    void OnCommitted(int keyValue, const std::string& description, bool stored);
    // Runs `store` on the background thread, then queues the key job; re-reads when it failed.
    void StoreAndWriteKeys(std::function<bool()> store);

    template <class T>
    T* Find(int id) const;

    PageContext& context_;
    std::vector<DUI::MControl*> controls_;  // every control of the page, in the layout table's order
    DUI::MTabLayout* page_ = nullptr;
    DUI::MTabLayout* panel_ = nullptr;  // page 51, the function panel
    DUI::MouseKeyCtrl* list_ = nullptr;
    DUI::MouseCtrl* picture_ = nullptr;
    DUI::MText* title_ = nullptr;
    DUI::MEdit* captureEdit_ = nullptr;
    std::unique_ptr<PageVisibility> visibility_;

    std::vector<KeyItem> keys_;
    bool placeholders_ = true;
    std::vector<KeyBinding> bindings_;
    std::vector<MacroInfo> macros_;
    int currentKey_ = 0;
    int capturedKey_ = 0;
    std::string capturedName_;
    bool functionPanelShown_ = false;
    SubPanel subPanel_ = SubPanel::kNone;

    StoreRefresh refresh_;
    bool reselect_ = false;  // a refresh asked for since the last one shown selects the first key
    DUI::Rect client_{};
    double scale_ = 1.0;
};

}  // namespace vellomir
