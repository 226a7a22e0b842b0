// IVistaMVP: the marker every view of the model-view-presenter triad carries.
// A view also observes its presenter's model (IObservador): the presenter
// attaches it, and every change of the model reaches it through Actualizar.
//
// Ownership (the rule of IInterfaz.h): a view that is a QWidget is owned by
// its Qt parent, never by a counted reference. What the presenter and the
// model hold as the view is a counted adapter that reaches the widget through
// a QPointer (or a QPointer itself): when the widget is destroyed by its
// parent the adapter sees it gone and does nothing, and no counted reference
// ever deletes a widget.
#pragma once

#include "IInterfaz.h"

class IVistaMVP : public virtual IInterfaz {};
