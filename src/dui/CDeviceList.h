#pragma once
// The device list: one card per catalogue model that has been found (a state was set since the last
// SetAllDeviceState(0)), with the model's picture, name, connection (cable or receiver), on-line state,
// battery and firmware version. Cards that do not fit are reached page by page (SetSelectIndex(-1)).
// A click on a card selects it and reports code 2 with its device type.

#include <cstdint>
#include <optional>
#include <vector>

#include "dui/MControl.h"
#include "dui/SkinImage.h"

namespace DUI {

class CDeviceList : public MControl {
public:
    static constexpr const char* kClassName = "CDeviceList";
    CDeviceList(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    struct Entry {
        std::string name;
        int deviceType = 0;
        std::string imageName;
        int mode = 0;        // 0 cable, 1 receiver
        int linkState = 0;   // 1 on line; 0 and 2 off line
        bool shown = false;  // a state was set since the last SetAllDeviceState(0)
        std::uint32_t version = 0;
        int batteryA = 0;
        int batteryB = 0;
        bool Present() const { return shown && linkState == 1; }
        // The model's picture, read from the skin the first time its card is drawn: most models of the
        // list are never attached, and their pictures need not be held.
        const SkinImage& Picture() const;

    private:
        mutable std::optional<SkinImage> picture_;
    };

    void ClearList();
    // `image` is the model's picture, relative to the skin folder ("device/arc.png").
    void AddDevice(const std::string& name, int deviceType, const std::string& image);
    // Sets every entry's link state; 0 also takes every entry off the list until its state is set again.
    void SetAllDeviceState(int state);
    void SetDeviceState(int deviceType, int mode, int linkState);
    void SetDeviceVersion(int deviceType, std::uint32_t releaseNumber);
    void SetDeviceBattery(int deviceType, int batteryA, int batteryB);
    // Selects the model when it is present, else the first present model in list order, else nothing (0).
    void SetSelectDevice(int deviceType);
    int GetSelectDevice() const { return selected_; }
    int GetOnlineDevCount() const;
    // An index >= 0 selects the listed card at that index; -1 turns to the next page of cards (after the
    // last page, the first again).
    void SetSelectIndex(int index);
    int GetPage() const { return page_; }
    int GetPageCount() const;
    // The label before the version number ("Firmware").
    void SetVersionLabel(const std::string& label);
    // Chooses a model as the user would: selects it and reports code 2 with its device type (tests).
    void ChooseDevice(int deviceType);

    const std::vector<Entry>& Entries() const { return entries_; }
    // The entries on the list, in list order.
    std::vector<const Entry*> Listed() const;

private:
    Entry* Find(int deviceType);
    void Paint(QPainter& painter);
    void PaintCard(QPainter& painter, const Entry& entry, const QRectF& card, bool hover) const;
    int CardsPerPage() const;
    QRectF CardRect(int slot) const;
    int DeviceAt(QPoint point) const;

    std::vector<Entry> entries_;
    int selected_ = 0;
    int page_ = 0;
    int hoverType_ = 0;
    std::string versionLabel_;
};

// "V1.02" for the release number 0x102: its hexadecimal digits, the first one, a point, the last two.
std::string FormatReleaseNumber(std::uint32_t releaseNumber);

}  // namespace DUI
