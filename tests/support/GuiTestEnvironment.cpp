// Linked into every GUI test program: before the first test runs, a QApplication is created on the
// offscreen platform (unless the caller chose a platform), after TestMain has pointed HOME and XDG_*
// into the sandbox; it is deleted after the last test.
//
// Under ThreadSanitizer: Qt is not built with it, so what Qt's own threads do among themselves (the
// raster engine painting large areas on its pool threads, PNG writing, tearing the pool down) shows
// as races between allocations and copies that Qt synchronises out of the checker's sight. Calls
// that Qt, libpng and glib (whose allocator serves Qt's pool threads) make into the checker's
// interceptors are ignored; our own code stays checked.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <memory>

namespace {

class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "vellomir-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Registered while the program starts, before main() runs the tests.
[[maybe_unused]] testing::Environment* const g_guiEnvironment =
    testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libpng16.so.16\n"
           "called_from_lib:libglib-2.0.so.0\n";
}
