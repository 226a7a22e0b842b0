// Colours as definitions and templates write them (0x00BBGGRR), and the
// template's background colour.
#pragma once

#include <QColor>

inline QColor ColorDesdeEDF(long long color) {
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The template's background colour (as written).
long long ValoresPlantillaFondo();
