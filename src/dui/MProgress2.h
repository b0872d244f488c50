#pragma once
// A progress bar that can run: in running mode a lit band sweeps along it, animated by the dialog's
// control timer (register it with AddMTimer), until SetRun(0).

#include "dui/MProgress.h"

namespace DUI {

class MProgress2 : public MProgress {
public:
    static constexpr const char* kClassName = "MProgress2";
    MProgress2(int id, MContainer* parent);
    const char* GetClass() const override { return kClassName; }

    // `run` 1 starts the sweep, 0 stops it; `cycles` is how many sweeps (-1: until stopped).
    void SetRun(int run, int cycles);
    bool IsRunning() const { return running_; }

protected:
    bool OnMTimer() override;

private:
    bool running_ = false;
    int cyclesLeft_ = -1;
    double phase_ = 0.0;
};

}  // namespace DUI
