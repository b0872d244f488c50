#pragma once
// Labels on a picture: each label is a line between two points of the picture, with a dot where the
// line meets the thing it names and a tag with the label's text at its free end. `direction` 0 puts the
// dot at the second point and the tag left of the first; any other direction puts the dot at the first
// point and the tag right of the second. Points are in picture pixels; SetPictureOrigin says where the
// picture's top-left corner lies in the control, which may be larger than the picture to leave room
// for the tags. The control draws only its labels: it is laid over the picture. A click on a label's
// tag or dot selects it and reports 2 with its index. The label under the pointer is drawn lighter;
// when the pointer moves onto another label or off them, the control reports kNotifyHover with the
// label's index or -1. Setters report nothing.

#include <QPoint>
#include <QRectF>
#include <cstdint>
#include <string>
#include <vector>

#include "dui/MControl.h"

namespace DUI {

class MouseCtrl : public MControl {
public:
    static constexpr const char* kClassName = "MouseCtrl";
    MouseCtrl(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // Appends a label; returns its index.
    int AddLabel(const std::string& text, std::intptr_t data, int direction, QPoint from, QPoint to);
    void DelAllLabels();
    int GetCount() const { return static_cast<int>(labels_.size()); }
    std::string GetLabelText(int index) const;
    void SetLabelText(int index, const std::string& text);
    // The data of a label, or -1 for an index out of range.
    std::intptr_t GetLabelData(int index) const;
    // -1 (or an index out of range) selects nothing.
    void SetSelectIndex(int index);
    int GetSelectIndex() const { return selected_; }
    // The label drawn as under the pointer; -1 (or an index out of range) for none.
    void SetHoverIndex(int index);
    int GetHoverIndex() const { return hover_; }
    void SetPictureOrigin(QPoint origin);
    QPoint GetPictureOrigin() const { return origin_; }

    // The tag of a label in the widget's coordinates (where a click selects it).
    QRectF TagRect(int index) const;
    // Clicks a label as the user would: selects it and reports 2 with its index (tests).
    void ClickLabel(int index);

private:
    struct Label {
        std::string text;
        std::intptr_t data = 0;
        int direction = 0;
        QPoint from;
        QPoint to;
    };

    void Paint(QPainter& painter);
    int LabelAt(const QPointF& point) const;
    // Where the label's line meets what it names, in the widget's coordinates.
    QPointF DotPoint(const Label& label) const;
    QPointF FreePoint(const Label& label) const;
    bool Valid(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<Label> labels_;
    int selected_ = -1;
    int hover_ = -1;
    QPoint origin_;
};

}  // namespace DUI
