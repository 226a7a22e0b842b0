// The summary of a consolidation, laid out by the program's report engine:
// the activities by start year and by type of funding institution, the
// researchers per activity, the products and publications per year, and per
// record file the information still missing.
#pragma once

#include <QString>

#include "Consolidacion.h"

class TReporte;

// Builds the report (static texts only).
void ArmarResumenConsolidacion(const TResultadoConsolidacion& resultado, TReporte& reporte);
// Lays it out and writes it as PDF: first to a temporary name beside `ruta`,
// then renamed over it. Needs a Qt GUI application (fonts). Throws
// EControlador when it cannot be written.
void EscribirResumenConsolidacion(const TResultadoConsolidacion& resultado, const QString& ruta);
