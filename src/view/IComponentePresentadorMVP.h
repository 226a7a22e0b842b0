// IComponentePresentadorMVP: the presenter of a whole form. Every presenter
// that is given a view is one. The form presenter's own operations are added
// here as it is built.
#pragma once

#include "IPresentadorMVP.h"

class IComponentePresentadorMVP : public virtual IPresentadorMVP {};
