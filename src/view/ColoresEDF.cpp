/*
 * Returns the template's background colour exactly as written, widened to long long.
 */
#include "ColoresEDF.h"

#include "TPlantillaEDF.h"

long long ValoresPlantillaFondo() { return static_cast<long long>(ValoresPlantilla().ColorFondo); }
