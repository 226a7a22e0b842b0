// A currency amount in exact fixed point with four decimals, kept as a whole
// number of ten-thousandths. Currency columns store that whole number as an
// SQLite INTEGER, so no amount is ever rounded by the engine.
#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <optional>

class TMoneda {
 public:
  static constexpr qint64 Escala = 10000;

  constexpr TMoneda() = default;
  static constexpr TMoneda DesdeDiezmilesimos(qint64 valor) {
    TMoneda m;
    m.valor_ = valor;
    return m;
  }
  // Rounds to the nearest ten-thousandth (halves away from zero).
  static TMoneda DesdeDoble(double valor);
  // Reads "-1234.5", "0.0001" or "12": an optional sign, digits and at most
  // four decimals after a ".". Anything else gives no value.
  static std::optional<TMoneda> DesdeTexto(const QString& texto);

  constexpr qint64 Diezmilesimos() const { return valor_; }
  double ComoDoble() const { return static_cast<double>(valor_) / Escala; }
  // Always four decimals with "." as separator, e.g. "-12.5000".
  QString ComoTexto() const;

  friend constexpr auto operator<=>(const TMoneda&, const TMoneda&) = default;

 private:
  qint64 valor_ = 0;
};

Q_DECLARE_METATYPE(TMoneda)
