/*
 * Keeps an ordered list of member components, and each member points back to this composite
 * through Padre. Agregar appends through Insertar, which first detaches the member from any
 * earlier composite and then hands it this composite's observer list. Quitar and Limpiar break the
 * member's back link. Each changing call opens a TCambios bracket, so observers hear of the change
 * when the counter returns to zero. Primero and Siguiente step a stored cursor through
 * ObtenerMiembro.
 */
#include "TItemPuntoCompuesto.h"

#include <algorithm>

void TItemPuntoCompuesto::Agregar(PComponente componente) { Insertar(CantidadMiembros(), std::move(componente)); }

void TItemPuntoCompuesto::Insertar(int posicion, PComponente componente) {
  // Held for the whole call: moving a member can drop the last outside reference.
  auto yo = Como<IItemPuntoCompuesto>(shared_from_this());
  TCambios cambios(*this);
  // A null or already present member returns without throwing, even with a bad position, and the
  // bracket still closes normally.
  if (!componente || std::find(miembros_.begin(), miembros_.end(), componente) != miembros_.end()) return;
  // Valid positions are 0..CantidadMiembros(): with 3 members, 3 appends and 4 throws.
  if (posicion < 0 || posicion > CantidadMiembros()) throw EIndiceLista(posicion);
  // The member leaves its earlier composite first, so it sits in one list at a time.
  if (auto anterior = componente->ObtenerPadre()) anterior->Quitar(componente);
  miembros_.insert(miembros_.begin() + posicion, componente);
  componente->FijarPadre(yo);
  // The member's changes reach everyone who observes this composite, also
  // observers attached to the shared list later.
  if (auto sujeto = Soporta<ISujeto>(componente)) sujeto->FijarObservadores(ObtenerObservadores());
}

void TItemPuntoCompuesto::Quitar(PComponente componente) {
  // Clearing the member's Padre may release the last reference to this composite.
  auto yo = weak_from_this().lock();
  TCambios cambios(*this);
  if (!componente) return;
  auto it = std::find(miembros_.begin(), miembros_.end(), componente);
  if (it == miembros_.end()) return;
  miembros_.erase(it);
  componente->FijarPadre(nullptr);
}

void TItemPuntoCompuesto::Limpiar(bool recursivo) {
  auto yo = weak_from_this().lock();
  TCambios cambios(*this);
  // Walks from the end, so each removal leaves the indexes still to visit unchanged.
  for (int i = CantidadMiembros() - 1; i >= 0; --i) {
    if (i >= CantidadMiembros()) continue;
    // A local copy keeps the member alive while it is emptied and removed.
    PComponente miembro = miembros_[size_t(i)];
    if (recursivo)
      if (auto compuesto = Soporta<IItemPuntoCompuesto>(miembro)) compuesto->Limpiar(true);
    Quitar(miembro);
  }
}

PComponente TItemPuntoCompuesto::BuscarPorLinea(int linea) const {
  for (const auto& miembro : miembros_)
    if (miembro->ObtenerLinea() == linea) return miembro;
  return nullptr;
}

PComponente TItemPuntoCompuesto::ObtenerMiembro(int i) const {
  if (i < 0 || i >= CantidadMiembros()) throw EIndiceLista(i);
  return miembros_[size_t(i)];
}

void TItemPuntoCompuesto::FijarMiembro(int i, PComponente componente) {
  if (i < 0 || i >= CantidadMiembros()) throw EIndiceLista(i);
  // Replaces the slot as given, without touching Padre links, observer lists or a change bracket.
  miembros_[size_t(i)] = std::move(componente);
}

PComponente TItemPuntoCompuesto::Primero() {
  // Throws EIndiceLista on a composite with no members.
  cursor_ = 0;
  return ObtenerMiembro(cursor_);
}

PComponente TItemPuntoCompuesto::Siguiente() {
  // Past the last member this throws EIndiceLista, and the cursor stays advanced.
  ++cursor_;
  return ObtenerMiembro(cursor_);
}
