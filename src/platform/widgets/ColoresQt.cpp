/*
 * Converts the program's integers to QColor and back; the top byte is ignored one way and zero the
 * other.
 */
#include "ColoresQt.h"

QColor ColorQt(std::uint32_t color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

std::uint32_t ColorEntero(const QColor& color) {
  const QColor rgb = color.toRgb();
  return ColorRGB(rgb.red(), rgb.green(), rgb.blue());
}
