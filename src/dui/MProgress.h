#pragma once
// A progress bar: position against a range.

#include "dui/MControl.h"

namespace DUI {

class MProgress : public MControl {
public:
    static constexpr const char* kClassName = "MProgress";
    MProgress(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    void SetRange(int range);
    int GetRange() const { return range_; }
    void SetPos(int position);
    int GetPos() const { return position_; }

protected:
    // The bar filled to `fraction`, or with the running band at `offset` (0–1) when offset >= 0.
    void PaintBar(QPainter& painter, double fraction, double offset) const;

private:
    int range_ = 100;
    int position_ = 0;
};

}  // namespace DUI
