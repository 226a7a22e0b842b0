// IVistaFormulario: the screen view of a form. The operations the triad
// needs; the form view adds its own.
#pragma once

#include <memory>

#include "IComponentePresentadorMVP.h"
#include "IVistaMVP.h"

class IVistaFormulario : public virtual IVistaMVP {
 public:
  virtual std::shared_ptr<IComponentePresentadorMVP> ObtenerPresentador() const = 0;
  // Told by the presenter that takes the view. The presenter holds the view,
  // so a view that keeps a counted reference makes a cycle: the presenter
  // clears it (null) when it lets the view go.
  virtual void FijarPresentador(std::shared_ptr<IComponentePresentadorMVP> presentador) = 0;
};
