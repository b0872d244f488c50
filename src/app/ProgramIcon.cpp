#include "app/ProgramIcon.h"

#include <QFile>

#include "common/Text.h"

namespace vellomir {

QIcon LoadProgramIcon(const std::filesystem::path& programFolder) {
    static constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    QIcon icon;
    for (int size : kSizes) {
        const std::filesystem::path file =
            programFolder / "icons" / "hicolor" / StrFormat("%dx%d", size, size) / "apps" / "vellomir.png";
        const QString name = QString::fromStdString(file.string());
        if (QFile::exists(name)) icon.addFile(name, QSize(size, size));
    }
    if (icon.isNull()) icon = QIcon::fromTheme(QStringLiteral("vellomir"));
    return icon;
}

}  // namespace vellomir
