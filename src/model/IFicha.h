// The outline of a form definition: its header and its points.
#pragma once

#include <QString>
#include <memory>

#include "IInterfaz.h"
#include "TListaTextos.h"

class IArchivoEDF;

class IFicha : public virtual IInterfaz {
 public:
  virtual QString ObtenerNombre() const = 0;
  virtual void FijarNombre(const QString& nombre) = 0;
  virtual QString ObtenerResumen() const = 0;
  virtual void FijarResumen(const QString& resumen) = 0;
  virtual QString ObtenerTitulo() const = 0;
  virtual void FijarTitulo(const QString& titulo) = 0;
  virtual QString ObtenerDetalle() const = 0;
  virtual void FijarDetalle(const QString& detalle) = 0;
};

class IPunto;
using PPunto = std::shared_ptr<IPunto>;

// A point or subpoint: the header texts plus where its lines stand in the
// definition, its condition and its subpoints.
class IPunto : public virtual IFicha {
 public:
  virtual bool ObtenerSiempreActivado() const = 0;
  virtual void FijarSiempreActivado(bool siempreActivado) = 0;
  // Index of the point's <Punto line, and its number of lines up to and
  // including its closing line.
  virtual int ObtenerLinea() const = 0;
  virtual void FijarLinea(int linea) = 0;
  virtual int ObtenerLineas() const = 0;
  virtual void FijarLineas(int lineas) = 0;
  virtual bool ObtenerVisible() const = 0;
  virtual bool ObtenerOperadorOR() const = 0;
  virtual void FijarOperadorOR(bool operadorOR) = 0;
  virtual void FijarVisible(bool visible) = 0;
  virtual bool ObtenerFondoEstatico() const = 0;
  virtual void FijarFondoEstatico(bool fondoEstatico) = 0;
  // The owned module list, filled in place.
  virtual PListaTextos ObtenerModulos() const = 0;
  // Throws EIndiceLista outside 0..CantidadSubpuntos()-1.
  virtual PPunto ObtenerSubpunto(int i) const = 0;
  virtual int CantidadSubpuntos() const = 0;
  // Places the subpoint on this point's closing line, appends it and has the
  // definition file write the new point line (EscribirEncabezados with the
  // new subpoint current).
  virtual void AgregarSubpunto(PPunto subpunto) = 0;
  // Condition lines "tabla.campo=valor".
  virtual QString ObtenerCondicion() const = 0;
  virtual void FijarCondicion(const QString& condicion) = 0;
  // Both only release references; throws EIndiceLista outside the list.
  virtual void EliminarSubpunto(int i) = 0;
  virtual void LimpiarSubpuntos() = 0;
  // The definition file the point belongs to (null when it is gone).
  virtual std::shared_ptr<IArchivoEDF> ObtenerArchivoEDF() const = 0;
  virtual void FijarArchivoEDF(const std::shared_ptr<IArchivoEDF>& archivo) = 0;
};
