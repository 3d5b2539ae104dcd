/*
 * Converts packed colour numbers to QColor and back, resolving system colours through the palette.
 */
#include "ui/Units.h"

#include <QApplication>

namespace platform::ui {

QColor colorFromBgr(std::uint32_t v)
{
    // The top bit marks a system colour, whose low byte picks the palette role: 0x8000000F gives
    // Button.
    if (v & 0x80000000u) {
        QPalette pal = qApp ? QApplication::palette() : QPalette();
        switch (v & 0xFFu) {
        case 0x05: return pal.color(QPalette::Base);
        case 0x08: return pal.color(QPalette::Text);
        case 0x0F: return pal.color(QPalette::Button);
        case 0x12: return pal.color(QPalette::ButtonText);
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

std::uint32_t toBgr(const QColor& c)
{
    // Alpha is dropped; red 255 with green 1 gives 0x0001FF.
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

} // namespace platform::ui
