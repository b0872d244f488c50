#pragma once
// A page: a container of controls shown and hidden as one (by the tab bar or by the window). Its
// controls are placed in the dialog's client coordinates like every other control.

#include "dui/MContainer.h"
#include "dui/MControl.h"

namespace DUI {

class MTabLayout : public MControl, public MContainer {
public:
    static constexpr const char* kClassName = "MTabLayout";
    MTabLayout(int id, MContainer* parent);
    ~MTabLayout() override;
    const char* GetClass() const override { return kClassName; }

    void SetRect(const Rect& rect) override;

    QWidget* ContainerWidget() const override { return GetWidget(); }
    MDialog* ContainerDialog() override { return GetDialog(); }
    QPoint ContainerOrigin() const override { return {GetRect().left, GetRect().top}; }
};

}  // namespace DUI
