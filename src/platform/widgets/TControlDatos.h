// The part that every data-aware control shares: the binding to a data source
// and field, the pending-change bookkeeping, the focus events of the whole
// control (its child widgets included) and the colours, read-only state and
// frame. A control derives from its Qt widget first and from this class
// second, and implements the few hooks below.
#pragma once

#include <QPointer>
#include <memory>

#include "IControlDatos.h"

class TEnlaceCampo;

class TControlDatos : public IControlDatos {
 public:
  ~TControlDatos() override;

  QWidget* Control() override { return &control_; }

  bool EsNulo() const override { return !Valor().isValid(); }
  bool EsVacio() const override;
  bool EsValido() const override;
  bool Modificado() const override { return modificado_; }
  bool CursorAlInicio() const override { return true; }
  bool CursorAlFinal() const override { return true; }

  TFuenteDatos* FuenteDatos() const override;
  void FijarFuenteDatos(TFuenteDatos* fuente) override;
  QString NombreCampo() const override { return nombreCampo_; }
  void FijarNombreCampo(const QString& nombre) override;
  TConjuntoDatos* ConjuntoDatos() const override;
  TCampo* Campo() const override;
  bool ActualizarRegistro() override;
  void Refrescar() override;

  bool Habilitado() const override { return habilitado_; }
  void FijarHabilitado(bool habilitado) override;
  bool SoloLectura() const override { return soloLectura_; }
  void FijarSoloLectura(bool soloLectura) override;
  TColor Color() const override { return color_; }
  void FijarColor(TColor color) override;
  TColor ColorSoloLectura() const override { return colorSoloLectura_; }
  void FijarColorSoloLectura(TColor color) override;
  TColor ColorDeshabilitado() const override { return colorDeshabilitado_; }
  void FijarColorDeshabilitado(TColor color) override;
  TColor ColorFuente() const override { return colorFuente_; }
  void FijarColorFuente(TColor color) override;
  bool MarcoVisible() const override { return marcoVisible_; }
  void FijarMarcoVisible(bool visible) override;
  TColor ColorMarco() const override { return colorMarco_; }
  void FijarColorMarco(TColor color) override;
  int ContextoAyuda() const override { return contextoAyuda_; }
  void FijarContextoAyuda(int valor) override { contextoAyuda_ = valor; }
  int Etiqueta() const override { return etiqueta_; }
  void FijarEtiqueta(int valor) override { etiqueta_ = valor; }
  void FijarNombreAccesible(const QString& nombre) override;

  // The background colour painted now (see IControlDatos).
  TColor ColorEfectivo() const;
  // While held (calls nest), colours, state and frame are kept and put on the
  // widget once, when the last hold ends: configuring a control sets them one
  // by one, and each would restyle it.
  void AplazarAspecto(bool aplazar);

 protected:
  explicit TControlDatos(QWidget& control);

  // --- Hooks of the concrete control.
  // Shows `valor` (in the field's stored form; NULL for none or unbound)
  // without raising anything; the base raises AlCambiarValor afterwards when
  // Texto() changed.
  virtual void Mostrar(const QVariant& valor) = 0;
  // The value to write from what is shown. Sets `valido` false (and returns
  // NULL) when the shown text cannot be read for `campo`.
  virtual QVariant ValorMostrado(const TCampo* campo, bool& valido) const = 0;
  // Applies the read-only state to the widget (the base keeps the flag).
  virtual void AplicarSoloLectura(bool soloLectura) = 0;
  // The palette role of the background (QPalette::Base for edits).
  virtual int RolFondo() const;
  // The widget that carries the frame and colours (the control by default).
  virtual QWidget& ParteAspecto() { return control_; }
  // A control that draws the flat frame itself (see AplicarAspecto) returns
  // true and draws it while `visible`; the others get it from a style sheet.
  virtual bool MarcoPropio(bool visible);
  // Called after the field (or the control's binding) changed, before Mostrar.
  virtual void CampoEnlazado(TCampo* campo);

  // --- Services for the concrete control.
  // Call before (or right after) the user changes what is shown: puts the
  // dataset into edit. False when the change must be refused (read-only,
  // unbound field, the dataset cannot edit); the control then calls
  // Refrescar().
  bool IniciarCambioUsuario();
  // Call after the user changed what is shown: marks the change pending and
  // raises AlCambiarValor(Usuario). `escribir` writes it at once (choices).
  void CambioUsuario(bool escribir);
  // Call after FijarValor showed a new value: writes it (bound) and raises
  // AlCambiarValor(Programa).
  void CambioPrograma();
  // Follows the focus of a child widget as the control's own.
  void SeguirFoco(QWidget& parte);
  // Re-applies colours and frame (after a state change of the widget).
  void AplicarAspecto();
  // Shows the field's value now (or NULL when unbound), dropping a pending
  // change; raises AlCambiarValor(Datos) when the text changed.
  void MostrarCampo();
  // True while the control itself changes what is shown.
  bool Mostrando() const { return mostrando_ > 0; }
  // The locale used for texts (QLocale()).
  static QLocale Local();

 private:
  friend class TEnlaceCampo;
  // Writes a pending change; `reportar` raises AlValorNoValido (or shows the
  // message) when the text cannot be written.
  bool Escribir(bool reportar = true);
  void Entro();
  void Salio();
  void AplicarHabilitado();
  void ReportarNoValido();

  QWidget& control_;
  std::unique_ptr<TEnlaceCampo> enlace_;
  QString nombreCampo_;
  bool modificado_ = false;
  bool invalido_ = false;
  int mostrando_ = 0;
  int cambiando_ = 0;
  bool reportando_ = false;
  int aplazando_ = 0;
  bool aspectoPendiente_ = false;
  bool habilitado_ = true;
  bool soloLectura_ = false;
  TColor color_ = kColorVentana;
  TColor colorSoloLectura_ = kColorNinguno;
  TColor colorDeshabilitado_ = kColorCalculado;
  TColor colorFuente_ = kColorTextoVentana;
  bool marcoVisible_ = false;
  TColor colorMarco_ = kColorMarco;
  int contextoAyuda_ = 0;
  int etiqueta_ = 0;
};
