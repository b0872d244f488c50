#pragma once
// An image of the skin split into state frames laid side by side (normal, hover, pressed, disabled for
// buttons; the same four again for the checked state of check buttons).

#include <QPixmap>
#include <QSize>
#include <string>

class QPainter;
class QRectF;

namespace DUI {

class SkinImage {
public:
    // Loads the named skin file; false (and a null image) when the skin has no such file or it is no
    // image.
    bool Load(const std::string& name, int frames);
    void Clear();
    bool IsNull() const { return pixmap_.isNull(); }
    int Frames() const { return frames_; }
    QSize FrameSize() const;
    // Draws frame `frame` (clamped to the frames there are) stretched over `target`.
    void DrawFrame(QPainter& painter, const QRectF& target, int frame) const;

private:
    QPixmap pixmap_;
    int frames_ = 1;
};

// Frame index of a button state: 0 normal, 1 hover, 2 pressed, 3 disabled; +4 when checked and the
// image has eight frames.
int ButtonFrame(bool enabled, bool hover, bool pressed, bool checked, int frames);

}  // namespace DUI
