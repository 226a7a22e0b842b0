// The prepared form of one statement text on one connection: its translation
// and one SQLite statement per translated statement, each prepared the first
// time it runs (so a text may create a table and then use it). Every SQLite
// statement is finalized when the plan is destroyed.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "TTraductorSQL.h"

struct sqlite3;
struct sqlite3_stmt;

struct TFinalizadorSentencia {
  void operator()(sqlite3_stmt* sentencia) const;
};
using TSentenciaSqlite = std::unique_ptr<sqlite3_stmt, TFinalizadorSentencia>;

class TPlanSQL {
 public:
  TPlanSQL(QString texto, std::shared_ptr<const TTextoTraducido> traduccion);

  const QString& Texto() const { return texto_; }
  const TTextoTraducido& Traduccion() const { return *traduccion_; }
  std::shared_ptr<const TTextoTraducido> TraduccionCompartida() const { return traduccion_; }

  // The SQLite statement of translated statement i, prepared on the
  // connection when first asked for. Throws EErrorBaseDatos when it cannot be
  // prepared (a missing table gives 10024).
  sqlite3_stmt* Sentencia(sqlite3* conexion, std::size_t i);
  // Resets every prepared statement, so none holds a lock or a cursor.
  void Reiniciar();

 private:
  QString texto_;
  std::shared_ptr<const TTextoTraducido> traduccion_;
  std::vector<TSentenciaSqlite> sentencias_;
};
