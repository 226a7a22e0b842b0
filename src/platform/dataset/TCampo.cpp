/*
 * Moves values between the forms a field accepts and the single Qt type its field type stores. It
 * also reads the stored value back as other types. Setters convert first, through Convertir for
 * program texts and values or LeerTextoLocal for user text in the locale, and then hand the result
 * to the owning dataset, which holds every value. Getters ask the dataset for the current value
 * and convert it by field type, throwing EConjuntoDatos when that cannot be done. The text readers
 * in the anonymous namespace try several formats in a fixed order and take the first that gives a
 * valid result.
 */
#include "TCampo.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "EConjuntoDatos.h"
#include "TConjuntoDatos.h"

namespace {

// Texto writes these formats and the readers below try them first, so a text that Texto produced
// reads back to the same value.
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");
const QString kFormatoFechaHora = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// Throws with the message "'texto' no es <que>" and never returns, so callers need no value after
// it.
[[noreturn]] void NoValido(const QString& texto, const char* que) {
  throw EConjuntoDatos(QStringLiteral("'%1' no es %2").arg(texto, QString::fromUtf8(que)));
}

// Only a QString variant counts as text; any other type, QByteArray included, takes the non-text
// branches of Convertir.
bool EsTexto(const QVariant& v) { return v.typeId() == QMetaType::QString; }

QDate LeerFecha(const QString& t) {
  // The first format that gives a valid date wins. A text that matches none falls back to an ISO
  // date-time, and only its date is kept.
  for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
    const QDate fecha = QDate::fromString(t, QString::fromLatin1(formato));
    if (fecha.isValid()) return fecha;
  }
  const QDateTime fechaHora = QDateTime::fromString(t, Qt::ISODate);
  return fechaHora.isValid() ? fechaHora.date() : QDate();
}

QDateTime LeerFechaHora(const QString& t) {
  // If no date-time format matches, an ISO date-time is tried, then a plain date, which becomes
  // the start of that day.
  for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss"}) {
    const QDateTime fechaHora = QDateTime::fromString(t, QString::fromLatin1(formato));
    if (fechaHora.isValid()) return fechaHora;
  }
  const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
  if (iso.isValid()) return iso;
  const QDate fecha = LeerFecha(t);
  return fecha.isValid() ? fecha.startOfDay() : QDateTime();
}

std::optional<bool> LeerLogico(const QString& t) {
  // The text is trimmed and lowercased before comparing, so " Sí " and "S" read as true and "N" as
  // false; any other text gives nullopt.
  const QString l = t.trimmed().toLower();
  for (const char* si : {"verdadero", "true", "sí", "si", "s", "t", "1"})
    if (l == QString::fromUtf8(si)) return true;
  for (const char* no : {"falso", "false", "no", "n", "f", "0"})
    if (l == QString::fromUtf8(no)) return false;
  return std::nullopt;
}

// Reads a number written with either decimal separator.
bool LeerDoble(const QString& t, double& valor) {
  QString normal = t;
  // A comma becomes a point only when the text has no point, so "3,5" reads as 3.5, while
  // "1.234,5" keeps its comma and fails to parse.
  if (!normal.contains(QLatin1Char('.'))) normal.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  valor = normal.toDouble(&ok);
  // Both the parse flag and a finite result are required, so an infinite or NaN value is never
  // returned as valid.
  return ok && std::isfinite(valor);
}

