/*
 * Converts stored colours to QColor and back, resolving system colours through the application's
 * palette.
 */
#include "ColorPlataforma.h"

#include <QApplication>
#include <QPalette>

// Any value whose top byte is 0xFF counts, so an unlisted one such as 0xFFFFFFFF gets the
// palette's Window colour.
bool EsColorSistema(TColor color) { return (color & 0xFF000000u) == 0xFF000000u; }

QColor AColorQt(TColor color) {
  if (EsColorSistema(color)) {
    const QPalette paleta = QApplication::palette();
    switch (color) {
      case kColorVentana:
        return paleta.color(QPalette::Base);
      case kColorTextoVentana:
        return paleta.color(QPalette::Text);
      case kColorCaraBoton:
        return paleta.color(QPalette::Button);
      case kColorLuzActiva:
        return paleta.color(QPalette::Link);
      default:
        return paleta.color(QPalette::Window);
    }
  }
  // Red is the low byte: 255 gives (255, 0, 0).
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor DesdeColorQt(const QColor& color) {
  const QColor rgb = color.toRgb();
  return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}
