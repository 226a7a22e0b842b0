// Whether a connected record database is whole and of the record's schema,
// checked before its queries open. Record files travel between computers, so
// a damaged one (bytes changed in its pages, a cut file, the file of another
// database) must be refused when it is opened, not fail later while the
// teacher types.
#pragma once

#include <QString>

class TBaseDatos;
struct sqlite3;

// Checks the open database `base`:
// - the engine's structural check of every page, index and free list;
// - every table of the record's schema (data/sql/ficha.sql) is there as a
//   table, with exactly its columns: names, declared types, NOT NULL,
//   defaults and key;
// - no triggers: the record has none, and a file's own triggers would run
//   the file's statements on every write.
// Other tables and indexes are allowed. Throws EErrorBaseDatos (code
// BaseMotor + SQLITE_CORRUPT) naming the folder and the first problem found;
// 10200 when the database is closed.
void ComprobarBaseFicha(TBaseDatos& base);

// The two halves of that check on any connection (a record read straight
// from its archive, say), each giving the first problem found or empty:
// the engine's structural check, then the tables, columns and triggers.
QString ProblemaIntegridadFicha(sqlite3* conexion);
QString ProblemaEsquemaFicha(sqlite3* conexion);
