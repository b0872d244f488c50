#pragma once
// What holds controls: a dialog or a page (MTabLayout). It creates controls by class name, owns them
// and finds them by id.

#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dui/Rect.h"

class QWidget;

namespace DUI {

class MControl;
class MDialog;

class MContainer {
public:
    virtual ~MContainer();

    // Creates a control of the named class with its id, place and text; null for an unknown class or a
    // container without a window.
    MControl* CreateControl(const std::string& className, int id, const Rect& rect, const std::string& text);
    // Same as CreateControl (areas and controls are made alike).
    MControl* CreateArea(const std::string& className, int id, const Rect& rect, const std::string& text);
    // Typed creation: T names its class in T::kClassName.
    template <class T>
    T* CreateControl(int id, const Rect& rect, const std::string& text = {}) {
        return dynamic_cast<T*>(CreateControl(T::kClassName, id, rect, text));
    }

    // The first control with this id, looking into pages too; null when there is none.
    MControl* GetControl(int id) const;
    // The same, typed: null also when the control is of another class.
    template <class T>
    T* GetControl(int id) const {
        return dynamic_cast<T*>(GetControl(id));
    }
    // Every control with this id (several controls may share one), pages included.
    std::vector<MControl*> GetControls(int id) const;
    // The controls created directly on this container, in creation order.
    std::vector<MControl*> Children() const;
    // Calls `visit` for every control, pages' controls included, in creation order.
    void ForEachControl(const std::function<void(MControl*)>& visit) const;

    // The widget the controls' widgets are children of (null without a window).
    virtual QWidget* ContainerWidget() const = 0;
    // The dialog receiving the notifications of the controls on this container.
    virtual MDialog* ContainerDialog() = 0;
    // Top-left corner of ContainerWidget() in the dialog's client coordinates.
    virtual QPoint ContainerOrigin() const = 0;

protected:
    // Re-places every child widget (after the container moved).
    void PlaceChildren();
    // Destroys every control of this container.
    void DestroyControls();

private:
    std::vector<std::unique_ptr<MControl>> controls_;
};

// The free form: creates the control on `parent`.
MControl* CreateControl(const std::string& className, int id, const Rect& rect, const std::string& text,
                        MContainer* parent);

}  // namespace DUI
