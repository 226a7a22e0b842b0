// Markers and property records of the self-building composite kinds.
#pragma once

#include <QString>

#include "IComponentes.h"

class ITituloCuadroCompuesto : public virtual IInterfaz {};    // kind 6
class ITituloListaCompuesto : public virtual IInterfaz {};     // kind 7
class ITituloCasillaCompuesto : public virtual IInterfaz {};   // kind 8
class ITituloOpcionesCompuesto : public virtual IInterfaz {};  // kind 9
class IGrillaABMCompuesto : public virtual IInterfaz {};       // kind 10

// Kind 12: rebuilds the cells from the grid's properties, replacing all.
class IGrillaComponentes : public virtual IInterfaz {
 public:
  virtual void CrearCeldas() = 0;
};

// Add/modify/delete grid (kind 10). Punto and TablaABM are the buttons'.
class IGrillaABMPropiedades : public virtual IInterfaz {
 public:
  virtual bool ObtenerEdicion() const = 0;
  virtual bool ObtenerTransaccion() const = 0;
  virtual void FijarEdicion(bool edicion) = 0;
  virtual void FijarTransaccion(bool transaccion) = 0;
  virtual QString ObtenerCampoABM() const = 0;
  virtual void FijarCampoABM(const QString& campo) = 0;
  virtual bool ObtenerBotonAgregar() const = 0;
  virtual bool ObtenerBotonEliminar() const = 0;
  virtual void FijarBotonAgregar(bool boton) = 0;
  virtual void FijarBotonEliminar(bool boton) = 0;
  virtual bool ObtenerBotonModificar() const = 0;
  virtual void FijarBotonModificar(bool boton) = 0;
  // The add button's Punto (0 without buttons); setting it sets every button's.
  virtual int ObtenerPunto() const = 0;
  virtual void FijarPunto(int punto) = 0;
  // The add button's table list (null without buttons). From then on every
  // change of that list is copied into the modify and delete buttons' lists.
  virtual PListaTextos ObtenerTablaABM() = 0;
};

// Component grid (kind 12). Row and column numbers in the total and calculated
// lists are decimal texts counted from 0, caption rows and columns included.
class IGrillaComponentesPropiedades : public virtual IInterfaz {
 public:
  virtual PListaTextos ObtenerColumnas() const = 0;
  virtual PListaTextos ObtenerFilas() const = 0;
  virtual PListaTextos ObtenerCampos() const = 0;
  virtual int ObtenerEncabezadoAlto() const = 0;
  virtual int ObtenerEncabezadoAncho() const = 0;
  virtual void FijarEncabezadoAlto(int alto) = 0;
  virtual void FijarEncabezadoAncho(int ancho) = 0;
  virtual void FijarColumnaAncho(int ancho) = 0;
  virtual void FijarFilaAlto(int alto) = 0;
  virtual int ObtenerColumnaAncho() const = 0;
  virtual int ObtenerFilaAlto() const = 0;
  virtual int ObtenerTituloColumnas() const = 0;
  virtual int ObtenerTituloFilas() const = 0;
  virtual void FijarTituloColumnas(int titulos) = 0;
  virtual void FijarTituloFilas(int titulos) = 0;
  virtual PListaTextos ObtenerColumnasTotal() const = 0;
  virtual PListaTextos ObtenerFilasTotal() const = 0;
  virtual PListaTextos ObtenerColumnasCalculadas() const = 0;
  virtual PListaTextos ObtenerFilasCalculadas() const = 0;
};
