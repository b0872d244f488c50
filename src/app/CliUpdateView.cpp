#include "app/CliUpdateView.h"

#include "common/Text.h"

namespace vellomir {

void CliUpdateView::SetSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void CliUpdateView::SetStatus(int percent, const std::string& text) {
    std::lock_guard lock(mutex_);
    // The transfer reports every block; a line per new percentage is enough.
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    if (sink_) sink_(StrFormat("%s: %d%%", text.c_str(), percent));
}

}  // namespace vellomir
