#pragma once
// The program's icon (window and tray): the PNG sizes shipped under <program folder>/icons/hicolor/,
// else the icon theme's "vellomir" (an installed program), else an empty icon.

#include <QIcon>
#include <filesystem>

namespace vellomir {

QIcon LoadProgramIcon(const std::filesystem::path& programFolder);

}  // namespace vellomir
