/*
 * Binds one widget to one field of a data source's dataset, both ways. The field's value is read
 * into the widget when the source reports a change to that field, or to all fields. The widget's
 * value is written back when the user edits it. leyendo_ and escribiendo_ keep a read from writing
 * and a write from reading back. The binding is a child of the widget, found again through a
 * dynamic property. It also disables the widget while the dataset is inactive.
 */
#include "TEnlaceControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "EConjuntoDatos.h"
#include "TConjuntoDatos.h"
#include "TControlesFormulario.h"
#include "TFuenteDatos.h"

namespace {
// The dynamic property holding the binding; De reads it back.
const char* const propiedad = "vedavEnlace";
}

// With the control as parent, the binding is deleted along with the widget.
TEnlaceControl::TEnlaceControl(QWidget* control, TFuenteDatos* fuente, const QString& campo)
    : QObject(control), control_(control), fuente_(fuente), campo_(campo) {
  control->setProperty(propiedad, QVariant::fromValue<QObject*>(this));
  control->setProperty("vedavCampo", campo);
  if (fuente) {
    connect(fuente, &TFuenteDatos::DatosCambiados, this, [this](TCampo* c) {
      // A null field means every field changed; names are compared case-insensitively.
      if (!c || c->Nombre().compare(campo_, Qt::CaseInsensitive) == 0) Leer();
    });
    // A closed dataset disables the control; opening it gives back only what
    // the binding took (the form enables and disables controls too).
    connect(fuente, &TFuenteDatos::EstadoCambiado, this, [this] {
      if (!control_) return;
      // deshabilitado_ marks only a disabling done here. Only then is the control re-enabled, so a
      // control the form disabled stays disabled.
      const bool activo = fuente_ && fuente_->Estado() != TEstadoConjunto::Inactivo;
      if (!activo && control_->isEnabled()) {
        control_->setEnabled(false);
        deshabilitado_ = true;
      } else if (activo && deshabilitado_) {
        control_->setEnabled(true);
        deshabilitado_ = false;
      }
    });
  }
  // Ignores signals raised while Leer sets the widget; QPlainTextEdit::textChanged fires for
  // programmatic changes too.
  auto escribir = [this] {
    if (!leyendo_) Escribir();
  };
  if (auto* edit = qobject_cast<QLineEdit*>(control)) connect(edit, &QLineEdit::textEdited, this, escribir);
  if (auto* edit = qobject_cast<TEditBoton*>(control)) connect(edit->Edit(), &QLineEdit::textEdited, this, escribir);
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) connect(memo, &QPlainTextEdit::textChanged, this, escribir);
  if (auto* casilla = qobject_cast<QCheckBox*>(control)) connect(casilla, &QCheckBox::clicked, this, escribir);
  if (auto* combo = qobject_cast<QComboBox*>(control)) connect(combo, &QComboBox::activated, this, escribir);
  if (auto* fecha = qobject_cast<QDateEdit*>(control)) connect(fecha, &QDateEdit::userDateChanged, this, escribir);
  if (auto* grupo = qobject_cast<TGrupoOpciones*>(control)) connect(grupo, &TGrupoOpciones::Pulsado, this, [] {});
  Leer();
}

// Returns null for a null control, a control without the property, or a stored object of another
// type.
TEnlaceControl* TEnlaceControl::De(const QObject* control) {
  return control ? qobject_cast<TEnlaceControl*>(control->property(propiedad).value<QObject*>()) : nullptr;
}

TConjuntoDatos* TEnlaceControl::Conjunto() const { return fuente_ ? fuente_->ConjuntoDatos() : nullptr; }

TCampo* TEnlaceControl::Campo() const {
  TConjuntoDatos* conjunto = Conjunto();
  // Null when there is no source or dataset, when the dataset is inactive, or when the field is
  // unknown.
  return conjunto && conjunto->Activo() ? conjunto->BuscarCampo(campo_) : nullptr;
}

