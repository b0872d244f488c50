#pragma once
// A page's re-reading of the store: the read runs on the window's background thread and what it found
// is shown on the UI thread. A change the page makes while a read is on its way (NoteChange) may not
// be in that read, and a refresh asked for meanwhile may follow a newer store: either way the result
// is dropped and the store read once more, so the page never shows an older state than the store
// holds, and refreshes asked for during one read make one more read, not one each.

#include <functional>

namespace vellomir {

class BackgroundTasks;
class UiThreadQueue;

class StoreRefresh {
public:
    // `read` runs on the background thread and returns what shows its result (run on the UI thread).
    using Read = std::function<std::function<void()>()>;
    StoreRefresh(BackgroundTasks& tasks, UiThreadQueue& ui, Read read);

    // UI thread: reads the store and shows it, or reads once more after the read on its way.
    void Request();
    // UI thread: the page changed what it shows (and hands the change to the store after this).
    void NoteChange() { ++changeSerial_; }
    // A read is on its way.
    bool InFlight() const { return inFlight_; }

private:
    void OnRead(const std::function<void()>& show);

    BackgroundTasks& tasks_;
    UiThreadQueue& ui_;
    Read read_;
    unsigned changeSerial_ = 0;
    unsigned readSerial_ = 0;
    bool inFlight_ = false;
    bool again_ = false;
};

}  // namespace vellomir
