// The checks of the components of a definition, one item line at a time and
// across the definition: values and their ranges, bindings to the record's
// data sources and fields, point references, action lines, names and the
// lengths of list attributes. Part of vedav-edf verificar (VerificadorEDF.h).
#pragma once

#include <QStringList>
#include <vector>

#include "IArchivoEDF.h"
#include "RevisionEDF.h"

// Checks every item line the program reads and every point's condition of
// a parsed definition.
void ComprobarComponentes(IArchivoEDF& archivo, std::vector<TObservacionEDF>& observaciones);
