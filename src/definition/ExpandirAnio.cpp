#include "ExpandirAnio.h"

#include "TEntorno.h"

namespace {

const QString marca = QStringLiteral("$A");

// Offsets of more digits than this are not read as a number: they could not
// make a year anyway.
constexpr int maximoDigitos = 9;

// The signed offset at `i` (the sign's position): its value and length, or 0
// length when there is none.
qsizetype Desplazamiento(const QString& texto, qsizetype i, long long& valor) {
  if (i >= texto.size() || (texto[i] != u'+' && texto[i] != u'-')) return 0;
  qsizetype j = i + 1;
  long long n = 0;
  while (j < texto.size() && texto[j].isDigit() && texto[j].unicode() < 128 && j - i <= maximoDigitos) {
    n = n * 10 + (texto[j].unicode() - u'0');
    ++j;
  }
  if (j == i + 1 || (j < texto.size() && texto[j].isDigit())) return 0;
  valor = texto[i] == u'-' ? -n : n;
  return j - i;
}

}  // namespace

QString ExpandirAnio(const QString& texto, int anio) {
  if (!texto.contains(marca)) return texto;
  const QString y = QString::number(anio);
  if (!texto.contains(QStringLiteral("$A-")) && !texto.contains(QStringLiteral("$A+"))) {
    QString resultado = texto;
    return resultado.replace(marca, y);
  }
  QString resultado;
  resultado.reserve(texto.size() + 8);
  for (qsizetype i = 0; i < texto.size();) {
    if (texto.mid(i, 2) != marca) {
      resultado += texto[i++];
      continue;
    }
    long long desplazamiento = 0;
    const qsizetype largo = Desplazamiento(texto, i + 2, desplazamiento);
    resultado += QString::number(anio + desplazamiento);
    i += 2 + largo;
  }
  return resultado;
}

// The clock is read only for a text with the mark: reading it asks the system
// for its time zone, and most texts have none.
QString ExpandirAnio(const QString& texto) {
  if (!texto.contains(marca)) return texto;
  return ExpandirAnio(texto, Entorno::Reloj().Ahora().date().year());
}
