#include "FuenteDialogo.h"

#include <QGuiApplication>
#include <algorithm>

namespace {
// The text size of a desktop left as it comes (points).
constexpr qreal kTamanoUsual = 10;
}  // namespace

QFont FuenteDialogo(qreal puntos) {
  QFont fuente(QStringLiteral("Tahoma"));
  // A font given in pixels has no point size (-1): nothing to follow.
  const qreal aplicacion = QGuiApplication::font().pointSizeF();
  fuente.setPointSizeF(puntos + std::max<qreal>(aplicacion - kTamanoUsual, 0));
  return fuente;
}

int AnchoDialogo(int ancho, const QFont& fuente) {
  return qRound(ancho * std::max<qreal>(fuente.pointSizeF() / 8, 1));
}
