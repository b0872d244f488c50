#pragma once
// A horizontal slider over the positions 0 to its range. Pressing on it moves the thumb there and
// dragging moves it along: each new position is reported as 8 (dragging, param: the position); letting
// go reports 2 with the final position. Left and Right move it by one, Page Up and Page Down by ten,
// each reported as 2. Under the two ends of the track it shows two texts (the values at both ends). It
// also keeps an offset for its owner, who adds it to the position. Setters report nothing.

#include <string>

#include "dui/Color.h"
#include "dui/MControl.h"

class QKeyEvent;

namespace DUI {

class DPISlider : public MControl {
public:
    static constexpr const char* kClassName = "DPISlider";
    DPISlider(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // The highest position (at least 1); the position is kept within it.
    void SetRange(int range);
    int GetRange() const { return range_; }
    void SetPos(int position);
    int GetPos() const { return position_; }
    void SetOffset(int offset) { offset_ = offset; }
    int GetOffset() const { return offset_; }
    void SetRangeTexts(const std::string& lowest, const std::string& highest);
    const std::string& GetLowText() const { return lowText_; }
    const std::string& GetHighText() const { return highText_; }
    // Colour of the part of the track left of the thumb (0x00BBGGRR); the accent until set.
    void SetBarColor(ColorRef color);

    // As the user would (tests): the thumb dragged to a position (reported as 8 when it moved), and let
    // go (reported as 2).
    void DragTo(int position);
    void Release();

private:
    void Paint(QPainter& painter);
    void OnKey(QKeyEvent* event);
    QRectF Track() const;
    int PositionAt(qreal x) const;
    void Step(int delta);

    int range_ = 100;
    int position_ = 0;
    int offset_ = 0;
    bool dragging_ = false;
    bool hasBarColor_ = false;
    ColorRef barColor_ = 0;
    std::string lowText_;
    std::string highText_;
};

}  // namespace DUI