// A number typed with the locale's separators in C form ("-1500.25"), or
// nothing. Group separators may only stand between groups of three digits of
// the integer part, so "1.5" is no number with Spanish settings rather than 15.
std::optional<QString> NumeroLocal(const QString& texto, const QLocale& local) {
  const QString grupo = local.groupSeparator(), decimal = local.decimalPoint();
  QString t = texto;
  QString signo;
  // Either the locale's negative sign or an ASCII '-' is accepted, and the result keeps only "-".
  // A plus sign is dropped.
  if (t.startsWith(local.negativeSign()) || t.startsWith(QLatin1Char('-'))) {
    signo = QStringLiteral("-");
    t = t.mid(t.startsWith(local.negativeSign()) ? local.negativeSign().size() : 1);
  } else if (t.startsWith(local.positiveSign()) || t.startsWith(QLatin1Char('+'))) {
    t = t.mid(t.startsWith(local.positiveSign()) ? local.positiveSign().size() : 1);
  }
  // The text is split at the first decimal separator; an empty decimal point means there is no
  // fraction part.
  const qsizetype coma = decimal.isEmpty() ? -1 : t.indexOf(decimal);
  const QString entera = coma < 0 ? t : t.left(coma);
  const QString fraccion = coma < 0 ? QString() : t.mid(coma + decimal.size());
  auto soloDigitos = [](const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
  };
  // Rejects an empty integer part (",5"), non-digits in the fraction and a trailing separator
  // ("12,").
  if (entera.isEmpty() || !soloDigitos(fraccion) || (coma >= 0 && fraccion.isEmpty())) return std::nullopt;
  const QStringList grupos = grupo.isEmpty() ? QStringList{entera} : entera.split(grupo);
  for (qsizetype i = 0; i < grupos.size(); ++i) {
    const qsizetype largo = grupos[i].size();
    // A single group may have any length of one or more digits. With several groups, the first
    // holds one to three digits and each later one exactly three. With Spanish settings, "1.500"
    // splits into "1" and "500" and passes, while "1.5" fails on the second group.
    const bool largoValido = grupos.size() == 1 ? largo > 0 : i == 0 ? largo >= 1 && largo <= 3 : largo == 3;
    if (!largoValido || !soloDigitos(grupos[i])) return std::nullopt;
  }
  // The groups are joined without separators and the fraction is added after a point, so
  // "-1.500,25" becomes "-1500.25".
  return signo + grupos.join(QString()) + (fraccion.isEmpty() ? QString() : QLatin1Char('.') + fraccion);
}

}  // namespace

// The size is kept only for Cadena and is 0 for every other type, as Tamano reports.
TCampo::TCampo(TConjuntoDatos& conjunto, const QString& nombre, TTipoDato tipo, int tamano, int indice)
    : conjunto_(conjunto), nombre_(nombre), tipo_(tipo), tamano_(tipo == TTipoDato::Cadena ? tamano : 0),
      indice_(indice) {}

bool TCampo::EsEntero() const {
  return tipo_ == TTipoDato::Entero || tipo_ == TTipoDato::EnteroCorto || tipo_ == TTipoDato::EnteroLargo;
}

bool TCampo::EsNumerico() const {
  return EsEntero() || tipo_ == TTipoDato::Moneda || tipo_ == TTipoDato::Flotante;
}

QVariant TCampo::Valor() const { return conjunto_.ValorCampo(indice_); }

QVariant TCampo::ValorAnterior() const { return conjunto_.ValorAnteriorCampo(indice_); }

// Convertir runs first, so a value that does not fit throws before the dataset is touched, and the
// dataset only ever gets the stored form.
void TCampo::FijarValor(const QVariant& valor) { conjunto_.FijarValorCampo(*this, Convertir(valor)); }

void TCampo::FijarComoTexto(const QString& texto) {
  // Non-numeric types read the text as Convertir does, so dates and Booleans use the program's own
  // formats, not the locale.
  if (!EsNumerico()) {
    FijarValor(texto);
    return;
  }
  conjunto_.FijarValorCampo(*this, LeerTextoLocal(texto));
}

