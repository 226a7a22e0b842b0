// TItemPuntoCompuesto: a component that holds other components in order. As
// a plain group (kind 11) it is the root that holds a point's components.
//
// A member holds its composite through Padre and the composite holds the
// member, so a composite with members outlives every outside reference; it is
// freed only after Limpiar or Quitar has broken that cycle. For the same
// reason a composite is never destroyed while it is still in its Padre's list
// or while a member points back at it: when it dies its list is released
// without further bookkeeping.
#pragma once

#include "TItemPuntoComponente.h"

class TItemPuntoCompuesto : public TItemPuntoComponente, public virtual IItemPuntoCompuesto {
 public:
  void Agregar(PComponente componente) override;
  // Throws EIndiceLista for a position outside 0..CantidadMiembros(), before
  // anything is changed.
  void Insertar(int posicion, PComponente componente) override;
  void Quitar(PComponente componente) override;
  void Limpiar(bool recursivo) override;
  PComponente BuscarPorLinea(int linea) const override;
  bool ObtenerVisible() const override { return visible_; }
  void FijarVisible(bool visible) override { visible_ = visible; }
  const TListaComponentes& ObtenerMiembros() const override { return miembros_; }
  PComponente ObtenerMiembro(int i) const override;
  void FijarMiembro(int i, PComponente componente) override;
  int CantidadMiembros() const override { return int(miembros_.size()); }
  PComponente Primero() override;
  PComponente Siguiente() override;

 private:
  TListaComponentes miembros_;
  bool visible_ = true;
  int cursor_ = -1;
};
