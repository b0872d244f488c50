#pragma once
// A picture from the skin, or a themed surface when the skin has no such image. Pictures let mouse
// presses through, so a bar picture can be used to move its window.

#include <QSize>

#include "dui/MControl.h"

namespace DUI {

class MPicture : public MControl {
public:
    static constexpr const char* kClassName = "MPicture";
    MPicture(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // The look drawn without a skin image. Known skin names choose one themselves ("main_bkg.png" the
    // window, "img_area_caption.png" a bar, "img_tab_bkg.png" the side bar, "img_area*.png" and
    // "area_device.png" a panel); other names draw nothing.
    enum class Fill { kNone, kWindow, kBar, kSidebar, kPanel };
    void SetFill(Fill fill);
    Fill GetFill() const { return fill_; }
    bool SetImage(const std::string& file, int frames = 1) override;
    // The image's own size (one frame); empty without a skin image.
    QSize ImageSize() const;

private:
    void Paint(QPainter& painter);

    Fill fill_ = Fill::kNone;
};

}  // namespace DUI
