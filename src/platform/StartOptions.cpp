/*
 * Pure start-up helpers: joining argv into one text, spotting "-hide", and mapping DPI and screen
 * size to a scale class and a DPI-awareness choice.
 */
#include "platform/StartOptions.h"

namespace vellomir {

// Skips argv[0] and null entries; nothing is quoted.
std::string JoinCommandLine(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        if (!line.empty()) line += ' ';
        line += argv[i];
    }
    return line;
}

bool StartsHidden(std::string_view commandLine) {
    return commandLine.find("-hide") != std::string_view::npos;
}

int ScreenScaleForDpi(int dpi) {
    if (dpi <= 96) return 100;
    if (dpi == 120) return 125;
    if (dpi == 144 || dpi == 168 || dpi == 192) return dpi;
    return 100;
}

bool ShouldBeDpiAware(int width, int height, int scale) {
    // For example 1366 x 768 gives true; 1920 x 1080 at 144 gives true and at 125 false; 2560 x
    // 1440 gives false.
    if (width < 1400 || height < 800) return true;
    return width == 1920 && height == 1080 && scale > 125;
}

}  // namespace vellomir
