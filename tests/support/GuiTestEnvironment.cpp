// Linked into every GUI test program: before the first test runs, a QApplication is created on the
// offscreen platform (unless the caller chose a platform), after TestMain has pointed HOME and XDG_*
// into the sandbox; it is deleted after the last test.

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
