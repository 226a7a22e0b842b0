// Colours of the program are 32-bit integers with red in the lowest byte,
// then green, then blue; these convert them to and from QColor.
#pragma once

#include <QColor>
#include <cstdint>

QColor ColorQt(std::uint32_t color);
// The colour's red, green and blue bytes; alpha is dropped.
std::uint32_t ColorEntero(const QColor& color);
// The integer of the colour with these red, green and blue values.
constexpr std::uint32_t ColorRGB(int rojo, int verde, int azul) {
  return static_cast<std::uint32_t>(rojo & 0xFF) | (static_cast<std::uint32_t>(verde & 0xFF) << 8) |
         (static_cast<std::uint32_t>(azul & 0xFF) << 16);
}
