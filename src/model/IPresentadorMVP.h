// IPresentadorMVP: a presenter binds one model to one view. Declared with the
// definition file, which loads points into a presenter's model (detail
// dialogs); TPresentadorMVP and the views are in the view layer.
#pragma once

#include "IInterfaz.h"

class IPresentadorMVP : public virtual IInterfaz {
 public:
  // The model and the view, as held (either may be null).
  virtual PInterfaz ObtenerModelo() const = 0;
  virtual PInterfaz ObtenerVista() const = 0;
  virtual void FijarModelo(PInterfaz modelo) = 0;
  // Detaches the old view from the model, tells the new view its presenter
  // and attaches it to the model (TPresentadorMVP).
  virtual void FijarVista(PInterfaz vista) = 0;
};
