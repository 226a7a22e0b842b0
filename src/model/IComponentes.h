// Interfaces shared by every component of a point's form: the component
// itself, composites, the general property record and the leaf property record.
// Kind-specific records are in IPropiedadesHojas.h and IPropiedadesCompuestos.h.
#pragma once

#include <QString>
#include <cstdint>

#include "IModeloMVP.h"
#include "TListaTextos.h"

class IItemPuntoComponente : public virtual IInterfaz {
 public:
  // Index of the component's item line in the definition, or a number from
  // the process-wide line counter; a composite also sets it on its members.
  virtual int ObtenerLinea() const = 0;
  virtual void FijarLinea(int linea) = 0;
  // The composite that contains the component (counted), or null. Only the
  // composite operations set it.
  virtual PCompuesto ObtenerPadre() const = 0;
  virtual void FijarPadre(PCompuesto padre) = 0;
  // Always null: no component hands out a composite of its own here.
  virtual PCompuesto ObtenerCompuesto() const = 0;
  // With true, sets Linea to its current value so a composite hands it down
  // again; with false, nothing.
  virtual void PropagarLinea(bool propagar) = 0;
};

// Members in layout order. Every change is bracketed on the composite's own
// subject, so the composite's observers hear it once when the outermost
// bracket closes.
class IItemPuntoCompuesto : public virtual IInterfaz {
 public:
  // Appends c unless it is already a member. A c that belongs to another
  // composite is removed from it first; c's Padre becomes this composite and
  // c shares this composite's observer list (none if it has none).
  virtual void Agregar(PComponente componente) = 0;
  // As Agregar, at position i (0..CantidadMiembros()).
  virtual void Insertar(int posicion, PComponente componente) = 0;
  // Removes c and clears its Padre; nothing when c is not a member.
  virtual void Quitar(PComponente componente) = 0;
  // Removes every member, last first; with recursivo true, empties member
  // composites first. The only way to break the member/Padre cycle.
  virtual void Limpiar(bool recursivo) = 0;
  // First member whose Linea is linea, or null.
  virtual PComponente BuscarPorLinea(int linea) const = 0;
  virtual bool ObtenerVisible() const = 0;
  virtual void FijarVisible(bool visible) = 0;
  virtual const TListaComponentes& ObtenerMiembros() const = 0;
  // Throws EIndiceLista outside the list.
  virtual PComponente ObtenerMiembro(int i) const = 0;
  // Replaces the list slot only; no Padre is touched.
  virtual void FijarMiembro(int i, PComponente componente) = 0;
  virtual int CantidadMiembros() const = 0;
  // Member 0 and the cursor at 0; then the member after the cursor. Reading
  // past the end throws EIndiceLista.
  virtual PComponente Primero() = 0;
  virtual PComponente Siguiente() = 0;
};

// A composite that builds its own fixed members.
class IComponenteCompuesto : public virtual IItemPuntoCompuesto {
 public:
  virtual void CrearMiembros() = 0;
};

// Marker of leaf components.
class IItemPuntoHoja : public virtual IInterfaz {};

// General property record, every component.
class IItemPuntoPropiedades : public virtual IInterfaz {
 public:
  virtual int ObtenerAlto() const = 0;
  virtual int ObtenerAncho() const = 0;
  virtual int ObtenerMargen() const = 0;
  virtual std::uint8_t ObtenerAlineacion() const = 0;
  virtual bool ObtenerAnclaDerecha() const = 0;
  virtual QString ObtenerNombre() const = 0;
  virtual bool ObtenerVisible() const = 0;
  virtual void FijarAlto(int alto) = 0;
  virtual void FijarAncho(int ancho) = 0;
  virtual void FijarMargen(int margen) = 0;
  virtual void FijarAlineacion(std::uint8_t alineacion) = 0;
  virtual void FijarAnclaDerecha(bool ancla) = 0;
  virtual void FijarNombre(const QString& nombre) = 0;
  virtual void FijarVisible(bool visible) = 0;
};

// Leaf property record: every leaf, and a self-building composite on behalf of
// its members. Setting Tabla fills an empty Descripcion with it.
class IItemPuntoHojaPropiedades : public virtual IInterfaz {
 public:
  virtual bool ObtenerIgnorarPlantilla() const = 0;
  virtual void FijarIgnorarPlantilla(bool ignorar) = 0;
  // The owned list, filled in place (null from a composite without members).
  virtual PListaTextos ObtenerAcciones() const = 0;
  virtual bool ObtenerArticulo() const = 0;
  virtual QString ObtenerDescripcion() const = 0;
  virtual void FijarArticulo(bool articulo) = 0;
  virtual void FijarDescripcion(const QString& descripcion) = 0;
  virtual int ObtenerReferencia() const = 0;
  virtual void FijarReferencia(int referencia) = 0;
  // 1 required (scanned), 3 must be filled on leaving the control, else optional.
  virtual std::uint8_t ObtenerRequerido() const = 0;
  virtual void FijarRequerido(std::uint8_t requerido) = 0;
  virtual QString ObtenerFuente() const = 0;
  virtual void FijarFuente(const QString& fuente) = 0;
  virtual bool ObtenerPlural() const = 0;
  virtual void FijarPlural(bool plural) = 0;
  virtual int ObtenerFuenteSize() const = 0;
  virtual bool ObtenerNegrita() const = 0;
  virtual bool ObtenerItalica() const = 0;
  virtual bool ObtenerSubrayado() const = 0;
  virtual void FijarFuenteSize(int size) = 0;
  virtual void FijarNegrita(bool negrita) = 0;
  virtual void FijarItalica(bool italica) = 0;
  virtual void FijarSubrayado(bool subrayado) = 0;
  virtual bool ObtenerSoloLectura() const = 0;
  virtual int ObtenerEventoID() const = 0;
  virtual void FijarEventoID(int eventoID) = 0;
  virtual void FijarSoloLectura(bool soloLectura) = 0;
  virtual QString ObtenerTabla() const = 0;
  virtual QString ObtenerCampo() const = 0;
  virtual int ObtenerLongitud() const = 0;
  virtual bool ObtenerBordePlano() const = 0;
  virtual void FijarBordePlano(bool bordePlano) = 0;
  virtual void FijarTabla(const QString& tabla) = 0;
  virtual void FijarCampo(const QString& campo) = 0;
  virtual void FijarLongitud(int longitud) = 0;
};
