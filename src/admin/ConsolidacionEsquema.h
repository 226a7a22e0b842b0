// The sheets of a consolidation: the research activities and one sheet per
// grid of the record, each with one column per field the form definition
// shows, headed by the form's labels in form order, under the section the
// field stands in. Lookup fields carry the looked-up texts of the
// application's lookup databases.
#pragma once

#include <vector>

#include "ConsolidacionTipos.h"

// Reads the definition with the program's own line reader. Throws
// EControlador when the definition cannot be read. A lookup database that
// is missing leaves its fields showing the bare keys.
std::vector<THojaConsolidada> HojasConsolidacion(const QString& definicion, const QString& carpetaAplicacion);

// The sheet of the activities is the first.
inline constexpr int kHojaActividades = 0;
