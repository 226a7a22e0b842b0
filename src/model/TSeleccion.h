// TSeleccion: the components selected in one model, without duplicates.
#pragma once

#include "IComponentes.h"
#include "TSujeto.h"

class TSeleccion : public TSujetoDelegado, public virtual ISeleccion, public virtual IVisitable {
 public:
  const TListaComponentes& ObtenerElementos() const override { return elementos_; }
  int Cantidad() const override { return int(elementos_.size()); }
  void Agregar(const PComponente& componente) override;
  void Limpiar() override;
  void Quitar(const PComponente& componente) override;
  void SeleccionarHijos(const PCompuesto& compuesto) override;
  // Hands the visitor to every component selected when the visit starts.
  void Aceptar(const std::shared_ptr<IVisitante>& visitante) override;

  // The composite last given to SeleccionarHijos, or null. Held weakly: the
  // composite usually is the model that owns this selection.
  PCompuesto ObtenerContexto() const { return contexto_.lock(); }

 private:
  TListaComponentes elementos_;
  std::weak_ptr<IItemPuntoCompuesto> contexto_;
};
