// Skin images are used when the skin folder has them; a missing or broken file falls back to the
// theme's own drawing.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "RecordingDialog.h"
#include "TempDir.h"
#include "dui/MButton.h"
#include "dui/MPicture.h"
#include "dui/Manager.h"
#include "dui/Theme.h"

namespace {

using vellomir::test::RecordingDialog;
using vellomir::test::TempDir;

class Skin : public testing::Test {
protected:
    void SetUp() override {
        previous_ = DUI::Manager::GetInstance();
        DUI::Manager::SetInstance(folder_.path());
    }
    void TearDown() override { DUI::Manager::SetInstance(previous_); }

    // A skin image of `colors.size()` frames of 10 × 10 pixels, each one colour.
    void WriteImage(const std::string& relative, const std::vector<QColor>& colors) {
        QImage image(10 * static_cast<int>(colors.size()), 10, QImage::Format_ARGB32);
        QPainter painter(&image);
        for (std::size_t i = 0; i < colors.size(); ++i)
            painter.fillRect(static_cast<int>(i) * 10, 0, 10, 10, colors[i]);
        painter.end();
        const std::filesystem::path path = DUI::Manager::GetSkinFolder() / relative;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    }

    static QColor PixelAt(DUI::MControl* control, QPoint point) {
        return control->GetWidget()->grab().toImage().pixelColor(point);
    }

    TempDir folder_;
    std::filesystem::path previous_;
};

TEST_F(Skin, ButtonDrawsTheFrameOfItsStateFromTheSkin) {
    WriteImage("img_button.png", {Qt::red, Qt::green, Qt::blue, Qt::gray});
    RecordingDialog dialog;
    auto* button = dialog.CreateControl<DUI::MButton>(46, {10, 10, 110, 46}, "");
    EXPECT_TRUE(button->SetImage("img_button.png", 4));
    EXPECT_TRUE(button->HasSkinImage());
    EXPECT_EQ(PixelAt(button, {3, 3}), QColor(Qt::red));
    button->SetEnabled(false);
    EXPECT_EQ(PixelAt(button, {3, 3}), QColor(Qt::gray));
}

TEST_F(Skin, MissingOrBrokenImagesFallBackToTheThemeDrawing) {
    WriteImage("icon/icon_battery_bkg.png", {Qt::yellow});
    folder_.Write("skins/default/img_area3.png", "not an image");
    RecordingDialog dialog;
    auto* picture = dialog.CreateControl<DUI::MPicture>(58, {10, 10, 210, 90});

    EXPECT_FALSE(picture->SetImage("img_area.png", 1));  // no such file
    EXPECT_FALSE(picture->HasSkinImage());
    EXPECT_TRUE(picture->ImageSize().isEmpty());
    EXPECT_EQ(PixelAt(picture, {100, 40}), DUI::Theme::Panel());

    EXPECT_FALSE(picture->SetImage("img_area3.png", 1));  // not an image
    EXPECT_EQ(PixelAt(picture, {100, 40}), DUI::Theme::Panel());

    // Names written with backslashes find the file in the sub-folder.
    EXPECT_TRUE(picture->SetImage("icon\\icon_battery_bkg.png", 1));
    EXPECT_EQ(picture->ImageSize(), QSize(10, 10));
    EXPECT_EQ(PixelAt(picture, {100, 40}), QColor(Qt::yellow));

    // Without a skin folder at all, the button still draws its face.
    DUI::Manager::SetInstance(folder_.path() / "nowhere");
    auto* button = dialog.CreateControl<DUI::MButton>(46, {10, 100, 110, 136}, "Reset");
    EXPECT_FALSE(button->SetImage("img_button.png", 4));
    EXPECT_EQ(PixelAt(button, {50, 4}), DUI::Theme::Raised());
}

// Pictures are kept for the controls that share them, but a file that changed on disk is read anew;
// two controls showing the same file show the same picture.
TEST_F(Skin, SharedPicturesFollowTheFileOnDisk) {
    WriteImage("img_shared.png", {Qt::red});
    RecordingDialog dialog;
    auto* first = dialog.CreateControl<DUI::MPicture>(58, {10, 10, 30, 30});
    auto* second = dialog.CreateControl<DUI::MPicture>(59, {40, 10, 60, 30});
    ASSERT_TRUE(first->SetImage("img_shared.png", 1));
    ASSERT_TRUE(second->SetImage("img_shared.png", 1));
    EXPECT_EQ(PixelAt(first, {5, 5}), QColor(Qt::red));
    EXPECT_EQ(PixelAt(second, {5, 5}), QColor(Qt::red));

    WriteImage("img_shared.png", {Qt::green, Qt::blue});
    ASSERT_TRUE(second->SetImage("img_shared.png", 2));
    EXPECT_EQ(second->ImageSize(), QSize(10, 10));
    EXPECT_EQ(PixelAt(second, {5, 5}), QColor(Qt::green));
    EXPECT_EQ(PixelAt(first, {5, 5}), QColor(Qt::red));  // loaded before the change, kept as it was
}

}  // namespace
