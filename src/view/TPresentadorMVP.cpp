/*
 * Swaps the presenter's view so that only the current view observes the model.
 */
#include "TPresentadorMVP.h"

#include "ISujeto.h"
#include "IVistaFormulario.h"

void TPresentadorMVP::FijarVista(PInterfaz vista) {
  if (vista == vista_) return;
  if (vista_ && modelo_) Como<ISujeto>(modelo_)->Separar(Como<IObservador>(vista_));
  vista_ = std::move(vista);
  if (!vista_) return;
  // shared_from_this needs an owning shared_ptr, which Crear provides before this runs.
  Como<IVistaFormulario>(vista_)->FijarPresentador(Como<IComponentePresentadorMVP>(shared_from_this()));
  if (modelo_) Como<ISujeto>(modelo_)->Adjuntar(Como<IObservador>(vista_));
}
