#include "TValorLocal.h"

#include <QRegularExpression>

#include "EConjuntoDatos.h"
#include "TCampo.h"

namespace ValorLocal {

namespace {

// A plain number text ("-1234567.25", "1e+20") in the locale: its integer
// digits grouped by threes, the locale's decimal point and signs. Grouping is
// done here because some Qt versions group wrongly where the locale asks
// for a minimum of two digits in the leading group (Spanish: "1500" but
// "15.000").
QString TextoNumero(const QString& canonico, const QLocale& local) {
  const bool negativo = canonico.startsWith(QLatin1Char('-'));
  QString resto = negativo ? canonico.mid(1) : canonico;
  qsizetype fin = 0;
  while (fin < resto.size() && resto[fin].isDigit()) ++fin;
  const QString entero = resto.left(fin);
  resto = resto.mid(fin);
  const int minimo = local.toString(1000).contains(local.groupSeparator()) ? 1 : 2;
  QString agrupado;
  if ((local.numberOptions() & QLocale::OmitGroupSeparator) || entero.size() < 3 + minimo) {
    agrupado = entero;
  } else {
    for (qsizetype i = 0; i < entero.size(); ++i) {
      if (i > 0 && (entero.size() - i) % 3 == 0) agrupado += local.groupSeparator();
      agrupado += entero[i];
    }
  }
  resto.replace(QLatin1Char('.'), local.decimalPoint());
  return (negativo ? local.negativeSign() : QString()) + agrupado + resto;
}

// Exact text of an amount, with as many decimals as it needs.
QString TextoImporte(TImporte importe, const QLocale& local) {
  return TextoNumero(importe.ComoTexto(QLatin1Char('.')), local);
}

QString TextoDoble(double valor, const QLocale& local) {
  return TextoNumero(QString::number(valor, 'g', 15), local);
}

// A number typed in the locale as plain text "-1500.25": an optional sign,
// digits either ungrouped or grouped by threes with the locale's separator
// (whatever the locale's minimum grouping, so "1.500,25" reads in Spanish),
// and decimals after the locale's decimal point. Nothing for any other text.
std::optional<QString> Canonico(const QString& texto, const QLocale& local) {
  // The pattern depends only on the locale's signs: compiled once for each
  // set of them, not for every value read (compiling costs far more than a match).
  const QString clave = local.groupSeparator() + u'\n' + local.decimalPoint() + u'\n' + local.negativeSign() +
                        u'\n' + local.positiveSign();
  thread_local QString claveGuardada;
  thread_local QRegularExpression patron;
  if (clave != claveGuardada) {
    const QString g = QRegularExpression::escape(local.groupSeparator());
    const QString d = QRegularExpression::escape(local.decimalPoint());
    const QString signo = QStringLiteral("[%1%2+-]?").arg(QRegularExpression::escape(local.negativeSign()),
                                                           QRegularExpression::escape(local.positiveSign()));
    patron.setPattern(QStringLiteral("^(%1)(\\d{1,3}(?:%2\\d{3})+|\\d+)(?:%3(\\d+))?$").arg(signo, g, d));
    claveGuardada = clave;
  }
  const QRegularExpressionMatch encaje = patron.match(texto);
  if (!encaje.hasMatch()) return std::nullopt;
  const QString s = encaje.captured(1);
  const bool negativo = s == QLatin1String("-") || (!s.isEmpty() && s == local.negativeSign());
  QString canonico = (negativo ? QStringLiteral("-") : QString()) + encaje.captured(2).remove(local.groupSeparator());
  if (!encaje.captured(3).isEmpty()) canonico += QLatin1Char('.') + encaje.captured(3);
  return canonico;
}

// An amount typed in the locale, read exactly; nothing when it is no number.
std::optional<TImporte> LeerImporte(const QString& texto, const QLocale& local) {
  const auto canonico = Canonico(texto, local);
  if (!canonico) return std::nullopt;
  if (auto exacto = TImporte::DesdeTexto(*canonico)) return exacto;
  return TImporte::DesdeDoble(canonico->toDouble());  // more than four decimals: rounded
}

}  // namespace

QString FormatoFecha(const QLocale& local) {
  QString formato = local.dateFormat(QLocale::ShortFormat);
  static const QRegularExpression dia(QStringLiteral("(?<!d)d(?!d)"));
  static const QRegularExpression mes(QStringLiteral("(?<!M)M(?!M)"));
  static const QRegularExpression anio(QStringLiteral("(?<!y)y{1,2}(?!y)"));
  formato.replace(dia, QStringLiteral("dd"));
  formato.replace(mes, QStringLiteral("MM"));
  formato.replace(anio, QStringLiteral("yyyy"));
  return formato;
}

QDate LeerFecha(const QString& texto, const QLocale& local) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return {};
  // Order of day, month and year in the locale's format.
  const QString formato = FormatoFecha(local);
  std::vector<std::pair<qsizetype, QChar>> orden{
      {formato.indexOf(QLatin1Char('d')), QLatin1Char('d')},
      {formato.indexOf(QLatin1Char('M')), QLatin1Char('M')},
      {formato.indexOf(QLatin1Char('y')), QLatin1Char('y')}};
  std::sort(orden.begin(), orden.end());
  static const QRegularExpression separadores(QStringLiteral("[^0-9]+"));
  static const QRegularExpression noDigito(QStringLiteral("[^0-9]"));
  QStringList partes = t.split(separadores, Qt::SkipEmptyParts);
  if (partes.size() == 1 && (t.size() == 6 || t.size() == 8) && t.indexOf(noDigito) < 0) {
    // Digits only: two for day and month, the rest for the year.
    partes.clear();
    qsizetype pos = 0;
    for (const auto& [indice, letra] : orden) {
      const qsizetype largo = letra == QLatin1Char('y') ? t.size() - 4 : 2;
      partes << t.mid(pos, largo);
      pos += largo;
    }
  }
  if (partes.size() < 2 || partes.size() > 3) return {};
  int dia = 0, mes = 0, anio = QDate::currentDate().year();
  qsizetype parte = 0;
  for (const auto& [indice, letra] : orden) {
    if (letra == QLatin1Char('y') && parte >= partes.size()) break;  // "5/3": this year
    if (parte >= partes.size()) return {};
    const QString valor = partes[parte++];
    if (valor.size() > 4) return {};
    const int n = valor.toInt();
    if (letra == QLatin1Char('d')) {
      dia = n;
    } else if (letra == QLatin1Char('M')) {
      mes = n;
    } else {
      anio = n;
      if (valor.size() <= 2) anio += n < 50 ? 2000 : 1900;
    }
  }
  if (parte != partes.size()) return {};
  return QDate(anio, mes, dia);
}

