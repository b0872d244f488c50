#pragma once
// Colours as the program stores them: 0x00BBGGRR (red in the low byte). Text colours are given as
// 0xAARRGGBB instead, as the dialogs write them (0xFFFFFFFF white).

#include <QColor>
#include <cstdint>

namespace DUI {

using ColorRef = std::uint32_t;

inline QColor FromColorRef(ColorRef c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

inline ColorRef ToColorRef(const QColor& c) {
    return static_cast<ColorRef>(c.red()) | (static_cast<ColorRef>(c.green()) << 8) |
           (static_cast<ColorRef>(c.blue()) << 16);
}

inline QColor FromArgb(std::uint32_t argb) {
    return QColor::fromRgba(argb);
}

}  // namespace DUI
