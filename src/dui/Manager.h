#pragma once
// The library's process-wide settings: where the program lives (its skins), the device name that names
// the program's windows and files, the theme and the font. Set once at start on the UI thread; the
// device name may be read from any thread.

#include <QColor>
#include <filesystem>
#include <string>

namespace DUI {

class Manager {
public:
    // The program's folder (it holds skins/<theme>/); the counterpart of the module instance.
    static void SetInstance(const std::filesystem::path& programFolder);
    static std::filesystem::path GetInstance();

    static void SetDeviceName(const std::string& name);
    static std::string GetDeviceName();

    // The theme name; the skin folder is the program folder followed by "skins/" and the theme.
    static std::string GetTheme();
    static std::filesystem::path GetSkinFolder();
    // The skin file with this name ("icon\x.png" and "icon/x.png" alike), or an empty path when the
    // skin has no such file.
    static std::filesystem::path FindSkinFile(const std::string& name);

    // The font family every control uses unless it names its own; a family the system does not have
    // falls back to the theme's sans-serif face.
    static void SetFontName(const std::string& family);
    static std::string GetFontName();

    // The library's selection colour (the accent of the theme).
    static QColor SelectColor();
};

}  // namespace DUI
