// The leaf kinds, each with its defaults and its kind record. The button,
// which has behaviour of its own, is in TBoton.h.
#pragma once

#include "IPropiedadesHojas.h"
#include "TBoton.h"
#include "TItemPuntoHoja.h"

// Kind 0: a title.
class THojaTitulo : public TItemPuntoHoja, public virtual IHojaTitulo, public virtual ITituloPropiedades {
 public:
  // EnGrilla is set on titles that the component grid makes as caption cells.
  bool ObtenerEnGrilla() const override { return enGrilla_; }
  void FijarEnGrilla(bool enGrilla) override { enGrilla_ = enGrilla; }
  // Punto is only stored here; the titled composites read and write it through member 0.
  int ObtenerPunto() const override { return punto_; }
  void FijarPunto(int punto) override { punto_ = punto; }
  QString ObtenerTitulo() const override { return titulo_; }
  void FijarTitulo(const QString& titulo) override { titulo_ = titulo; }

 private:
  // A new title shows "Título" until a composite or the component grid sets its text.
  QString titulo_ = QStringLiteral("Título");
  int punto_ = 0;
  bool enGrilla_ = false;
};

// Kind 1: a text box.
class THojaCuadro : public TItemPuntoHoja, public virtual IHojaCuadro, public virtual IHojaCuadroPropiedades {
 public:
  // The component grid sets Calculado and Autollenado on cells whose row or column is listed as
  // calculated or as a total.
  bool ObtenerCalculado() const override { return calculado_; }
  void FijarCalculado(bool calculado) override { calculado_ = calculado; }
  bool ObtenerAutollenado() const override { return autollenado_; }
  void FijarAutollenado(bool autollenado) override { autollenado_ = autollenado; }

 protected:
  // It is protected so that THojaCuadroSeleccion can turn it on in its constructor.
  bool autollenado_ = false;

 private:
  bool calculado_ = false;
};

// Kind 2: a drop-down list of fixed entries.
class THojaListaDesplegable : public TItemPuntoHoja,
                              public virtual IHojaListaDesplegable,
                              public virtual IHojaListaDesplegablePropiedades {
 public:
  // This returns the list object itself. FijarItems replaces its lines in place, so a list
  // obtained earlier sees the new items.
  PListaTextos ObtenerItems() const override { return items_; }
  void FijarItems(const QStringList& items) override { items_->Asignar(items); }

 private:
  // Starts empty; the lookup drop-down inherits this list.
  PListaTextos items_ = std::make_shared<TListaTextos>();
};

// Kind 3: a check box, 20 x 20.
class THojaCasillaVerificacion : public TItemPuntoHoja,
                                 public virtual IHojaCasillaVerificacion,
                                 public virtual IHojaCasillaVerificacionPropiedades {
 public:
  THojaCasillaVerificacion();
  bool ObtenerMarcado() const override { return marcado_; }
  void FijarMarcado(bool marcado) override { marcado_ = marcado; }

 private:
  bool marcado_ = false;
};

// Kind 4: an option list, 26 x 90, "Sí"/"No" storing "True"/"False" in two columns.
class THojaListaOpciones : public TItemPuntoHoja,
                           public virtual IHojaListaOpciones,
                           public virtual IHojaListaOpcionesPropiedades {
 public:
  THojaListaOpciones();
  int ObtenerColumnas() const override { return columnas_; }
  void FijarColumnas(int columnas) override { columnas_ = columnas; }
  // Items and Valores line up by index: "Sí" goes with "True" and "No" with "False". Neither has a
  // setter, so callers edit the lists returned.
  PListaTextos ObtenerItems() const override { return items_; }
  PListaTextos ObtenerValores() const override { return valores_; }

 private:
  int columnas_ = 2;
  PListaTextos items_;
  PListaTextos valores_;
};

// Kind 5: a grid over a dataset, 100 x 300, two columns "idTabla" and
// "DescripcionTabla".
class THojaGrilla : public TItemPuntoHoja, public virtual IHojaGrilla, public virtual IHojaGrillaPropiedades {
 public:
  THojaGrilla();
  // Campos, Medidas, Titulos and TiposTotales line up by column, so the idTabla column is titled
  // Código. The default Medidas, 80 and 220, add up to the default width of 300.
  PListaTextos ObtenerCampos() const override { return campos_; }
  PListaTextos ObtenerMedidas() const override { return medidas_; }
  PListaTextos ObtenerTitulos() const override { return titulos_; }
  bool ObtenerAutoAjustarColumnas() const override { return autoAjustarColumnas_; }
  void FijarAutoAjustarColumnas(bool autoAjustar) override { autoAjustarColumnas_ = autoAjustar; }
  bool ObtenerTotales() const override { return totales_; }
  void FijarTotales(bool totales) override { totales_ = totales; }
  PListaTextos ObtenerTiposTotales() const override { return tiposTotales_; }

