// Exact money amounts, the one money type of the program (engine and fields
// alike): a signed count of ten-thousandths, so sums and comparisons never pick
// up binary rounding.
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

class TImporte {
 public:
  static constexpr std::int64_t Escala = 10000;

  constexpr TImporte() = default;
  // From a count of ten-thousandths.
  static constexpr TImporte DesdeDiezmilesimos(std::int64_t diezmilesimos) {
    TImporte m;
    m.valor_ = diezmilesimos;
    return m;
  }
  static constexpr TImporte DesdeEntero(std::int64_t unidades) { return DesdeDiezmilesimos(unidades * Escala); }
  // Rounds to the nearest ten-thousandth (halves away from zero), never
  // truncates: 1.15, held as 1.149999..., gives 1.15.
  static TImporte DesdeDoble(double valor);
  // Reads "-1234.5", "1234,5678" or "12": an optional sign, digits and at most
  // four decimals after one of `separadores`, optional blanks around. Nothing
  // for any other text or an amount too large to hold.
  static std::optional<TImporte> DesdeTexto(const QString& texto, QStringView separadores = u",.");

  constexpr std::int64_t Diezmilesimos() const { return valor_; }
  // The nearest double; amounts up to 100,000,000,000 come back exactly
  // through DesdeDoble.
  double ComoDoble() const { return double(valor_) / double(Escala); }
  // Shortest text with the given decimal separator: "1234,5", "-0,0001", "12".
  QString ComoTexto(QChar separador = QLatin1Char(',')) const;

  friend constexpr auto operator<=>(TImporte a, TImporte b) = default;
  friend constexpr TImporte operator+(TImporte a, TImporte b) { return DesdeDiezmilesimos(a.valor_ + b.valor_); }
  friend constexpr TImporte operator-(TImporte a, TImporte b) { return DesdeDiezmilesimos(a.valor_ - b.valor_); }

 private:
  std::int64_t valor_ = 0;
};

Q_DECLARE_METATYPE(TImporte)
