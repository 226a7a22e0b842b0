/*
 * Runs the delete and add commands through visitors over the selection, and rebuilds the command
 * pair whenever the selection notifies its set.
 */
#include "TComandos.h"

#include "IComponentes.h"
#include "TVisitantes.h"

void TEliminarComando::Ejecutar() {
  // Emptying the selection rebuilds the command set, which drops this command.
  auto yo = shared_from_this();
  auto seleccion = seleccion_;
  Como<IVisitable>(seleccion)->Aceptar(std::make_shared<TEliminarVisitante>());
  seleccion->Limpiar();
}

void TAgregarComando::Ejecutar() {
  // Holds this command alive, since Limpiar rebuilds the set and drops it.
  auto yo = shared_from_this();
  auto seleccion = seleccion_;
  auto visitante = std::make_shared<TAgregarVisitante>(tipo_);
  visitante->FijarAntes(antes_);
  Como<IVisitable>(seleccion)->Aceptar(visitante);
  seleccion->Limpiar();
}

void TConjuntoComandos::Actualizar(IInterfaz* dueno) {
  auto* seleccion = Soporta<ISeleccion>(dueno);
  if (!seleccion) return;
  // Cleared first, so a leaf model or an unreachable selection leaves no commands.
  comandos_.clear();
  if (!Soporta<IVisitable>(dueno)) return;
  if (!Soporta<IItemPuntoCompuesto>(modelo_)) return;
  // Commands need a counted selection; this is null when the selection is not held by a
  // shared_ptr.
  auto referencia = Referencia<ISeleccion>(dueno);
  if (!referencia) return;
  auto eliminar = std::make_shared<TEliminarComando>();
  eliminar->FijarSeleccion(referencia);
  comandos_.push_back(eliminar);
  auto agregar = std::make_shared<TAgregarComando>();
  agregar->FijarSeleccion(referencia);
  comandos_.push_back(agregar);
}
