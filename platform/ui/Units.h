#pragma once
// Geometry is kept in twips (1/1440 inch) as the window layouts are written;
// colours as &HBBGGRR values. These are the only places that convert them.
#include <QColor>
#include <QPalette>
#include <QRect>
#include <cstdint>

namespace platform::ui {

// 15 twips per pixel at the 96 dots per inch the layouts were drawn for.
constexpr int kTwipsPerPixel = 15;
constexpr int twipsToPx(int twips) { return twips / kTwipsPerPixel; }
constexpr int pxToTwips(int px) { return px * kTwipsPerPixel; }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

// The title bar and borders that a window's designed outer height includes;
// the client area below them (and below a menu bar) is that much lower.
constexpr int kWindowFrameTwips = 450;

// Clamps a twips value to the 16-bit signed range that positions, sizes and
// scroll values must fit.
constexpr int clampTwips16(long long v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : static_cast<int>(v); }

// Colour constants used by the windows.
constexpr std::uint32_t kSystemWindowBackground = 0x80000005u;
constexpr std::uint32_t kSystemButtonFace = 0x8000000Fu;
constexpr std::uint32_t kSystemWindowText = 0x80000008u;
constexpr std::uint32_t kWhite = 0xFFFFFFu;

// &HBBGGRR (or a system colour &H800000nn) to a QColor.
QColor colorFromBgr(std::uint32_t bbggrr);
// The reverse, for code that keeps state in a colour; system colours are not
// recovered (a colour equal to the palette's window colour gives kSystemWindowBackground).
std::uint32_t toBgr(const QColor& c);

} // namespace platform::ui