 private:
  PListaTextos campos_, medidas_, titulos_, tiposTotales_;
  // Columns auto-adjust by default, and totals start off.
  bool autoAjustarColumnas_ = true;
  bool totales_ = false;
};

// Kind 14: a separator line, 2 x 200, anchored right.
class TSeparador : public TItemPuntoHoja, public virtual ISeparador, public virtual ISeparadorPropiedades {
 public:
  // Sets only the height of 2 and the right anchoring; the width stays at the base value.
  TSeparador();
};

// Kind 15: a place where the view embeds a registered frame; anchored right.
class THojaContenedora : public TItemPuntoHoja,
                         public virtual IHojaContenedora,
                         public virtual IHojaContenedoraPropiedades {
 public:
  THojaContenedora();
  // Frame is the name the view uses to look up the frame to embed; it is empty until set.
  QString ObtenerFrame() const override { return frame_; }
  void FijarFrame(const QString& frame) override { frame_ = frame; }

 private:
  QString frame_;
};

// Kind 16: a drop-down list filled from a dataset.
class THojaListaDesplegableLookup : public THojaListaDesplegable,
                                    public virtual IHojaListaDesplegableLookup,
                                    public virtual IHojaListaDesplegableLookupPropiedades {
 public:
  // Reuses the drop-down's Items list and only adds the lookup table, the field names and the
  // auxiliary text.
  QString ObtenerCampoClave() const override { return campoClave_; }
  bool ObtenerPostAlDesactivar() const override { return postAlDesactivar_; }
  QString ObtenerCampoLookup() const override { return campoLookup_; }
  QString ObtenerTextoAuxiliar() const override { return textoAuxiliar_; }
  QString ObtenerTablaLookup() const override { return tablaLookup_; }
  void FijarTextoAuxiliar(const QString& texto) override { textoAuxiliar_ = texto; }
  void FijarCampoClave(const QString& campo) override { campoClave_ = campo; }
  void FijarCampoLookup(const QString& campo) override { campoLookup_ = campo; }
  void FijarTablaLookup(const QString& tabla) override { tablaLookup_ = tabla; }
  void FijarPostAlDesactivar(bool post) override { postAlDesactivar_ = post; }

 private:
  QString tablaLookup_, campoLookup_, campoClave_, textoAuxiliar_;
  // PostAlDesactivar starts true.
  bool postAlDesactivar_ = true;
};

// Kind 17: a text box filled by choosing from a list; filled by the program
// (Autollenado) from creation.
class THojaCuadroSeleccion : public THojaCuadro,
                             public virtual IHojaCuadroSeleccion,
                             public virtual IHojaCuadroSeleccionPropiedades {
 public:
  // Autollenado starts true here, unlike a plain text box.
  THojaCuadroSeleccion() { autollenado_ = true; }
  QString ObtenerCampoClave() const override { return campoClave_; }
  void FijarCampoClave(const QString& campo) override { campoClave_ = campo; }
  QString ObtenerCampoSeleccion() const override { return campoSeleccion_; }
  bool ObtenerMostrarPunto() const override { return mostrarPunto_; }
  // Punto and MostrarPunto are only stored; MostrarPunto starts true.
  int ObtenerPunto() const override { return punto_; }
  QString ObtenerTablaSeleccion() const override { return tablaSeleccion_; }
  QString ObtenerCampoOtro() const override { return campoOtro_; }
  QString ObtenerCampoAsignar() const override { return campoAsignar_; }
  void FijarCampoAsignar(const QString& campo) override { campoAsignar_ = campo; }
  void FijarCampoOtro(const QString& campo) override { campoOtro_ = campo; }
  void FijarCampoSeleccion(const QString& campo) override { campoSeleccion_ = campo; }
  void FijarMostrarPunto(bool mostrar) override { mostrarPunto_ = mostrar; }
  void FijarPunto(int punto) override { punto_ = punto; }
  void FijarTablaSeleccion(const QString& tabla) override { tablaSeleccion_ = tabla; }

 private:
  QString campoSeleccion_, tablaSeleccion_, campoOtro_, campoAsignar_, campoClave_;
  int punto_ = 0;
  bool mostrarPunto_ = true;
};

// Kind 18: a record navigator, 30 high, anchored right, without margin.
class TNavegadorABM : public TItemPuntoHoja, public virtual INavegadorABM, public virtual INavegadorABMPropiedades {
 public:
  TNavegadorABM();
  // Both ABM lists start empty and have no setters; callers edit them through the returned
  // pointers.
  PListaTextos ObtenerDescripcionABM() const override { return descripcionABM_; }
  PListaTextos ObtenerCamposABM() const override { return camposABM_; }
  bool ObtenerMostrarABM() const override { return mostrarABM_; }
  void FijarMostrarABM(bool mostrar) override { mostrarABM_ = mostrar; }

 private:
  PListaTextos camposABM_ = std::make_shared<TListaTextos>();
  PListaTextos descripcionABM_ = std::make_shared<TListaTextos>();
  // MostrarABM starts true.
  bool mostrarABM_ = true;
};
