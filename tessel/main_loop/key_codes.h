/*
 * Named key codes for comparing against the key events in the frame record. Extended keys such as
 * the arrows, keypad Enter, Print Screen and right Ctrl and Alt sit above 128, apart from the main
 * block. The service provider checks kPrintScreen to divert the screenshot key.
 */
#pragma once
// Keys as the frame record reports them: DirectInput scan codes.

namespace tessel {
namespace keys {

constexpr int kEscape = 1;
constexpr int kEnter = 28;
constexpr int kLeftCtrl = 29;
constexpr int kLeftShift = 42;
constexpr int kRightShift = 54;
constexpr int kLeftAlt = 56;
constexpr int kSpace = 57;
constexpr int kF1 = 59;
constexpr int kF9 = 67;
constexpr int kF10 = 68;
constexpr int kF11 = 87;
constexpr int kF12 = 88;
constexpr int kPadEnter = 156;
constexpr int kPrintScreen = 183;
constexpr int kRightCtrl = 157;
constexpr int kRightAlt = 184;
constexpr int kUp = 200;
constexpr int kPageUp = 201;
constexpr int kLeft = 203;
constexpr int kDown = 208;
constexpr int kPageDown = 209;
constexpr int kDelete = 211;
constexpr int kQ = 16;
constexpr int kU = 22;
constexpr int kI = 23;
constexpr int kA = 30;
constexpr int kL = 38;
constexpr int kV = 47;

} // namespace keys
} // namespace tessel