// Does nothing during Escribir. With no field or no rows, the widget is cleared: empty text,
// unchecked, minimum date, no option.
void TEnlaceControl::Leer() {
  if (!control_ || escribiendo_) return;
  leyendo_ = true;
  TCampo* campo = Campo();
  TConjuntoDatos* conjunto = Conjunto();
  const bool hayFila = campo && conjunto && !conjunto->EstaVacio();
  const QVariant valor = hayFila ? campo->Valor() : QVariant();
  const QString texto = hayFila ? campo->ComoTexto() : QString();
  if (auto* edit = qobject_cast<QLineEdit*>(control_.data())) {
    if (edit->text() != texto) edit->setText(texto);
  } else if (auto* edit = qobject_cast<TEditBoton*>(control_.data())) {
    if (edit->Edit()->text() != texto) edit->Edit()->setText(texto);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control_.data())) {
    if (memo->toPlainText() != texto) memo->setPlainText(texto);
  } else if (auto* casilla = qobject_cast<QCheckBox*>(control_.data())) {
    casilla->setChecked(hayFila && valor.isValid() && campo->ComoLogico());
  } else if (auto* combo = qobject_cast<QComboBox*>(control_.data())) {
    // Lookup combos match the raw value against item data; others match the display text. No match
    // gives index -1 and, if the combo is editable, shows the text in its edit.
    const int i = combo->property("vedavLookup").toBool() ? combo->findData(valor) : combo->findText(texto);
    combo->setCurrentIndex(i);
    if (i < 0 && combo->isEditable()) combo->setEditText(texto);
  } else if (auto* fecha = qobject_cast<QDateEdit*>(control_.data())) {
    // A null value shows the minimum date, which ValorControl maps back to null.
    fecha->setDate(valor.isValid() ? campo->ComoFecha() : fecha->minimumDate());
  } else if (auto* grupo = qobject_cast<TGrupoOpciones*>(control_.data())) {
    grupo->FijarIndice(valor.isValid() ? grupo->IndiceDeValor(texto) : -1);
  } else if (auto* etiqueta = qobject_cast<QLabel*>(control_.data())) {
    etiqueta->setText(texto);
  }
  leyendo_ = false;
}

// Empty text, the minimum date and no chosen option all give a null QVariant. A checkbox always
// gives a bool, a lookup combo its current data, and labels or other widgets null.
QVariant TEnlaceControl::ValorControl() const {
  if (auto* edit = qobject_cast<QLineEdit*>(control_.data()))
    return edit->text().isEmpty() ? QVariant() : QVariant(edit->text());
  if (auto* edit = qobject_cast<TEditBoton*>(control_.data()))
    return edit->Edit()->text().isEmpty() ? QVariant() : QVariant(edit->Edit()->text());
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control_.data()))
    return memo->toPlainText().isEmpty() ? QVariant() : QVariant(memo->toPlainText());
  if (auto* casilla = qobject_cast<QCheckBox*>(control_.data())) return casilla->isChecked();
  if (auto* combo = qobject_cast<QComboBox*>(control_.data())) {
    if (combo->property("vedavLookup").toBool()) return combo->currentData();
    return combo->currentText().isEmpty() ? QVariant() : QVariant(combo->currentText());
  }
  if (auto* fecha = qobject_cast<QDateEdit*>(control_.data()))
    return fecha->date() == fecha->minimumDate() ? QVariant() : QVariant(fecha->date());
  if (auto* grupo = qobject_cast<TGrupoOpciones*>(control_.data()))
    return grupo->Indice() < 0 ? QVariant() : QVariant(grupo->Valor(grupo->Indice()));
  return {};
}

// Returns false when there is no source or control, when the dataset is inactive, when the
// source's Editar fails, or when there is no field. Strings for non-string fields go through
// FijarComoTexto so the field converts them.
bool TEnlaceControl::Escribir() {
  if (!fuente_ || !control_) return false;
  TConjuntoDatos* conjunto = Conjunto();
  if (!conjunto || !conjunto->Activo()) return false;
  if (!fuente_->Editar()) return false;
  TCampo* campo = Campo();
  if (!campo) return false;
  const QVariant valor = ValorControl();
  // Keeps Leer from reading back any data change raised while the field is set.
  escribiendo_ = true;
  invalido_ = false;
  try {
    if (valor.typeId() == QMetaType::QString && campo->Tipo() != TTipoDato::Cadena)
      campo->FijarComoTexto(valor.toString());
    else
      campo->FijarValor(valor);
  } catch (const EConjuntoDatos&) {
    // Text the field cannot take ("12a" for a number): reported on leaving.
    invalido_ = true;
  }
  escribiendo_ = false;
  // False when the field refused the value; invalido_ stays set until the next write.
  return !invalido_;
}
