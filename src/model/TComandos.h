// The commands a model offers for its selection, and the command set that
// rebuilds them whenever the selection changes. No history is kept.
#pragma once

#include "IModeloMVP.h"
#include "TSujeto.h"

// A command over a selection (none at creation). Does nothing by itself.
class TSeleccionComando : public virtual IComando {
 public:
  void Ejecutar() override {}
  void FijarSeleccion(std::shared_ptr<ISeleccion> seleccion) override { seleccion_ = std::move(seleccion); }

 protected:
  std::shared_ptr<ISeleccion> seleccion_;
};

// Removes every selected component from its composite, then empties the
// selection. An EedfError from a removal stops it with the selection intact.
class TEliminarComando : public TSeleccionComando {
 public:
  void Ejecutar() override;
};

// Adds a new component of kind Tipo before (Antes) or after every selected
// component, then empties the selection.
class TAgregarComando : public TSeleccionComando, public virtual IAgregarComando {
 public:
  void Ejecutar() override;
  bool ObtenerAntes() const override { return antes_; }
  void FijarAntes(bool antes) override { antes_ = antes; }
  std::uint8_t ObtenerTipo() const override { return tipo_; }
  void FijarTipo(std::uint8_t tipo) override { tipo_ = tipo; }

 private:
  std::uint8_t tipo_ = 0;
  bool antes_ = false;
};

// Observes its model's selection. After every change it offers, for a
// composite model, [delete, add] over that selection; for a leaf model nothing.
class TConjuntoComandos : public TSujetoDelegado, public virtual IConjuntoComandos {
 public:
  // modelo is not counted; the model owns this set.
  explicit TConjuntoComandos(IModeloMVP* modelo) : modelo_(modelo) {}

  int Cantidad() const override { return int(comandos_.size()); }
  const std::vector<PComando>& ObtenerComandos() const override { return comandos_; }
  IModeloMVP* ObtenerModelo() const override { return modelo_; }
  void Actualizar(IInterfaz* dueno) override;

 private:
  IModeloMVP* modelo_;
  std::vector<PComando> comandos_;
};
