/*
 * A page whose own widget parents its child controls; resizing it re-places them, and destroying
 * it destroys them.
 */
#include "dui/MTabLayout.h"

#include <QWidget>

namespace DUI {

MTabLayout::MTabLayout(int id, MContainer* parent) : MControl(id, parent) {
    AttachWidget(new QWidget(parent->ContainerWidget()));
}

MTabLayout::~MTabLayout() {
    DestroyControls();
}

void MTabLayout::SetRect(const Rect& rect) {
    MControl::SetRect(rect);
    PlaceChildren();
}

}  // namespace DUI
