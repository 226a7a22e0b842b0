// The SQLite output of a consolidation: one database with the record tables
// (their columns as the record's schema declares them, keys not unique any
// more) plus "FichaOrigen", the number of the record file each row came from,
// and the sheets declared through IEscritorHojas (the files, the problems)
// as tables of their own. Rows are copied table by table from each record's
// database with INSERT ... SELECT, the record attached from memory.
#pragma once

#include <memory>

#include "ConsolidacionEscritores.h"

class IEscritorSqlite : public IEscritorHojas {
 public:
  // Copies the record tables of a record database (its bytes) under the
  // file's number. A record whose tables do not fit (another version of the
  // form) copies nothing and gives the reason; any other failure throws.
  virtual QString CopiarFicha(int fichaOrigen, QByteArray& base) = 0;
};

// Throws EControlador when the database cannot be created.
std::unique_ptr<IEscritorSqlite> CrearEscritorSqlite(const QString& temporal);
