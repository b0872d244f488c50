#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <filesystem>

#include "TempDir.h"
#include "app/ProgramIcon.h"
#include "common/Text.h"
#include "platform/Folders.h"

namespace vellomir {
namespace {

// The program's icon reads its files only when a size is asked for; what it gives must be what an
// icon made of the same files the usual way gives: the sizes it lists, the size it would give and
// the picture itself, for sizes between, below, at and above the shipped ones, and when painted.
TEST(ProgramIcon, GivesWhatAnIconOfTheSameFilesGives) {
    const std::filesystem::path folder = GetProgramFolder();
    QIcon usual;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string file = StrFormat("icons/hicolor/%dx%d/apps/vellomir.png", size, size);
        ASSERT_TRUE(std::filesystem::is_regular_file(folder / file)) << file;
        usual.addFile(QString::fromStdString((folder / file).string()), QSize(size, size));
    }
    const QIcon icon = LoadProgramIcon(folder);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), usual.availableSizes());
    EXPECT_TRUE(icon.availableSizes(QIcon::Disabled).isEmpty());

    const QSize asked[] = {{16, 16},  {20, 20},   {24, 24},   {40, 40}, {64, 64},
                           {100, 60}, {256, 256}, {300, 300}, {8, 8},   {1000, 50}};
    for (const QSize& size : asked) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        EXPECT_EQ(icon.actualSize(size), usual.actualSize(size));
        const QImage picture = icon.pixmap(size).toImage(), expected = usual.pixmap(size).toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), expected.size());
        EXPECT_TRUE(picture == expected);
    }

    QImage painted(48, 48, QImage::Format_ARGB32_Premultiplied), expected = painted;
    painted.fill(Qt::transparent);
    expected.fill(Qt::transparent);
    {
        QPainter onPainted(&painted), onExpected(&expected);
        icon.paint(&onPainted, QRect(4, 4, 40, 40));
        usual.paint(&onExpected, QRect(4, 4, 40, 40));
    }
    EXPECT_TRUE(painted == expected);
}

// Without shipped files the icon is the theme's (none here: an empty icon), never an icon of nothing.
TEST(ProgramIcon, WithoutFilesFallsBackToTheTheme) {
    test::TempDir empty;
    EXPECT_EQ(LoadProgramIcon(empty.path()).isNull(), QIcon::fromTheme(QStringLiteral("vellomir")).isNull());
    EXPECT_TRUE(LoadProgramIcon(empty.path()).availableSizes().isEmpty());
}

}  // namespace
}  // namespace vellomir
