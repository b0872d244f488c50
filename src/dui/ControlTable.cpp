// The control classes CreateControl knows, by name. A control class added to the library gets its line
// here (the key, DPI, lighting, macro and palette controls of the pages join as they are built).

#include "dui/BatteryCtrl.h"
#include "dui/CArea.h"
#include "dui/CColorButton.h"
#include "dui/CCheckButton.h"
#include "dui/CDeviceList.h"
#include "dui/CDeviceState.h"
#include "dui/CHelpButton.h"
#include "dui/CIconButton.h"
#include "dui/CImageButton.h"
#include "dui/CRadioButton.h"
#include "dui/CRecordList.h"
#include "dui/CRoundArea.h"
#include "dui/CTextButton.h"
#include "dui/ControlFactory.h"
#include "dui/DPIControl.h"
#include "dui/DPISlider.h"
#include "dui/DListBox.h"
#include "dui/LightSlider.h"
#include "dui/MButton.h"
#include "dui/MButton2.h"
#include "dui/MButton3.h"
#include "dui/MComboBox.h"
#include "dui/MComboBox2.h"
#include "dui/MEdit.h"
#include "dui/MPalette.h"
#include "dui/MPicture.h"
#include "dui/MProgress.h"
#include "dui/MProgress2.h"
#include "dui/MTabCtrl.h"
#include "dui/MTabLayout.h"
#include "dui/MacroList.h"
#include "dui/MText.h"
#include "dui/MouseCtrl.h"
#include "dui/MouseKeyCtrl.h"
#include "dui/NumberEdit.h"
#include "dui/ReporteCtrl.h"

namespace DUI {

namespace {

// Registers T under its kClassName, with a maker that builds T from the id and parent. The result
// of RegisterControlClass is dropped, so a name that is already taken is skipped without notice.
template <class T>
void Register() {
    RegisterControlClass(T::kClassName, [](int id, MContainer* parent) -> std::unique_ptr<MControl> {
        // The lambda's declared return type converts unique_ptr<T> to unique_ptr<MControl>, as
        // ControlMaker requires.
        return std::make_unique<T>(id, parent);
    });
}

}  // namespace

// Called once, from FilledTable, on the first lookup. If two classes share a kClassName, the
// earlier line keeps the name. A class not registered here makes MakeControl return null for its
// name.
void RegisterStockControls() {
    Register<MPicture>();
    Register<MText>();
    Register<MButton>();
    Register<MButton2>();
    Register<MButton3>();
    Register<CImageButton>();
    Register<CTextButton>();
    Register<CIconButton>();
    Register<CCheckButton>();
    Register<CRadioButton>();
    Register<CHelpButton>();
    Register<MEdit>();
    Register<NumberEdit>();
    Register<MComboBox>();
    Register<MComboBox2>();
    Register<MTabCtrl>();
    Register<MTabLayout>();
    Register<CArea>();
    Register<CRoundArea>();
    Register<MProgress>();
    Register<MProgress2>();
    Register<DListBox>();
    Register<BatteryCtrl>();
    Register<CDeviceState>();
    Register<CDeviceList>();
    Register<DPIControl>();
    Register<DPISlider>();
    Register<LightSlider>();
    Register<ReporteCtrl>();
    Register<MPalette>();
    Register<MacroList>();
    Register<CColorButton>();
    Register<MouseKeyCtrl>();
    Register<MouseCtrl>();
    Register<CRecordList>();
}

}  // namespace DUI
