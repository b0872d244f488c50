/*
 * Creates controls through MakeControl by class name and keeps them as owning pointers in creation
 * order. Searches descend into any control that is itself a container. Lookups and visits cover
 * nested pages, while PlaceChildren and DestroyControls act on direct children only.
 */
#include "dui/MContainer.h"

#include "dui/ControlFactory.h"
#include "dui/MControl.h"

namespace DUI {

MContainer::~MContainer() = default;

MControl* MContainer::CreateControl(const std::string& className, int id, const Rect& rect,
                                    const std::string& text) {
    // Without a window there is no widget to parent the controls' widgets to, so nothing is
    // created.
    if (ContainerWidget() == nullptr) return nullptr;
    std::unique_ptr<MControl> control = MakeControl(className, id, this);
    if (!control) return nullptr;
    MControl* raw = control.get();
    // The container now owns the control; the raw pointer stays valid until DestroyControls or the
    // container's destruction.
    controls_.push_back(std::move(control));
    raw->SetRect(rect);
    // An empty text leaves whatever title the control's constructor set.
    if (!text.empty()) raw->SetTitle(text);
    return raw;
}

MControl* MContainer::CreateArea(const std::string& className, int id, const Rect& rect,
                                 const std::string& text) {
    return CreateControl(className, id, rect, text);
}

void MContainer::ForEachControl(const std::function<void(MControl*)>& visit) const {
    for (const auto& control : controls_) {
        visit(control.get());
        // Depth first: a page's controls are visited right after the page itself, before the
        // page's next sibling.
        if (const auto* container = dynamic_cast<const MContainer*>(control.get()))
            container->ForEachControl(visit);
    }
}

// Direct children are searched before any page, so a duplicate id on this container hides one on a
// page. Pages are then searched in creation order.
MControl* MContainer::GetControl(int id) const {
    for (const auto& control : controls_) {
        if (control->GetID() == id) return control.get();
    }
    for (const auto& control : controls_) {
        if (const auto* container = dynamic_cast<const MContainer*>(control.get())) {
            if (MControl* found = container->GetControl(id)) return found;
        }
    }
    return nullptr;
}

std::vector<MControl*> MContainer::GetControls(int id) const {
    std::vector<MControl*> found;
    // This follows visiting order, so a match on a page can come before a later direct child,
    // unlike GetControl's order.
    ForEachControl([&](MControl* control) {
        if (control->GetID() == id) found.push_back(control);
    });
    return found;
}

std::vector<MControl*> MContainer::Children() const {
    std::vector<MControl*> children;
    children.reserve(controls_.size());
    for (const auto& control : controls_)
        children.push_back(control.get());
    return children;
}

void MContainer::PlaceChildren() {
    for (const auto& control : controls_)
        control->PlaceWidget();
}

void MContainer::DestroyControls() {
    // Last created first, so pages go after nothing that still refers to them.
    while (!controls_.empty())
        controls_.pop_back();
}

MControl* CreateControl(const std::string& className, int id, const Rect& rect, const std::string& text,
                        MContainer* parent) {
    // A null parent yields null.
    return parent != nullptr ? parent->CreateControl(className, id, rect, text) : nullptr;
}

}  // namespace DUI
