#pragma once
// A page of the main window. The window creates the page containers (49–56) and the pages listed in
// MainPages.cpp; each page builds its controls into its container, lays them out, handles the
// notifications of its own controls and shows what the device worker asks of it. The window routes;
// the page decides. Every hook but PageId, Build and OnMessage does nothing unless a page needs it.

#include <cstdint>
#include <string>

#include "catalogue/KeyDefinition.h"
#include "dui/Rect.h"
#include "protocol/DpiTables.h"
#include "update/VersionLabel.h"

namespace DUI {
class MTabLayout;
}

namespace vellomir {

class MainPage {
public:
    virtual ~MainPage() = default;

    // The container this page fills: kIdPageKeys, kIdPageDpi, kIdPageMacros, kIdPageLighting,
    // kIdPageDevice or kIdPageProgramSettings (MainControlIds.h).
    virtual int PageId() const = 0;
    // Creates the page's controls in `page` and registers their texts with the binder (once, in page
    // order: keys, DPI, lighting, macros, device settings, program settings).
    virtual void Build(DUI::MTabLayout& page) = 0;
    // Places the controls; `client` is the window's client area, `scale` its height / 788. Run after
    // every resize and when the model's description changed what the page shows.
    virtual void Layout(const DUI::Rect& client, double scale) {
        (void)client;
        (void)scale;
    }
    // A notification of a control the window does not handle itself. True when the id is the page's.
    virtual bool OnMessage(int id, int code, std::intptr_t param) = 0;
    // A window message meant for pages (the macro page's menus 1709–1711). True when handled.
    virtual bool OnWindowMessage(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
        (void)message;
        (void)wParam;
        (void)lParam;
        return false;
    }

    // What the device worker asks the pages to show; all run on the UI thread, in the worker's order.
    // Re-show the current profile's stored configuration (the macro lists only when `macroLists`).
    virtual void Refresh(bool macroLists) { (void)macroLists; }
    virtual void RefreshLights() {}
    virtual void RefreshDpi() {}
    virtual void ShowVersions() {}
    virtual void ShowReceiverVersion(const std::string& version) { (void)version; }
    virtual void ShowDpiRange(const SensorDpiRange& range) { (void)range; }
    virtual void ShowStageCount(int count) { (void)count; }
    virtual void ShowSelectedStage(int index, int sliderPosition) {
        (void)index;
        (void)sliderPosition;
    }
    // The model's buttons (from its description), for the key page.
    virtual void ClearKeys() {}
    virtual void AddKeyLabel(int nameText, int keyCode, int direction, KeyPoint from, KeyPoint to) {
        (void)nameText;
        (void)keyCode;
        (void)direction;
        (void)from;
        (void)to;
    }
    virtual void AddKeyItem(int nameText, int functionText, int keyCode) {
        (void)nameText;
        (void)functionText;
        (void)keyCode;
    }
    virtual void FinishKeys(int count) { (void)count; }
    // Close the page's transient windows and its pop-up panel before a device change.
    virtual void ClosePopups() {}
    virtual void ClosePopupPanel() {}

    // The update checks (settings pages); the labels by text number, kept for a language switch.
    virtual void ShowSoftwareVersion(const VersionLabel& label) { (void)label; }
    virtual void EnableSoftwareUpdate(bool enabled) { (void)enabled; }
    virtual void ShowFirmwareVersion(const VersionLabel& label) { (void)label; }
    virtual void EnableFirmwareUpdate(bool enabled) { (void)enabled; }
};

}  // namespace vellomir
