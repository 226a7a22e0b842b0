// IVistaMVP: the marker every view of the model-view-presenter triad carries.
// A view also observes its presenter's model (IObservador): the presenter
// attaches it, and every change of the model reaches it through Actualizar.
#pragma once

#include "IInterfaz.h"

class IVistaMVP : public virtual IInterfaz {};
