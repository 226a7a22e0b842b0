/*
 * Dispatches twice: the visitor is viewed as a component visitor and handed this component.
 */
#include "TItemPuntoComponente.h"

void TItemPuntoComponente::Aceptar(const std::shared_ptr<IVisitante>& visitante) {
  Como<IComponenteVisitante>(visitante)->VisitarComponente(Como<IItemPuntoComponente>(shared_from_this()));
}
