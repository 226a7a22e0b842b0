// Colours as the form stores them: 32-bit values with red in the lowest byte
// (0x00BBGGRR). Values with the top byte 0xFF name a system colour (window,
// window text, button face, hot light) and are resolved through the
// application's palette when shown, so a stored "window colour" follows the
// desktop's theme.
#pragma once

#include <QColor>
#include <cstdint>

using TColor = std::uint32_t;

// Fixed colours of the form's controls.
inline constexpr TColor kColorCalculado = 14215660;   // (236, 233, 216) calculated; disabled data controls
inline constexpr TColor kColorSoloLectura = 15201268; // (244, 243, 231) automatic and read-only controls
inline constexpr TColor kColorMarco = 12885380;       // (132, 157, 196) frames
inline constexpr TColor kColorMarcoCalculado = 10070188;  // (172, 168, 153)
inline constexpr TColor kColorRequerido = 255;        // pure red, with white text
inline constexpr TColor kColorBlanco = 0xFFFFFF;

// System colours.
inline constexpr TColor kColorVentana = 0xFF000005;
inline constexpr TColor kColorTextoVentana = 0xFF000008;
inline constexpr TColor kColorCaraBoton = 0xFF00000F;
inline constexpr TColor kColorLuzActiva = 0xFF00001A;  // hot light (links)

bool EsColorSistema(TColor color);
// The colour to paint; system colours from the application's palette.
QColor AColorQt(TColor color);
// The stored form of a painted colour (never a system colour).
TColor DesdeColorQt(const QColor& color);
