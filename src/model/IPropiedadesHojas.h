// Markers and property records of the leaf kinds. A kind is told by the
// markers it supports (TipoComponente), never by its class. Records marked
// "extends the general record" can be reached from a titled composite too,
// which delegates them to one of its members.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "IComponentes.h"

// Kind 0. Carries whether the title stands inside a component grid.
class IHojaTitulo : public virtual IInterfaz {
 public:
  virtual bool ObtenerEnGrilla() const = 0;
  virtual void FijarEnGrilla(bool enGrilla) = 0;
};
class IHojaCuadro : public virtual IInterfaz {};                  // kind 1
class IHojaListaDesplegable : public virtual IInterfaz {};        // kind 2
class IHojaCasillaVerificacion : public virtual IInterfaz {};     // kind 3
class IHojaListaOpciones : public virtual IInterfaz {};           // kind 4
class IHojaGrilla : public virtual IInterfaz {};                  // kind 5
class IBoton : public virtual IInterfaz {};                       // kind 13
class ISeparador : public virtual IInterfaz {};                   // kind 14
class IHojaContenedora : public virtual IInterfaz {};             // kind 15
class IHojaListaDesplegableLookup : public virtual IInterfaz {};  // kind 16
class IHojaCuadroSeleccion : public virtual IInterfaz {};         // kind 17
class INavegadorABM : public virtual IInterfaz {};                // kind 18

// Title (kinds 0, 6-9); extends the general record.
class ITituloPropiedades : public virtual IItemPuntoPropiedades {
 public:
  virtual int ObtenerPunto() const = 0;
  virtual void FijarPunto(int punto) = 0;
  virtual QString ObtenerTitulo() const = 0;
  virtual void FijarTitulo(const QString& titulo) = 0;
};

// Text box (kinds 1, 6, 17); extends the general record.
class IHojaCuadroPropiedades : public virtual IItemPuntoPropiedades {
 public:
  virtual bool ObtenerCalculado() const = 0;
  virtual void FijarCalculado(bool calculado) = 0;
  virtual bool ObtenerAutollenado() const = 0;
  virtual void FijarAutollenado(bool autollenado) = 0;
};

// Drop-down list (kinds 2, 7, 16); extends the general record.
class IHojaListaDesplegablePropiedades : public virtual IItemPuntoPropiedades {
 public:
  virtual PListaTextos ObtenerItems() const = 0;
  // Copies the lines into the owned list.
  virtual void FijarItems(const QStringList& items) = 0;
};

// Check box (kind 3); extends the general record. Not stored in definitions.
class IHojaCasillaVerificacionPropiedades : public virtual IItemPuntoPropiedades {
 public:
  virtual bool ObtenerMarcado() const = 0;
  virtual void FijarMarcado(bool marcado) = 0;
};

// Option list (kinds 4, 9); extends the general record. Items and Valores are
// parallel; their lengths are not checked.
class IHojaListaOpcionesPropiedades : public virtual IItemPuntoPropiedades {
 public:
  virtual int ObtenerColumnas() const = 0;
  virtual void FijarColumnas(int columnas) = 0;
  virtual PListaTextos ObtenerItems() const = 0;
  virtual PListaTextos ObtenerValores() const = 0;
};

// Grid (kinds 5, 10); extends the general record. The four lists are parallel
// per column; their lengths are not checked.
class IHojaGrillaPropiedades : public virtual IItemPuntoPropiedades {
 public:
  virtual PListaTextos ObtenerCampos() const = 0;
  virtual PListaTextos ObtenerMedidas() const = 0;
  virtual PListaTextos ObtenerTitulos() const = 0;
  virtual bool ObtenerAutoAjustarColumnas() const = 0;
  virtual void FijarAutoAjustarColumnas(bool autoAjustar) = 0;
  virtual bool ObtenerTotales() const = 0;
  virtual void FijarTotales(bool totales) = 0;
  virtual PListaTextos ObtenerTiposTotales() const = 0;
};

// Button (kind 13); extends the general record.
class IBotonPropiedades : public virtual IItemPuntoPropiedades {
 public:
  virtual bool ObtenerMostrarImagen() const = 0;
  virtual void FijarMostrarImagen(bool mostrar) = 0;
  virtual QString ObtenerTitulo() const = 0;
  virtual std::uint8_t ObtenerBotonTipo() const = 0;
  virtual int ObtenerPunto() const = 0;
  virtual void FijarTitulo(const QString& titulo) = 0;
  virtual void FijarBotonTipo(std::uint8_t botonTipo) = 0;
  // Also appends Tabla to an empty table list.
  virtual void FijarPunto(int punto) = 0;
  // The table list when it has lines, otherwise the auxiliary list.
  virtual PListaTextos ObtenerTablaABM() const = 0;
  // The auxiliary list: one empty line; not stored in definitions.
  virtual PListaTextos ObtenerTablaABMAuxiliar() const = 0;
};

// Separator (kind 14); extends the general record, no operations of its own.
class ISeparadorPropiedades : public virtual IItemPuntoPropiedades {};

// Container (kind 15).
class IHojaContenedoraPropiedades : public virtual IInterfaz {
 public:
  virtual QString ObtenerFrame() const = 0;
  virtual void FijarFrame(const QString& frame) = 0;
};

// Lookup list (kind 16); extends the drop-down record. The auxiliary text is
// not stored in definitions.
class IHojaListaDesplegableLookupPropiedades : public virtual IHojaListaDesplegablePropiedades {
 public:
  virtual QString ObtenerCampoClave() const = 0;
  virtual bool ObtenerPostAlDesactivar() const = 0;
  virtual QString ObtenerCampoLookup() const = 0;
  virtual QString ObtenerTextoAuxiliar() const = 0;
  virtual QString ObtenerTablaLookup() const = 0;
  virtual void FijarTextoAuxiliar(const QString& texto) = 0;
  virtual void FijarCampoClave(const QString& campo) = 0;
  virtual void FijarCampoLookup(const QString& campo) = 0;
  virtual void FijarTablaLookup(const QString& tabla) = 0;
  virtual void FijarPostAlDesactivar(bool post) = 0;
};

// Selection box (kind 17); extends the text-box record.
class IHojaCuadroSeleccionPropiedades : public virtual IHojaCuadroPropiedades {
 public:
  virtual QString ObtenerCampoClave() const = 0;
  virtual void FijarCampoClave(const QString& campo) = 0;
  virtual QString ObtenerCampoSeleccion() const = 0;
  virtual bool ObtenerMostrarPunto() const = 0;
  virtual int ObtenerPunto() const = 0;
  virtual QString ObtenerTablaSeleccion() const = 0;
  virtual QString ObtenerCampoOtro() const = 0;
  virtual QString ObtenerCampoAsignar() const = 0;
  virtual void FijarCampoAsignar(const QString& campo) = 0;
  virtual void FijarCampoOtro(const QString& campo) = 0;
  virtual void FijarCampoSeleccion(const QString& campo) = 0;
  virtual void FijarMostrarPunto(bool mostrar) = 0;
  virtual void FijarPunto(int punto) = 0;
  virtual void FijarTablaSeleccion(const QString& tabla) = 0;
};

// Record navigator (kind 18); does not extend the general record.
class INavegadorABMPropiedades : public virtual IInterfaz {
 public:
  virtual PListaTextos ObtenerDescripcionABM() const = 0;
  virtual PListaTextos ObtenerCamposABM() const = 0;
  virtual bool ObtenerMostrarABM() const = 0;
  virtual void FijarMostrarABM(bool mostrar) = 0;
};