QVariant TCampo::LeerTextoLocal(const QString& texto) const {
  const QString t = texto.trimmed();
  // A blank or all-space text clears the field to NULL.
  if (t.isEmpty()) return {};
  const std::optional<QString> numero = NumeroLocal(t, QLocale());
  if (!numero) throw EValorNoValido();
  bool ok = false;
  // The integer goes back through Convertir so the range check still applies. For example,
  // "40.000" in an EnteroCorto field becomes 40000 and throws EConjuntoDatos, not EValorNoValido.
  // A fraction such as "1,5" fails toLongLong and throws EValorNoValido.
  if (EsEntero()) {
    const qlonglong n = numero->toLongLong(&ok);
    if (!ok) throw EValorNoValido();
    return Convertir(QVariant::fromValue(n));
  }
  if (tipo_ == TTipoDato::Moneda) {
    const auto importe = TImporte::DesdeTexto(*numero);
    if (!importe) throw EValorNoValido();
    return QVariant::fromValue(*importe);
  }
  const double d = numero->toDouble(&ok);
  if (!ok || !std::isfinite(d)) throw EValorNoValido();
  return d;
}

QVariant TCampo::Convertir(const QVariant& valor) const {
  // NULL converts to NULL for every type, Cadena included.
  if (!valor.isValid() || valor.isNull()) return {};
  const int origen = valor.typeId();
  if (tipo_ == TTipoDato::Cadena) {
    // Non-text values are written with Texto, so 2.5 becomes "2,5". The text is cut to tamano_
    // characters only when tamano_ is positive.
    QString texto = EsTexto(valor) ? valor.toString() : Texto(valor);
    if (tamano_ > 0 && texto.size() > tamano_) texto.truncate(tamano_);
    return texto;
  }
  if (EsTexto(valor)) {
    const QString t = valor.toString().trimmed();
    // Only the trimmed text is parsed, and a blank text clears a non-string field.
    if (t.isEmpty()) return {};
    switch (tipo_) {
      case TTipoDato::Entero:
      case TTipoDato::EnteroCorto:
      case TTipoDato::EnteroLargo: {
        bool ok = false;
        // toLongLong accepts only digits with an optional sign, so "12.0" throws. A parsed number
        // goes back through the numeric branch for the range check.
        const qlonglong n = t.toLongLong(&ok);
        if (!ok) NoValido(t, "un valor entero válido");
        return Convertir(QVariant::fromValue(n));
      }
      case TTipoDato::Flotante: {
        double d = 0;
        if (!LeerDoble(t, d)) NoValido(t, "un valor de punto flotante válido");
        return d;
      }
      case TTipoDato::Moneda: {
        const auto m = TImporte::DesdeTexto(t);
        if (!m) NoValido(t, "un importe válido");
        return QVariant::fromValue(*m);
      }
      case TTipoDato::Fecha: {
        const QDate fecha = LeerFecha(t);
        if (!fecha.isValid()) NoValido(t, "una fecha válida");
        return fecha;
      }
      case TTipoDato::FechaHora: {
        const QDateTime fechaHora = LeerFechaHora(t);
        if (!fechaHora.isValid()) NoValido(t, "una fecha y hora válida");
        return fechaHora;
      }
      case TTipoDato::Logico: {
        const auto logico = LeerLogico(t);
        if (!logico) NoValido(t, "un valor lógico válido");
        return *logico;
      }
      case TTipoDato::Cadena:
        break;
    }
    // Only the Cadena case reaches here, and it never does because Cadena returns earlier.
    return {};
  }
  const bool esMoneda = origen == qMetaTypeId<TImporte>();
  // Bool counts as a number here, so true stores 1 in an integer field and 1.0 in a Flotante one.
  const bool esNumero = esMoneda || origen == QMetaType::Int || origen == QMetaType::LongLong ||
                        origen == QMetaType::UInt || origen == QMetaType::ULongLong ||
                        origen == QMetaType::Double || origen == QMetaType::Float || origen == QMetaType::Bool ||
                        origen == QMetaType::Short || origen == QMetaType::UShort;
  switch (tipo_) {
    case TTipoDato::Entero:
    case TTipoDato::EnteroCorto:
    case TTipoDato::EnteroLargo: {
      if (!esNumero) break;
      double d = esMoneda ? valor.value<TImporte>().ComoDoble() : valor.toDouble();
      // 64-bit sources are read directly so large values keep their precision. Other sources go
      // through a double and llround, which rounds halves away from zero: 2.5 gives 3 and -2.5
      // gives -3.
      const qlonglong n = (origen == QMetaType::LongLong || origen == QMetaType::ULongLong)
                              ? valor.toLongLong()
                              : qlonglong(std::llround(d));
      // EnteroLargo takes any qlonglong without a range check. The narrower types are checked and
      // stored as int, so 40000 into an EnteroCorto field throws.
      if (tipo_ == TTipoDato::EnteroLargo) return QVariant::fromValue(n);
      const qlonglong minimo = tipo_ == TTipoDato::EnteroCorto ? -32768 : std::numeric_limits<int>::min();
      const qlonglong maximo = tipo_ == TTipoDato::EnteroCorto ? 32767 : std::numeric_limits<int>::max();
      if (n < minimo || n > maximo)
        throw EConjuntoDatos(QStringLiteral("%1 está fuera del rango del campo '%2'").arg(n).arg(nombre_));
      return int(n);
    }
    case TTipoDato::Flotante:
      if (!esNumero) break;
      return esMoneda ? valor.value<TImporte>().ComoDoble() : valor.toDouble();
    case TTipoDato::Moneda:
      if (!esNumero) break;
      // Money passes through unchanged. Int and LongLong convert exactly through DesdeEntero, and
      // every other numeric type, Bool and UInt included, goes through DesdeDoble.
      if (esMoneda) return valor;
      if (origen == QMetaType::LongLong || origen == QMetaType::Int)
        return QVariant::fromValue(TImporte::DesdeEntero(valor.toLongLong()));
      return QVariant::fromValue(TImporte::DesdeDoble(valor.toDouble()));
    case TTipoDato::Fecha:
      // Date fields accept only dates and date-times, dropping the time. Date-time fields widen a
      // date to the start of that day.
      if (origen == QMetaType::QDate) return valor;
      if (origen == QMetaType::QDateTime) return valor.toDateTime().date();
      break;
    case TTipoDato::FechaHora:
      if (origen == QMetaType::QDateTime) return valor;
      if (origen == QMetaType::QDate) return valor.toDate().startOfDay();
      break;
    case TTipoDato::Logico:
      if (!esNumero) break;
      // Any nonzero number is true; money is tested on its Diezmilesimos.
      return esMoneda ? valor.value<TImporte>().Diezmilesimos() != 0 : valor.toDouble() != 0;
    case TTipoDato::Cadena:
      break;
  }
  // Any pairing not returned above, such as a QDate into an integer field, falls through to this
  // error.
  throw EConjuntoDatos(QStringLiteral("El valor no se puede asignar al campo '%1'").arg(nombre_));
}