QString Texto(const TCampo& campo, const QVariant& valor, const QLocale& local) {
  if (!valor.isValid() || valor.isNull()) return {};
  switch (campo.Tipo()) {
    case TTipoDato::Cadena:
      return valor.toString();
    case TTipoDato::Entero:
    case TTipoDato::EnteroCorto:
    case TTipoDato::EnteroLargo:
      return QString::number(valor.toLongLong());
    case TTipoDato::Flotante:
      return TextoDoble(valor.toDouble(), local);
    case TTipoDato::Moneda:
      return TextoImporte(valor.value<TImporte>(), local);
    case TTipoDato::Fecha:
      return valor.toDate().toString(FormatoFecha(local));
    case TTipoDato::FechaHora:
      return valor.toDateTime().toString(FormatoFecha(local) + QStringLiteral(" HH:mm:ss"));
    case TTipoDato::Logico:
      return campo.Texto(valor);
  }
  return campo.Texto(valor);
}

QVariant Leer(const TCampo& campo, const QString& texto, const QLocale& local) {
  if (campo.Tipo() == TTipoDato::Cadena) return campo.Convertir(texto);
  const QString t = texto.trimmed();
  if (t.isEmpty()) return {};
  bool ok = false;
  switch (campo.Tipo()) {
    case TTipoDato::Entero:
    case TTipoDato::EnteroCorto:
    case TTipoDato::EnteroLargo:
      if (const auto canonico = Canonico(t, local); canonico && !canonico->contains(QLatin1Char('.'))) {
        const qlonglong n = canonico->toLongLong(&ok);
        if (ok) return campo.Convertir(QVariant::fromValue(n));
      }
      break;
    case TTipoDato::Flotante:
      if (const auto canonico = Canonico(t, local)) {
        const double d = canonico->toDouble(&ok);
        if (ok) return campo.Convertir(d);
      }
      break;
    case TTipoDato::Moneda:
      if (const auto importe = LeerImporte(t, local)) return QVariant::fromValue(*importe);
      break;
    case TTipoDato::Fecha:
      if (const QDate fecha = LeerFecha(t, local); fecha.isValid()) return fecha;
      break;
    case TTipoDato::FechaHora: {
      const QString formato = FormatoFecha(local);
      for (const QString& hora : {QStringLiteral(" HH:mm:ss"), QStringLiteral(" HH:mm")}) {
        const QDateTime fechaHora = local.toDateTime(t, formato + hora);
        if (fechaHora.isValid()) return fechaHora;
      }
      if (const QDate fecha = LeerFecha(t, local); fecha.isValid()) return fecha.startOfDay();
      break;
    }
    case TTipoDato::Logico:
    case TTipoDato::Cadena:
      break;
  }
  return campo.Convertir(t);  // the field's own reading, or its error
}

QString TextoLibre(const QVariant& valor, const QLocale& local) {
  if (!valor.isValid() || valor.isNull()) return {};
  const int tipo = valor.typeId();
  if (tipo == qMetaTypeId<TImporte>()) return TextoImporte(valor.value<TImporte>(), local);
  switch (tipo) {
    case QMetaType::Double:
    case QMetaType::Float:
      return TextoDoble(valor.toDouble(), local);
    case QMetaType::QDate:
      return valor.toDate().toString(FormatoFecha(local));
    case QMetaType::QDateTime:
      return valor.toDateTime().toString(FormatoFecha(local) + QStringLiteral(" HH:mm:ss"));
    case QMetaType::Bool:
      return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    default:
      return valor.toString();
  }
}

}  // namespace ValorLocal
