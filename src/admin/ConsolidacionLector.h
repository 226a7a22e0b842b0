// Reads one record file for a consolidation, straight from the archive into
// memory: the file is never changed and nothing is unpacked to disk. Safe to
// call from several threads at once (each call has its own connection).
//
// The archive is refused, with a reason in Spanish in `problema`, when it is
// empty, not a zip, damaged (inconsistent, a bad checksum, an entry that
// inflates to another size than it declares), hostile (an entry with a folder
// part, a link, or contents declared beyond a sane size), when it holds no
// record database, when that database is damaged (integrity check), or when
// its tables are not the record tables the sheets read (another version).
#pragma once

#include <vector>

#include "ConsolidacionTipos.h"

struct TOpcionesLectura {
  bool filas = true;  // read the sheets' rows
  bool base = false;  // keep the record database's bytes in the result
};

TFichaLeida LeerFichaConsolidacion(const QString& ruta, const QString& nombre,
                                   const std::vector<THojaConsolidada>& hojas, TOpcionesLectura opciones);

// The select of a sheet: key, parent key (when it has one), then its columns.
QString SelectHoja(const THojaConsolidada& hoja);
