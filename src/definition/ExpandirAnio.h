// The year placeholder of titles. "$A" stands for the current year; "$A-N"
// or "$A+N" at the very end of a title, when it is the only placeholder, for
// the year minus or plus N. So with the year 2006 "Cargos en $A" reads
// "Cargos en 2006", "Período $A - $A" reads "Período 2006 - 2006" and "Desde
// $A-5" reads "Desde 2001".
#pragma once

#include <QString>

// Texts those rules do not settle (a signed placeholder beside others, or
// followed by more text) have every placeholder expanded where it stands:
// "$A" followed by a sign and digits as the year moved by that number, any
// other "$A" as the year. Never fails.
QString ExpandirAnio(const QString& texto, int anio);

// With the year of the clock (Entorno::Reloj).
QString ExpandirAnio(const QString& texto);
