// Finding things in an opened definition: the point that holds a component,
// a component's previous sibling, a group's member by line.
#pragma once

#include "IArchivoEDF.h"
#include "IComponentes.h"

// The point or subpoint whose block holds the component of line `linea`: the
// first top-level point with Linea - 4 <= linea <= Linea + Lineas; that point
// itself when it is SiempreActivado, else the first of its subpoints that
// qualifies the same way, else the point. Null when no point qualifies.
PPunto PuntoDeComponente(int linea, const IArchivoEDF& archivo);

// The member before the component in its parent group; null when it is the
// first, has no parent or is not among its parent's members.
PComponente HermanoAnterior(const PComponente& componente);

// The first member of the group whose Linea is `linea`, or null (also for a
// null group).
PComponente MiembroPorLinea(const PCompuesto& grupo, int linea);
