#include "dui/MProgress2.h"

#include <QPainter>

#include "dui/Widgets.h"

namespace DUI {

namespace {

constexpr double kSweepStep = 0.02;   // one sweep takes 50 ticks of the control timer
constexpr double kFirstPhase = 0.25;  // the band is in sight from the first frame

}  // namespace

MProgress2::MProgress2(int id, MContainer* parent) : MProgress(id, parent) {
    auto* widget = static_cast<PaintedWidget*>(GetWidget());
    widget->onPaint = [this](QPainter& painter) {
        if (running_)
            PaintBar(painter, 0.0, phase_);
        else
            PaintBar(painter, GetRange() > 0 ? static_cast<double>(GetPos()) / GetRange() : 0.0, -1.0);
    };
}

void MProgress2::SetRun(int run, int cycles) {
    running_ = run != 0;
    cyclesLeft_ = cycles;
    phase_ = kFirstPhase;
    if (running_) RequestAnimation();
    Invalidate();
}

bool MProgress2::OnMTimer() {
    if (!running_) return false;
    phase_ += kSweepStep;
    if (phase_ >= 1.0) {
        phase_ = 0.0;
        if (cyclesLeft_ > 0 && --cyclesLeft_ == 0) running_ = false;
    }
    Invalidate();
    return running_;
}

}  // namespace DUI