QString TCampo::Texto(const QVariant& valor) const {
  if (!valor.isValid() || valor.isNull()) return {};
  const int tipo = valor.typeId();
  // Money is checked before the switch because its meta type id is not one of the fixed QMetaType
  // cases.
  if (tipo == qMetaTypeId<TImporte>()) return valor.value<TImporte>().ComoTexto();
  switch (tipo) {
    case QMetaType::Double:
    case QMetaType::Float:
      // Uses 15 significant digits and may give an exponent form. The point is swapped for a
      // comma, so 2.5 gives "2,5", which LeerDoble reads back.
      return QString::number(valor.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QDate:
      return valor.toDate().toString(kFormatoFecha);
    case QMetaType::QDateTime:
      return valor.toDateTime().toString(kFormatoFechaHora);
    case QMetaType::Bool:
      return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    default:
      return valor.toString();
  }
}

qint64 TCampo::ComoEntero() const {
  const QVariant v = Valor();
  // NULL reads as 0.
  if (!v.isValid()) return 0;
  switch (tipo_) {
    case TTipoDato::Cadena: {
      bool ok = false;
      // A string field must hold a plain integer after trimming; "12,5" throws.
      const qint64 n = v.toString().trimmed().toLongLong(&ok);
      if (!ok) NoValido(v.toString(), "un valor entero válido");
      return n;
    }
    case TTipoDato::Moneda:
      // Money and floats are rounded with llround. Logico and the integer types fall to
      // toLongLong, so true gives 1.
      return std::llround(v.value<TImporte>().ComoDoble());
    case TTipoDato::Flotante:
      return std::llround(v.toDouble());
    case TTipoDato::Fecha:
    case TTipoDato::FechaHora:
      throw EConjuntoDatos(QStringLiteral("El campo '%1' no se puede leer como entero").arg(nombre_));
    default:
      return v.toLongLong();
  }
}

double TCampo::ComoFlotante() const {
  const QVariant v = Valor();
  if (!v.isValid()) return 0;
  if (tipo_ == TTipoDato::Moneda) return v.value<TImporte>().ComoDoble();
  if (tipo_ == TTipoDato::Cadena) {
    double d = 0;
    // A string is read the way LeerDoble reads it, taking either decimal separator.
    if (!LeerDoble(v.toString().trimmed(), d)) NoValido(v.toString(), "un valor de punto flotante válido");
    return d;
  }
  if (tipo_ == TTipoDato::Fecha || tipo_ == TTipoDato::FechaHora)
    throw EConjuntoDatos(QStringLiteral("El campo '%1' no se puede leer como número").arg(nombre_));
  return v.toDouble();
}

TImporte TCampo::ComoMoneda() const {
  const QVariant v = Valor();
  if (!v.isValid()) return {};
  if (tipo_ == TTipoDato::Moneda) return v.value<TImporte>();
  // Integers convert exactly. Flotante and Logico go through ComoFlotante and DesdeDoble.
  if (EsEntero()) return TImporte::DesdeEntero(v.toLongLong());
  if (tipo_ == TTipoDato::Cadena) {
    // The stored text goes to DesdeTexto without trimming.
    const auto m = TImporte::DesdeTexto(v.toString());
    if (!m) NoValido(v.toString(), "un importe válido");
    return *m;
  }
  return TImporte::DesdeDoble(ComoFlotante());
}

bool TCampo::ComoLogico() const {
  const QVariant v = Valor();
  if (!v.isValid()) return false;
  if (tipo_ == TTipoDato::Logico) return v.toBool();
  if (tipo_ == TTipoDato::Cadena) {
    const auto logico = LeerLogico(v.toString());
    if (!logico) NoValido(v.toString(), "un valor lógico válido");
    return *logico;
  }
  // Numeric fields are true when nonzero; date fields throw through ComoFlotante.
  return ComoFlotante() != 0;
}

QDate TCampo::ComoFecha() const {
  const QVariant v = Valor();
  if (!v.isValid()) return {};
  if (tipo_ == TTipoDato::Fecha) return v.toDate();
  if (tipo_ == TTipoDato::FechaHora) return v.toDateTime().date();
  if (tipo_ == TTipoDato::Cadena) {
    const QDate fecha = LeerFecha(v.toString().trimmed());
    if (!fecha.isValid()) NoValido(v.toString(), "una fecha válida");
    return fecha;
  }
  // Numeric, money and Logico fields cannot be read as a date.
  throw EConjuntoDatos(QStringLiteral("El campo '%1' no se puede leer como fecha").arg(nombre_));
}

QDateTime TCampo::ComoFechaHora() const {
  const QVariant v = Valor();
  if (!v.isValid()) return {};
  if (tipo_ == TTipoDato::FechaHora) return v.toDateTime();
  // A date widens to the start of its day.
  if (tipo_ == TTipoDato::Fecha) return v.toDate().startOfDay();
  if (tipo_ == TTipoDato::Cadena) {
    const QDateTime fechaHora = LeerFechaHora(v.toString().trimmed());
    if (!fechaHora.isValid()) NoValido(v.toString(), "una fecha y hora válida");
    return fechaHora;
  }
  throw EConjuntoDatos(QStringLiteral("El campo '%1' no se puede leer como fecha").arg(nombre_));
}
