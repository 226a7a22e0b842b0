/*
 * Maps the check state to the bound field's value and back. Logico fields and unbound boxes use
 * bool; other fields use the field's conversion of the checked or unchecked text. A user toggle
 * must pass IniciarCambioUsuario before the state flips, and CambioUsuario follows it.
 */
#include "TCasillaDatos.h"

#include <QPalette>

#include "EConjuntoDatos.h"
#include "TCampo.h"

namespace {

// A field value equals the text of a check value, both read by the field.
bool Igual(const TCampo& campo, const QVariant& valor, const QString& texto) {
  try {
    // Both sides pass through the field's Texto, so a numeric field's stored 1 matches the text
    // "1". A failed conversion counts as unequal.
    return campo.Texto(valor) == campo.Texto(campo.Convertir(texto));
  } catch (const EConjuntoDatos&) {
    return false;
  }
}

}  // namespace

TCasillaDatos::TCasillaDatos(QWidget* padre) : QCheckBox(padre), TControlDatos(static_cast<QWidget&>(*this)) {
  setTristate(false);
  AplicarAspecto();
}

TCasillaDatos::~TCasillaDatos() = default;

void TCasillaDatos::nextCheckState() {
  if (!IniciarCambioUsuario()) return;  // read-only or the dataset cannot edit: no toggle
  QCheckBox::nextCheckState();
  CambioUsuario(true);
}

QVariant TCasillaDatos::Valor() const {
  bool valido = true;
  const QVariant valor = ValorMostrado(Campo(), valido);
  // A check text the field cannot convert gives NULL.
  return valido ? valor : QVariant();
}

QString TCasillaDatos::Texto() const {
  return isChecked() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
}

QVariant TCasillaDatos::ValorMostrado(const TCampo* campo, bool& valido) const {
  valido = true;
  if (!campo || campo->Tipo() == TTipoDato::Logico) return isChecked();
  try {
    return campo->Convertir(isChecked() ? marcado_ : desmarcado_);
  } catch (const EConjuntoDatos&) {
    valido = false;
    return {};
  }
}

void TCasillaDatos::Mostrar(const QVariant& valor) {
  bool marcada = false;
  const TCampo* campo = Campo();
  if (valor.isValid() && !valor.isNull()) {
    if (valor.typeId() == QMetaType::Bool)
      marcada = valor.toBool();
    else if (!campo)
      marcada = valor.typeId() == QMetaType::QString ? valor.toString() == marcado_ : valor.toBool();
    else if (campo->Tipo() == TTipoDato::Logico)
      marcada = valor.toBool();
    else
      marcada = Igual(*campo, valor, marcado_);
  }
  // Signals are blocked so that showing the field's value emits no toggled signal.
  const bool bloqueado = blockSignals(true);
  setChecked(marcada);
  blockSignals(bloqueado);
}

void TCasillaDatos::FijarValor(const QVariant& valor) {
  const bool antes = isChecked();
  Mostrar(valor);
  // CambioPrograma runs only when the check state actually changed.
  if (isChecked() != antes) CambioPrograma();
}

// Empty: read-only is kept by nextCheckState refusing the toggle through IniciarCambioUsuario.
void TCasillaDatos::AplicarSoloLectura(bool) {}

int TCasillaDatos::RolFondo() const { return -1; }  // transparent
