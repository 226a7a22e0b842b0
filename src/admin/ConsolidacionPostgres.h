// Consolidation into a PostgreSQL server, for an office that receives the
// records of many programmes over the years: the record tables of every file
// (each row with "FichaOrigen", the file's number in "Fichas"), "Fichas",
// "Problemas" and "Historial", in one schema of an existing database, with
// indexes and views for the usual questions.
//
// Safe to run again and again over the same folders:
// - a file is known by its SHA-256: one already loaded is skipped (or, with
//   `recargar`, its rows are replaced), each file going in whole in one
//   transaction or not at all, so a run killed half way is finished by the
//   next one;
// - a file with the same activities and directors as one loaded (the
//   signature that finds duplicates) is a new version of that record: the
//   newer file (by modification date) is the one whose rows stay, the other
//   is listed in "Historial" with its date.
// Files are read in parallel and loaded with COPY, several at once on
// separate connections; a lost connection is retried with back-off.
#pragma once

#include "Consolidacion.h"

// What is wrong with a schema name, or empty: letters, digits and
// underscores, not starting with a digit, at most 63.
QString ProblemaEsquemaPostgres(const QString& esquema);

// Throws EControlador for a bad connection string or schema, a server that
// cannot be reached (after the retries), or a definition that cannot be read.
TResultadoConsolidacion ConsolidarEnPostgres(const TOpcionesConsolidacion& opciones,
                                             const TConsolidacion::TAlProgreso& alProgreso);
