// Visitors that do one thing to each component of a selection.
#pragma once

#include "IModeloMVP.h"
#include "TSujeto.h"

// Base of the visitors; owns a subject of its own that it keeps private.
class TVisitante : public virtual IVisitante {
 public:
  TVisitante() : sujeto_(std::make_shared<TSujeto>(static_cast<IInterfaz*>(this))) {}

 protected:
  ISujeto& Sujeto() { return *sujeto_; }

 private:
  std::shared_ptr<TSujeto> sujeto_;
};

// Remembers the component visited last.
class TComponenteVisitante : public TVisitante, public virtual IComponenteVisitante {
 public:
  PComponente ObtenerComponente() const override { return componente_; }
  void VisitarComponente(const PComponente& componente) override { componente_ = componente; }

 private:
  PComponente componente_;
};

// Removes each visited component from its composite. A failure of the removal
// becomes EedfError 6151 "No se pudo eliminar la selección debido a un
// problema desconocido."; the visitor's subject notifies in every case.
class TEliminarVisitante : public TComponenteVisitante, public virtual IEliminarVisitante {
 public:
  void VisitarComponente(const PComponente& componente) override;
};

// Adds a new component of kind Tipo next to each visited one: just before it
// (Antes) or just after it in its composite. Next to anything that is neither
// a leaf nor a self-building composite, the new component goes at the end of
// the first member of the topmost composite (the group of the point's
// components). The new component takes a fresh line number and a name of its
// kind's prefix and a number.
class TAgregarVisitante : public TComponenteVisitante, public virtual IAgregarVisitante {
 public:
  // tipo: a kind number 0-18 other than 11; anything else throws
  // std::invalid_argument when a component is visited.
  explicit TAgregarVisitante(std::uint8_t tipo) : tipo_(tipo) {}

  void VisitarComponente(const PComponente& componente) override;
  bool ObtenerAntes() const override { return antes_; }
  void FijarAntes(bool antes) override { antes_ = antes; }
  std::uint8_t ObtenerTipo() const override { return tipo_; }
  void FijarTipo(std::uint8_t tipo) override { tipo_ = tipo; }

 private:
  std::uint8_t tipo_;
  bool antes_ = false;
};
