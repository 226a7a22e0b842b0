/*
 * Reads a restricted script text into named procedures and evaluates them against field values.
 * TLector hands out trimmed non-blank lines and raises EReporte naming the current line; the
 * constructor reads procedure headers until the closing "begin" / "end." block, parsing each body
 * as an if form or a case form and storing it under its lower-cased name. Ejecutar looks a
 * procedure up, reads its one field through the caller's callback and chooses a caption.
 */
#include "TGuionReporte.h"

#include <QRegularExpression>
#include <QStringList>

#include "EReporte.h"

namespace {

// The fixed text that precedes every caption, in both forms.
const QString AsignarTexto = QStringLiteral("TfrxMemoView(Sender).Text:= '");

class TLector {
 public:
  explicit TLector(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lineas_ = t.split(QLatin1Char('\n'));
  }

  // Next line that is not blank, without surrounding blanks; empty at the end.
  QString Siguiente() {
    while (pos_ < lineas_.size()) {
      const QString linea = lineas_[pos_++].trimmed();
      if (!linea.isEmpty()) return linea;
    }
    // pos_ equals the 1-based number of the last line read, because it is incremented past each
    // line it returns.
    pos_ = lineas_.size();  // errors at the end name the last line
    return {};
  }
  // Skips blank lines without consuming a non-blank one, so Fin can be asked before Siguiente.
  bool Fin() {
    while (pos_ < lineas_.size() && lineas_[pos_].trimmed().isEmpty()) ++pos_;
    return pos_ >= lineas_.size();
  }
  [[noreturn]] void Error(const QString& esperado) const {
    throw EReporte(QStringLiteral("Guión del reporte, línea %1: se esperaba %2.").arg(pos_).arg(esperado));
  }
  void Exigir(const QString& esperado) {
    if (Siguiente().compare(esperado, Qt::CaseInsensitive) != 0) Error(QStringLiteral("\"%1\"").arg(esperado));
  }

