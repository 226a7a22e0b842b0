// Model side of the model-view-presenter design: the model, its selection,
// the commands offered for the selection, and the visitors the commands use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "IInterfaz.h"
#include "ISujeto.h"

class IItemPuntoComponente;
class IItemPuntoCompuesto;
class IConjuntoComandos;
class ISeleccion;

using PComponente = std::shared_ptr<IItemPuntoComponente>;
using PCompuesto = std::shared_ptr<IItemPuntoCompuesto>;
using TListaComponentes = std::vector<PComponente>;

class IVisitante : public virtual IInterfaz {};

class IVisitable : public virtual IInterfaz {
 public:
  // A component hands itself to the visitor's VisitarComponente; a selection
  // hands the visitor to each selected component.
  virtual void Aceptar(const std::shared_ptr<IVisitante>& visitante) = 0;
};

class IModeloMVP : public virtual IInterfaz {
 public:
  virtual std::shared_ptr<IConjuntoComandos> ObtenerConjuntoComandos() const = 0;
  virtual std::shared_ptr<ISeleccion> ObtenerSeleccion() const = 0;
};

class IComponenteVisitante : public virtual IVisitante {
 public:
  // The component visited last (null before the first visit).
  virtual PComponente ObtenerComponente() const = 0;
  virtual void VisitarComponente(const PComponente& componente) = 0;
};

class IEliminarVisitante : public virtual IComponenteVisitante {};

class IAgregarVisitante : public virtual IComponenteVisitante {
 public:
  virtual bool ObtenerAntes() const = 0;
  virtual void FijarAntes(bool antes) = 0;
  virtual std::uint8_t ObtenerTipo() const = 0;
  virtual void FijarTipo(std::uint8_t tipo) = 0;
};

// The components selected in one model. Every change notifies the selection's
// own subject (the model's command set observes it), whatever CambioGlobal.
class ISeleccion : public virtual IInterfaz {
 public:
  virtual const TListaComponentes& ObtenerElementos() const = 0;
  virtual int Cantidad() const = 0;
  // Appends unless already selected.
  virtual void Agregar(const PComponente& componente) = 0;
  virtual void Limpiar() = 0;
  virtual void Quitar(const PComponente& componente) = 0;
  // Selects exactly the members of the composite, in order.
  virtual void SeleccionarHijos(const PCompuesto& compuesto) = 0;
};

class IComando : public virtual IInterfaz {
 public:
  virtual void Ejecutar() = 0;
  virtual void FijarSeleccion(std::shared_ptr<ISeleccion> seleccion) = 0;
};

class IAgregarComando : public virtual IComando {
 public:
  virtual bool ObtenerAntes() const = 0;
  virtual void FijarAntes(bool antes) = 0;
  virtual std::uint8_t ObtenerTipo() const = 0;
  virtual void FijarTipo(std::uint8_t tipo) = 0;
};

using PComando = std::shared_ptr<IComando>;

// The commands that apply to the model's current selection: none, or the
// delete command followed by the add command. Rebuilt (Actualizar) whenever
// the selection changes.
class IConjuntoComandos : public virtual IObservador {
 public:
  virtual int Cantidad() const = 0;
  virtual const std::vector<PComando>& ObtenerComandos() const = 0;
  // The owning model (not counted).
  virtual IModeloMVP* ObtenerModelo() const = 0;
};
