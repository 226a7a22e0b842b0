/*
 * Converts exact fixed-point amounts with four decimals to and from double and text. Values are
 * whole ten-thousandths. DesdeTexto reads the integer and fraction digits separately and pads the
 * fraction to four places; "-12.5" gives fraccion 5000 and a stored -125000. ComoTexto turns that
 * back into "-12.5000".
 */
#include "TMoneda.h"

#include <cmath>
#include <limits>

TMoneda TMoneda::DesdeDoble(double valor) {
  return DesdeDiezmilesimos(static_cast<qint64>(std::llround(valor * Escala)));
}

std::optional<TMoneda> TMoneda::DesdeTexto(const QString& texto) {
  const QString t = texto.trimmed();
  int i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negativo = t[i++] == QLatin1Char('-');
  qint64 entero = 0;
  int digitos = 0;
  for (; i < t.size() && t[i].isDigit(); ++i, ++digitos) {
    // Rejects a digit whose value multiplied by Escala, plus a fraction, would overflow qint64.
    if (entero > (std::numeric_limits<qint64>::max() / Escala - 9) / 10) return std::nullopt;
    entero = entero * 10 + t[i].digitValue();
  }
  qint64 fraccion = 0;
  int decimales = 0;
  if (i < t.size() && t[i] == QLatin1Char('.')) {
    for (++i; i < t.size() && t[i].isDigit(); ++i, ++decimales) {
      // A fifth decimal gives no value rather than rounding.
      if (decimales == 4) return std::nullopt;
      fraccion = fraccion * 10 + t[i].digitValue();
    }
  }
  // Trailing characters, or no digits at all (as in "." or "-"), give no value. "12." passes with
  // zero decimals.
  if (i != t.size() || digitos + decimales == 0) return std::nullopt;
  for (int d = decimales; d < 4; ++d) fraccion *= 10;
  const qint64 total = entero * Escala + fraccion;
  return DesdeDiezmilesimos(negativo ? -total : total);
}

QString TMoneda::ComoTexto() const {
  const bool negativo = valor_ < 0;
  // Work on the unsigned magnitude so the smallest qint64 does not overflow.
  const quint64 magnitud = negativo ? quint64(0) - static_cast<quint64>(valor_) : static_cast<quint64>(valor_);
  return QStringLiteral("%1%2.%3")
      .arg(negativo ? QStringLiteral("-") : QString())
      .arg(magnitud / Escala)
      .arg(magnitud % Escala, 4, 10, QLatin1Char('0'));
}
