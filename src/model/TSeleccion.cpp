/*
 * Keeps the selected components as a list without duplicates, and notifies observers after every
 * change call, even one that changed nothing.
 */
#include "TSeleccion.h"

#include <algorithm>

void TSeleccion::Agregar(const PComponente& componente) {
  // Adding a component that is already selected leaves the list as it is but still notifies.
  if (std::find(elementos_.begin(), elementos_.end(), componente) == elementos_.end())
    elementos_.push_back(componente);
  Notificar();
}

void TSeleccion::Limpiar() {
  elementos_.clear();
  Notificar();
}

void TSeleccion::Quitar(const PComponente& componente) {
  auto it = std::find(elementos_.begin(), elementos_.end(), componente);
  if (it != elementos_.end()) elementos_.erase(it);
  Notificar();
}

void TSeleccion::SeleccionarHijos(const PCompuesto& compuesto) {
  // The context is replaced even by null, which clears it.
  contexto_ = compuesto;
  elementos_.clear();
  if (compuesto)
    for (const auto& miembro : compuesto->ObtenerMiembros())
      if (std::find(elementos_.begin(), elementos_.end(), miembro) == elementos_.end()) elementos_.push_back(miembro);
  Notificar();
}

void TSeleccion::Aceptar(const std::shared_ptr<IVisitante>& visitante) {
  // A snapshot keeps every visited component alive while the visitor removes
  // it from its composite.
  const TListaComponentes elementos = elementos_;
  for (const auto& componente : elementos) Como<IVisitable>(componente)->Aceptar(visitante);
}
