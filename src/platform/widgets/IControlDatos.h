// The one small interface every data-aware control answers, whatever Qt
// widget it is built on: its value, its binding to a data source and field,
// its read-only state and colours, and the events through which the form's
// containers follow it.
//
// Binding. A control follows a data source (TFuenteDatos) and the field named
// NombreCampo in the source's dataset (looked up without regard to case
// whenever the source reports a change, so a field that appears later is
// found). The control shows the field's value each time the source reports a
// data change; it is disabled while the dataset is closed or missing; the
// first change the user makes puts the dataset into edit (TFuenteDatos::Editar;
// a change is refused and the field shown again when that fails); the typed
// text is written into the field when the control is left, when the dataset is
// about to post (ActualizarRegistro) and on ActualizarRegistro(); choices
// (combo, lookup, check box, option group, calendar) are written at once. A
// control without a source, or whose field is not found, is unbound and
// keeps what is set on it.
//
// Texts are shown and read with the user's locale (QLocale()): "1.500,25" is
// one thousand five hundred and a quarter in a Spanish locale. A string
// field's size limits the text.
//
// Colours are stored values (ColorPlataforma.h). The background painted is:
// ColorDeshabilitado while disabled, ColorSoloLectura while read-only (when it
// is not kColorNinguno), otherwise Color. Frames are drawn in ColorMarco when
// MarcoVisible, and not at all otherwise.
//
// Errors: nothing here throws into Qt's event loop. A text that the field
// cannot take keeps the text on screen, makes EsValido() false and raises
// AlValorNoValido (or, when that is not assigned, shows the fixed message
// through the interaction service); the control then takes the focus back.
#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "ColorPlataforma.h"

class TCampo;
class TConjuntoDatos;
class TFuenteDatos;

// Where a change of the control's value came from.
enum class TOrigenCambio {
  Usuario,   // typed, clicked or chosen by the user
  Datos,     // the field's value was shown again after a data-source change
  Programa,  // FijarValor
};

inline constexpr TColor kColorNinguno = 0xFFFFFFFFu;  // "not set" for ColorSoloLectura

// The fixed message shown when a typed value does not fit its field.
inline const char* const kMensajeValorNoValido =
    "El valor que está intentando ingresar no es válido. Por favor verifique el tipo de información ingresada.";

class IControlDatos {
 public:
  using TEvento = std::function<void(IControlDatos&)>;
  using TEventoCambio = std::function<void(IControlDatos&, TOrigenCambio)>;
  using TEventoError = std::function<void(IControlDatos&, const QString& mensaje)>;

  virtual ~IControlDatos() = default;

  // The widget itself (the control is that widget).
  virtual QWidget* Control() = 0;

  // --- Value.
  // The value in the bound field's stored form (see TCampo); for an unbound
  // control its own kind of value (text, key, item value, date, Boolean).
  // NULL (an invalid QVariant) for none. A pending text that cannot be read
  // gives NULL.
  virtual QVariant Valor() const = 0;
  // Shows the value and, when bound, writes it into the field as a choice of
  // the user would (putting the dataset into edit). Raises AlCambiarValor with
  // TOrigenCambio::Programa when what is shown changes.
  virtual void FijarValor(const QVariant& valor) = 0;
  // The text shown (the chosen entry's caption for lists, "" for none).
  virtual QString Texto() const = 0;
  virtual bool EsNulo() const = 0;
  // NULL or a text of blanks only.
  virtual bool EsVacio() const = 0;
  // The text shown can be stored in the bound field (always true when unbound
  // or for choice controls).
  virtual bool EsValido() const = 0;
  // The user changed the value and it has not been written into the field yet.
  virtual bool Modificado() const = 0;
  // Caret at the start / at the end of the text (true for controls without a
  // caret), for moving between controls with the arrow keys.
  virtual bool CursorAlInicio() const = 0;
  virtual bool CursorAlFinal() const = 0;

  // --- Binding.
  virtual TFuenteDatos* FuenteDatos() const = 0;
  // nullptr unbinds. The source is held by a guarded pointer: a source that
  // is destroyed leaves the control unbound.
  virtual void FijarFuenteDatos(TFuenteDatos* fuente) = 0;
  virtual QString NombreCampo() const = 0;
  virtual void FijarNombreCampo(const QString& nombre) = 0;
  // The bound dataset and field, or nullptr.
  virtual TConjuntoDatos* ConjuntoDatos() const = 0;
  virtual TCampo* Campo() const = 0;
  // Writes a pending change into the field now; false (field unchanged,
  // AlValorNoValido raised) when the text cannot be stored.
  virtual bool ActualizarRegistro() = 0;
  // Drops a pending change and shows the field's value again.
  virtual void Refrescar() = 0;

  // --- State and look.
  // The form's wish to have the control enabled (true at creation). The
  // widget is enabled when this holds and, for a control with a data source,
  // the source's dataset is open. Use this, not QWidget::setEnabled, on a
  // bound control.
  virtual bool Habilitado() const = 0;
  virtual void FijarHabilitado(bool habilitado) = 0;
  // Read-only: the user cannot change the value; the control stays enabled
  // and can take the focus.
  virtual bool SoloLectura() const = 0;
  virtual void FijarSoloLectura(bool soloLectura) = 0;
  virtual TColor Color() const = 0;
  virtual void FijarColor(TColor color) = 0;
  virtual TColor ColorSoloLectura() const = 0;
  virtual void FijarColorSoloLectura(TColor color) = 0;
  virtual TColor ColorDeshabilitado() const = 0;
  virtual void FijarColorDeshabilitado(TColor color) = 0;
  // Colour of the text (kColorTextoVentana by default).
  virtual TColor ColorFuente() const = 0;
  virtual void FijarColorFuente(TColor color) = 0;
  virtual bool MarcoVisible() const = 0;
  virtual void FijarMarcoVisible(bool visible) = 0;
  virtual TColor ColorMarco() const = 0;
  virtual void FijarColorMarco(TColor color) = 0;
  // A free integer kept for the form: the normal colour saved while a control
  // is highlighted as missing a required value. 0 at creation.
  virtual int ContextoAyuda() const = 0;
  virtual void FijarContextoAyuda(int valor) = 0;
  // A free integer for the form's own use (the form marks "applied without
  // confirmation" with 1). 0 at creation.
  virtual int Etiqueta() const = 0;
  virtual void FijarEtiqueta(int valor) = 0;
  // The name given to assistive technology (QWidget::accessibleName).
  virtual void FijarNombreAccesible(const QString& nombre) = 0;

  // --- Events; each raised only when assigned.
  // The value shown changed (from the user, from the field or from FijarValor).
  TEventoCambio AlCambiarValor;
  // The focus entered the control (or one of its parts) from outside.
  TEvento AlEntrar;
  // The focus left the control for another widget of the application, after
  // a pending change was written into the field. Not raised when the text
  // could not be written (the control keeps the focus), nor when the window
  // merely lost activation or a popup opened.
  TEvento AlSalir;
  // A text could not be stored in the field; `mensaje` is kMensajeValorNoValido.
  TEventoError AlValorNoValido;
};

// The data-aware control behind a widget, or nullptr.
inline IControlDatos* ComoControlDatos(QWidget* control) { return dynamic_cast<IControlDatos*>(control); }
