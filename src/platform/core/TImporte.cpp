/*
 * Converts amounts between a count of ten-thousandths and doubles or text. Parsing builds the
 * integer and fraction digits separately, and printing drops trailing zeros.
 */
#include "TImporte.h"

#include <cmath>

TImporte TImporte::DesdeDoble(double valor) {
  // llround rounds halves away from zero, so 0.00005 becomes 1 ten-thousandth.
  return DesdeDiezmilesimos(static_cast<std::int64_t>(std::llround(valor * double(Escala))));
}

std::optional<TImporte> TImporte::DesdeTexto(const QString& texto, QStringView separadores) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  int i = 0;
  bool negativo = false;
  if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
    negativo = t[0] == QLatin1Char('-');
    ++i;
  }
  std::int64_t enteros = 0;
  int digitosEnteros = 0;
  for (; i < t.size() && t[i].isDigit(); ++i, ++digitosEnteros) {
    if (enteros > (INT64_MAX / Escala) / 10) return std::nullopt;  // overflow
    enteros = enteros * 10 + t[i].digitValue();
  }
  std::int64_t fraccion = 0;
  int digitosFraccion = 0;
  if (i < t.size() && separadores.contains(t[i])) {
    for (++i; i < t.size() && t[i].isDigit(); ++i, ++digitosFraccion) {
      // A fifth decimal rejects the text instead of rounding it.
      if (digitosFraccion == 4) return std::nullopt;
      fraccion = fraccion * 10 + t[i].digitValue();
    }
  }
  // Rejects trailing characters and text with no digits at all, such as "-" or ",".
  if (i != t.size() || digitosEnteros + digitosFraccion == 0) return std::nullopt;
  // Pads the fraction to four digits: "1,5" reads 5 and becomes 5000.
  for (int d = digitosFraccion; d < 4; ++d) fraccion *= 10;
  const std::int64_t total = enteros * Escala + fraccion;
  return DesdeDiezmilesimos(negativo ? -total : total);
}

QString TImporte::ComoTexto(QChar separador) const {
  // The unsigned negation also gives the magnitude of the most negative value, which has no
  // positive int64.
  const std::uint64_t absoluto = valor_ < 0 ? 0 - std::uint64_t(valor_) : std::uint64_t(valor_);
  QString texto = QString::number(absoluto / Escala);
  std::uint64_t fraccion = absoluto % Escala;
  if (fraccion != 0) {
    // A fraction of 5 becomes "0005", giving "0,0005"; 5000 becomes "5000" and then "5".
    QString decimales = QString::number(fraccion).rightJustified(4, QLatin1Char('0'));
    while (decimales.endsWith(QLatin1Char('0'))) decimales.chop(1);
    texto += separador + decimales;
  }
  return valor_ < 0 ? QLatin1Char('-') + texto : texto;
}
