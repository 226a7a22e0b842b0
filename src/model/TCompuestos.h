// The titled composites (kinds 6-9: a title and a control on one line) and
// the add/modify/delete grid (kind 10: a grid with three buttons beside it).
// Their kind records are forwarded to the member that holds them.
#pragma once

#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "TComponenteCompuesto.h"

// Title record, forwarded to member 0.
class TDelegaTitulo : public TDelegaEnMiembro<ITituloPropiedades, 0>, public virtual ITituloPropiedades {
 public:
  int ObtenerPunto() const override { return Leer(&ITituloPropiedades::ObtenerPunto); }
  void FijarPunto(int punto) override { Escribir(&ITituloPropiedades::FijarPunto, punto); }
  QString ObtenerTitulo() const override { return Leer(&ITituloPropiedades::ObtenerTitulo); }
  void FijarTitulo(const QString& titulo) override { Escribir(&ITituloPropiedades::FijarTitulo, titulo); }
};

// Text-box record, forwarded to member 1.
class TDelegaCuadro : public TDelegaEnMiembro<IHojaCuadroPropiedades, 1>, public virtual IHojaCuadroPropiedades {
 public:
  bool ObtenerCalculado() const override { return Leer(&IHojaCuadroPropiedades::ObtenerCalculado); }
  void FijarCalculado(bool v) override { Escribir(&IHojaCuadroPropiedades::FijarCalculado, v); }
  bool ObtenerAutollenado() const override { return Leer(&IHojaCuadroPropiedades::ObtenerAutollenado); }
  void FijarAutollenado(bool v) override { Escribir(&IHojaCuadroPropiedades::FijarAutollenado, v); }
};

// Drop-down record, forwarded to member 1.
class TDelegaListaDesplegable : public TDelegaEnMiembro<IHojaListaDesplegablePropiedades, 1>,
                                public virtual IHojaListaDesplegablePropiedades {
 public:
  PListaTextos ObtenerItems() const override { return Leer(&IHojaListaDesplegablePropiedades::ObtenerItems); }
  void FijarItems(const QStringList& v) override { Escribir(&IHojaListaDesplegablePropiedades::FijarItems, v); }
};

// Option-list record, forwarded to member 1.
class TDelegaListaOpciones : public TDelegaEnMiembro<IHojaListaOpcionesPropiedades, 1>,
                             public virtual IHojaListaOpcionesPropiedades {
 public:
  int ObtenerColumnas() const override { return Leer(&IHojaListaOpcionesPropiedades::ObtenerColumnas); }
  void FijarColumnas(int v) override { Escribir(&IHojaListaOpcionesPropiedades::FijarColumnas, v); }
  PListaTextos ObtenerItems() const override { return Leer(&IHojaListaOpcionesPropiedades::ObtenerItems); }
  PListaTextos ObtenerValores() const override { return Leer(&IHojaListaOpcionesPropiedades::ObtenerValores); }
};

// Grid record, forwarded to member 0.
class TDelegaGrilla : public TDelegaEnMiembro<IHojaGrillaPropiedades, 0>, public virtual IHojaGrillaPropiedades {
 public:
  PListaTextos ObtenerCampos() const override { return Leer(&IHojaGrillaPropiedades::ObtenerCampos); }
  PListaTextos ObtenerMedidas() const override { return Leer(&IHojaGrillaPropiedades::ObtenerMedidas); }
  PListaTextos ObtenerTitulos() const override { return Leer(&IHojaGrillaPropiedades::ObtenerTitulos); }
  bool ObtenerAutoAjustarColumnas() const override {
    return Leer(&IHojaGrillaPropiedades::ObtenerAutoAjustarColumnas);
  }
  void FijarAutoAjustarColumnas(bool v) override { Escribir(&IHojaGrillaPropiedades::FijarAutoAjustarColumnas, v); }
  bool ObtenerTotales() const override { return Leer(&IHojaGrillaPropiedades::ObtenerTotales); }
  void FijarTotales(bool v) override { Escribir(&IHojaGrillaPropiedades::FijarTotales, v); }
  PListaTextos ObtenerTiposTotales() const override { return Leer(&IHojaGrillaPropiedades::ObtenerTiposTotales); }
};

// Kind 6: title and text box.
class TTituloCuadroCompuesto : public TComponenteCompuesto,
                               public TDelegaCuadro,
                               public TDelegaTitulo,
                               public virtual ITituloCuadroCompuesto {
 public:
  // A title, then a text box on the same line.
  void CrearMiembros() override;
};

// Kind 7: title and drop-down list.
class TTituloListaCompuesto : public TComponenteCompuesto,
                              public TDelegaListaDesplegable,
                              public TDelegaTitulo,
                              public virtual ITituloListaCompuesto {
 public:
  void CrearMiembros() override;
};

// Kind 8: title and check box.
class TTituloCasillaCompuesto : public TComponenteCompuesto, public TDelegaTitulo, public virtual ITituloCasillaCompuesto {
 public:
  void CrearMiembros() override;
};

// Kind 9: title and option list.
class TTituloOpcionesCompuesto : public TComponenteCompuesto,
                                 public TDelegaListaOpciones,
                                 public TDelegaTitulo,
                                 public virtual ITituloOpcionesCompuesto {
 public:
  void CrearMiembros() override;
};

// Kind 10: a grid (member 0) and the buttons "&Agregar", "&Modificar" and
// "&Eliminar" (members 1-3) beside it; 100 x 385.
class TGrillaABMCompuesto : public TComponenteCompuesto,
                            public virtual IGrillaABMPropiedades,
                            public TDelegaGrilla,
                            public virtual IGrillaABMCompuesto {
 public:
  TGrillaABMCompuesto();
  void CrearMiembros() override;

  // With a member: stored and given to the grid (the buttons keep theirs).
  void FijarAlto(int alto) override;
  // With at least two members: stored, and the grid gets what the add
  // button and its margin leave.
  void FijarAncho(int ancho) override;

  bool ObtenerEdicion() const override { return edicion_; }
  bool ObtenerTransaccion() const override { return transaccion_; }
  void FijarEdicion(bool edicion) override { edicion_ = edicion; }
  void FijarTransaccion(bool transaccion) override { transaccion_ = transaccion; }
  QString ObtenerCampoABM() const override { return campoABM_; }
  void FijarCampoABM(const QString& campo) override { campoABM_ = campo; }
  bool ObtenerBotonAgregar() const override { return botonAgregar_; }
  bool ObtenerBotonEliminar() const override { return botonEliminar_; }
  void FijarBotonAgregar(bool boton) override { botonAgregar_ = boton; }
  void FijarBotonEliminar(bool boton) override { botonEliminar_ = boton; }
  bool ObtenerBotonModificar() const override { return botonModificar_; }
  void FijarBotonModificar(bool boton) override { botonModificar_ = boton; }
  int ObtenerPunto() const override;
  // With more than two members: members 1, 2 and the last take it.
  void FijarPunto(int punto) override;
  PListaTextos ObtenerTablaABM() override;

 private:
  bool botonAgregar_ = true;
  bool botonModificar_ = true;
  bool botonEliminar_ = true;
  bool edicion_ = false;
  bool transaccion_ = false;
  QString campoABM_;
};
