#include "TDatosReporteConjunto.h"

#include <QLocale>

#include "EReporte.h"
#include "TConjuntoDatos.h"
#include "TValorLocal.h"

TDatosReporteConjunto::TDatosReporteConjunto(TConjuntoDatos& conjunto, const QString& nombre, TRangoDatos rango)
    : conjunto_(&conjunto), nombre_(nombre), rango_(rango) {}

void TDatosReporteConjunto::Primero() {
  if (!conjunto_ || !conjunto_->Activo() || conjunto_->EstaVacio()) {
    fin_ = true;
    return;
  }
  // Only the first call records a position, so repeated Primero calls still return to the row the
  // caller had.
  if (registroInicial_ < 0) registroInicial_ = conjunto_->NumeroRegistro();
  // For RegistroActual the cursor is left where it is, since that row is the whole range.
  if (rango_ == TRangoDatos::Todos) conjunto_->Primero();
  fin_ = false;
}

void TDatosReporteConjunto::Siguiente() {
  if (fin_ || !conjunto_) return;
  // A single-row range ends on the first move.
  if (rango_ == TRangoDatos::RegistroActual) {
    fin_ = true;
    return;
  }
  conjunto_->Siguiente();
  fin_ = conjunto_->EnFin();
}

void TDatosReporteConjunto::Terminar() {
  // Restoring is skipped when the recorded row is not above zero, the dataset is closed, the
  // cursor is already there, or the row number now exceeds the row count.
  if (conjunto_ && registroInicial_ > 0 && conjunto_->Activo() && conjunto_->NumeroRegistro() != registroInicial_ &&
      registroInicial_ <= conjunto_->CantidadRegistros())
    conjunto_->FijarNumeroRegistro(registroInicial_);
  // Clearing the mark lets a later Primero record the position afresh.
  registroInicial_ = -1;
  fin_ = true;
}

bool TDatosReporteConjunto::TieneCampo(const QString& campo) const {
  // An unknown name answers false instead of throwing; only Valor throws.
  return conjunto_ && conjunto_->BuscarCampo(campo) != nullptr;
}

TTipoCampoReporte TDatosReporteConjunto::TipoCampo(const QString& campo) const {
  const TCampo* c = conjunto_ ? conjunto_->BuscarCampo(campo) : nullptr;
  if (!c) return TTipoCampoReporte::Otro;
  switch (c->Tipo()) {
    case TTipoDato::Cadena: return TTipoCampoReporte::Texto;
    case TTipoDato::Entero:
    case TTipoDato::EnteroCorto:
    case TTipoDato::EnteroLargo: return TTipoCampoReporte::Entero;
    case TTipoDato::Flotante: return TTipoCampoReporte::Flotante;
    case TTipoDato::Logico: return TTipoCampoReporte::Logico;
    // Money, dates and date-times fall here and are reported as Otro.
    default: return TTipoCampoReporte::Otro;
  }
}

namespace {

// "$ 12.345.678,00": grouped in the locale, at least two decimals.
QString TextoMoneda(const TCampo& campo, const QVariant& valor) {
  // Worked example in a comma-decimal locale: "12,5" has one decimal after the point, so one "0"
  // is appended, giving "$ 12,50"; "1500" has no point and becomes "$ 1500,00".
  const QLocale local;
  QString texto = ValorLocal::Texto(campo, valor, local);
  const qsizetype punto = texto.indexOf(local.decimalPoint());
  if (punto < 0)
    texto += local.decimalPoint() + QStringLiteral("00");
  else if (texto.size() - punto - local.decimalPoint().size() < 2)
    texto += QString(2 - (texto.size() - punto - local.decimalPoint().size()), QLatin1Char('0'));
  return QStringLiteral("$ ") + texto;
}

}  // namespace

QVariant TDatosReporteConjunto::Valor(const QString& campo) const {
  const TCampo* c = conjunto_ ? conjunto_->BuscarCampo(campo) : nullptr;
  // The field check comes before the end check, so a misspelt field fails even on an empty source.
  if (!c) throw EReporte(QStringLiteral("El campo \"%1\" no existe en los datos \"%2\".").arg(campo, nombre_));
  // Past the end, or with nothing to read, every field is NULL.
  if (fin_ || !conjunto_->Activo() || conjunto_->EstaVacio()) return {};
  // Texts as the form shows them in the user's locale (money as an amount
  // with its sign and two decimals, dates in the form's date format);
  // numbers and Booleans as stored, so the report can format them.
  const QVariant valor = c->Valor();
  if (!valor.isValid() || valor.isNull()) return {};
  switch (c->Tipo()) {
    case TTipoDato::Entero:
    case TTipoDato::EnteroCorto:
    case TTipoDato::EnteroLargo:
    case TTipoDato::Flotante:
    case TTipoDato::Logico: return valor;
    case TTipoDato::Moneda: return TextoMoneda(*c, valor);
    case TTipoDato::Cadena: return c->ComoTexto();
    default: return ValorLocal::Texto(*c, valor);
  }
}
