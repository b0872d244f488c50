#pragma once
// Base of every control: a small object holding the control's state (id, place, title, font, check,
// image…) and the Qt widget that shows it. Controls are created by class name (CreateControl) on a
// dialog or a page, owned by that container, and report user actions to their dialog's
// OnMessage(id, code, param). Setters never report; only what the user does is reported (the tab bar's
// SetSelectItem is the one exception, see MTabCtrl).
//
// Places are in the dialog's client coordinates, also for controls on a page (MTabLayout): a page moves
// its controls' widgets so that they stay where the dialog put them.

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>

#include "dui/Align.h"
#include "dui/MContainer.h"
#include "dui/NotifyCode.h"
#include "dui/Rect.h"
#include "dui/SkinImage.h"

namespace DUI {

class MDialog;

class MControl {
public:
    virtual ~MControl();
    MControl(const MControl&) = delete;
    MControl& operator=(const MControl&) = delete;

    // The class name under which the control was created ("MButton", "CDeviceList"…).
    virtual const char* GetClass() const = 0;

    int GetID() const { return id_; }
    MContainer* GetParent() const { return parent_; }
    // The dialog that receives this control's notifications (null when it has none).
    MDialog* GetDialog() const;
    // The widget showing the control; null once its window was destroyed.
    QWidget* GetWidget() const { return widget_; }

    virtual void SetRect(const Rect& rect);
    const Rect& GetRect() const { return rect_; }
    // The size the control paints at: its widget's, or its rectangle's before the widget exists.
    QSizeF PaintSize() const {
        return widget_ != nullptr ? QSizeF(widget_->size()) : QSizeF(rect_.Width(), rect_.Height());
    }

    void SetVisible(bool visible);
    bool IsVisible() const { return visible_; }
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }
    void SetTooltip(const std::string& text);
    const std::string& GetTooltip() const { return tooltip_; }

    virtual void SetTitle(const std::string& title);
    const std::string& GetTitle() const { return title_; }
    // Font height in pixels, bold or not; an empty family takes the Manager's font.
    void SetFont(int pixels, bool bold = false, const std::string& family = {});
    // Font weight: 400 normal, 700 bold.
    void SetFontWidth(int weight);
    QFont GetFont() const;
    // Horizontal alignment and optionally vertical alignment and word break (Align flags).
    void SetAlignment(int flags);
    void SetVAlignment(int flags);
    int GetAlignment() const { return align_; }
    // Text colour as 0xAARRGGBB; 0 returns to the theme's text colour.
    void SetTextColor(std::uint32_t argb);

    // Check state of check, radio and toggle buttons, MComboBox2 and MButton2. Checking a control with a
    // group name unchecks the other controls of that group in the same dialog.
    virtual void SetCheck(bool checked);
    bool GetCheck() const { return checked_; }
    void SetGroup(const std::string& group);
    const std::string& GetGroup() const { return group_; }

    // The skin image with `frames` state frames side by side. Returns whether the skin has the file;
    // without it the control draws itself.
    virtual bool SetImage(const std::string& file, int frames = 1);
    const std::string& GetImageName() const { return imageName_; }
    int GetImageFrames() const { return imageFrames_; }
    bool HasSkinImage() const { return !image_.IsNull(); }

    // 1 gives the control the keyboard focus, 0 takes it away.
    void OnFocus(int focus);

    // Registers the control with its dialog's control timer; the timer runs only while a registered
    // control animates (see RequestAnimation).
    void AddMTimer();

    // Repaints the control.
    void Invalidate();

protected:
    MControl(int id, MContainer* parent);

    // Makes `widget` (a child of the parent's container widget) the control's view.
    void AttachWidget(QWidget* widget);
    // Reports a user action to the dialog.
    void Notify(int code, std::intptr_t param = 0);
    // For controls whose items light up under the pointer (rows, labels): `hover` becomes `index` (-1:
    // none); when that changed, the cursor shows whether an item is there to click, the control repaints
    // and reports kNotifyHover with the index.
    void PointerOverItem(int& hover, int index);
    // Called after the title, font, alignment, colour, check or image changed; the default repaints.
    virtual void OnStateChanged();
    // Called on each control timer tick while the control animates; return false when done.
    virtual bool OnMTimer() { return false; }
    // Asks the dialog's control timer to tick this control (it must have called AddMTimer).
    void RequestAnimation();
    // The text colour to draw with (the one set, or the theme's).
    QColor TextColor() const;
    // Moves the widget to the rectangle relative to its container.
    void PlaceWidget();
    const SkinImage& Image() const { return image_; }

private:
    friend class AnimationTimer;
    friend class MContainer;
    friend class MDialog;

    int id_;
    MContainer* parent_;
    MDialog* dialog_;
    QPointer<QWidget> widget_;
    Rect rect_;
    bool visible_ = true;
    bool enabled_ = true;
    bool checked_ = false;
    int fontPixels_ = 0;
    int fontWeight_ = QFont::Normal;
    std::string fontFamily_;
    int align_ = Align::kLeft | Align::kVCenter;
    std::uint32_t textColor_ = 0;
    int imageFrames_ = 1;
    std::string title_;
    std::string tooltip_;
    std::string group_;
    std::string imageName_;
    SkinImage image_;
};

}  // namespace DUI