 private:
  QStringList lineas_;
  qsizetype pos_ = 0;
};

// <Datos."Campo"> at the start of `texto`; returns the length read, 0 when none.
qsizetype LeerReferencia(const QString& texto, QString& datos, QString& campo) {
  // Data names may contain spaces, field names anything but a quote. Example: `<Clientes."Nombre">
  // then` gives datos "Clientes", campo "Nombre" and returns 19, the length of the reference.
  static const QRegularExpression patron(QStringLiteral(R"re(^<([A-Za-z_][A-Za-z0-9_ ]*)\."([^"]+)">)re"));
  const QRegularExpressionMatch m = patron.match(texto);
  if (!m.hasMatch()) return 0;
  datos = m.captured(1);
  campo = m.captured(2);
  return m.capturedLength(0);
}

// "'caption';" at the end of a line after `AsignarTexto`: the caption.
bool LeerFinAsignacion(const QString& resto, QString& texto) {
  // Everything before the final "';" is the caption, so quotes inside it are kept as written.
  if (!resto.endsWith(QStringLiteral("';"))) return false;
  texto = resto.left(resto.size() - 2);
  return true;
}

// A null value matches no branch. When both sides read as numbers they compare numerically, so a
// value of 1.0 matches the branch "1"; otherwise the texts must be equal exactly.
bool IgualValor(const QVariant& valor, const QString& rama) {
  if (valor.isNull()) return false;
  bool okRama = false;
  const double numeroRama = rama.trimmed().toDouble(&okRama);
  bool okValor = false;
  const double numeroValor = valor.toString().trimmed().toDouble(&okValor);
  if (okRama && okValor) return numeroRama == numeroValor;
  return valor.toString() == rama;
}

}  // namespace

TGuionReporte::TGuionReporte(const QString& texto) {
  static const QRegularExpression cabecera(
      QStringLiteral(R"(^procedure\s+([A-Za-z_][A-Za-z0-9_]*)\s*\(\s*Sender\s*:\s*TfrxComponent\s*\)\s*;$)"),
      QRegularExpression::CaseInsensitiveOption);
  TLector lector(texto);
  for (;;) {
    const QString linea = lector.Siguiente();
    if (linea.compare(QStringLiteral("begin"), Qt::CaseInsensitive) == 0) {
      // After "begin" only "end." may follow, then nothing but blank lines.
      lector.Exigir(QStringLiteral("end."));
      if (!lector.Fin()) {
        lector.Siguiente();
        lector.Error(QStringLiteral("el fin del guión después de \"end.\""));
      }
      return;
    }
    const QRegularExpressionMatch m = cabecera.match(linea);
    if (!m.hasMatch()) lector.Error(QStringLiteral("\"procedure\" o el bloque final \"begin\" / \"end.\""));
    const QString nombre = m.captured(1).toLower();
    // Names are compared lower-cased, so two procedures differing only in case are a duplicate.
    if (procedimientos_.count(nombre))
      lector.Error(QStringLiteral("un procedimiento de nombre distinto a \"%1\"").arg(m.captured(1)));
    lector.Exigir(QStringLiteral("begin"));

    TProcedimiento p;
    QString cuerpo = lector.Siguiente();
    // If form: a reference, " then " plus the assignment, a caption, "' else " plus the
    // assignment, and a final "';". The true caption is what precedes the first "' else "
    // assignment, the false one what follows it.
    if (cuerpo.startsWith(QStringLiteral("if "), Qt::CaseInsensitive)) {
      const QString tras = cuerpo.mid(3);
      const qsizetype n = LeerReferencia(tras, p.Datos, p.Campo);
      const QString entonces = QStringLiteral(" then ") + AsignarTexto;
      const QString sino = QStringLiteral("' else ") + AsignarTexto;
      if (n == 0 || !tras.mid(n).startsWith(entonces)) lector.Error(QStringLiteral("\"if <Datos.\"Campo\"> then ...\""));
      QString resto;
      if (!LeerFinAsignacion(tras.mid(n + entonces.size()), resto)) lector.Error(QStringLiteral("\"';\" al final"));
      const qsizetype corte = resto.indexOf(sino);
      if (corte < 0) lector.Error(QStringLiteral("\"else\""));
      p.SiVerdadero = resto.left(corte);
      p.SiFalso = resto.mid(corte + sino.size());
      lector.Exigir(QStringLiteral("end;"));
    } else if (cuerpo.startsWith(QStringLiteral("case "), Qt::CaseInsensitive)) {
      // Case form: one "value: assignment 'caption';" line per branch until an "end;" closes the
      // case, then a second "end;" closes the procedure.
      p.EsCaso = true;
      const QString tras = cuerpo.mid(5);
      const qsizetype n = LeerReferencia(tras, p.Datos, p.Campo);
      if (n == 0 || tras.mid(n).trimmed().compare(QStringLiteral("of"), Qt::CaseInsensitive) != 0)
        lector.Error(QStringLiteral("\"case <Datos.\"Campo\"> of\""));
      const QString separador = QStringLiteral(": ") + AsignarTexto;
      for (QString rama = lector.Siguiente(); rama.compare(QStringLiteral("end;"), Qt::CaseInsensitive) != 0;
           rama = lector.Siguiente()) {
        const qsizetype corte = rama.indexOf(separador);
        TRama r;
        // corte <= 0 also rejects a branch with an empty value before the colon.
        if (corte <= 0 || !LeerFinAsignacion(rama.mid(corte + separador.size()), r.Texto))
          lector.Error(QStringLiteral("\"valor: TfrxMemoView(Sender).Text:= '...';\" o \"end;\""));
        r.Valor = rama.left(corte);
        p.Ramas.push_back(r);
      }
      lector.Exigir(QStringLiteral("end;"));
    } else {
      lector.Error(QStringLiteral("\"if\" o \"case\""));
    }
    procedimientos_.emplace(nombre, std::move(p));
  }
}

bool TGuionReporte::Existe(const QString& procedimiento) const {
  return procedimientos_.count(procedimiento.toLower()) > 0;
}

// The if form picks by QVariant::toBool of the field; the case form returns the caption of the
// first branch, in script order, whose value matches, and nothing when none does.
std::optional<QString> TGuionReporte::Ejecutar(const QString& procedimiento, const TLectorCampo& leer) const {
  const auto it = procedimientos_.find(procedimiento.toLower());
  if (it == procedimientos_.end())
    throw EReporte(QStringLiteral("El procedimiento \"%1\" no existe en el guión del reporte.").arg(procedimiento));
  const TProcedimiento& p = it->second;
  const QVariant valor = leer(p.Datos, p.Campo);
  if (!p.EsCaso) return valor.toBool() ? p.SiVerdadero : p.SiFalso;
  for (const TRama& r : p.Ramas)
    if (IgualValor(valor, r.Valor)) return r.Texto;
  return std::nullopt;
}
