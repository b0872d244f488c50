#pragma once
// A wide row button of the function panel: its title on the left, a side text and an arrow on the
// right. Its check mark marks the active function group (group "SELECTOR", shared with MComboBox2).

#include "dui/MButtonBase.h"

namespace DUI {

class MButton2 : public MButtonBase {
public:
    static constexpr const char* kClassName = "MButton2";
    MButton2(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // The text on the right side ("Settings").
    void SetSideText(const std::string& text);
    const std::string& GetSideText() const { return sideText_; }

protected:
    void Paint(QPainter& painter, const QRectF& box, bool hover, bool pressed) override;

private:
    std::string sideText_;
};

}  // namespace DUI
