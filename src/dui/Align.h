#pragma once
// Text alignment flags of SetAlignment / SetVAlignment, in the values the layouts use.

namespace DUI::Align {

constexpr int kLeft = 0x00;
constexpr int kCenter = 0x01;
constexpr int kRight = 0x02;
constexpr int kTop = 0x00;
constexpr int kVCenter = 0x04;
constexpr int kBottom = 0x08;
constexpr int kWordBreak = 0x10;
constexpr int kSingleLine = 0x20;

}  // namespace DUI::Align
