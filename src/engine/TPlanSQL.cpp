/*
 * Prepares each translated statement lazily and keeps it owned until the plan dies.
 */
#include "TPlanSQL.h"

#include <sqlite3.h>

#include "EErrorBaseDatos.h"

void TFinalizadorSentencia::operator()(sqlite3_stmt* sentencia) const { sqlite3_finalize(sentencia); }

TPlanSQL::TPlanSQL(QString texto, std::shared_ptr<const TTextoTraducido> traduccion)
    : texto_(std::move(texto)), traduccion_(std::move(traduccion)), sentencias_(traduccion_->Sentencias.size()) {}

sqlite3_stmt* TPlanSQL::Sentencia(sqlite3* conexion, std::size_t i) {
  if (sentencias_[i]) return sentencias_[i].get();
  const QByteArray& sql = traduccion_->Sentencias[i].Sql;
  sqlite3_stmt* sentencia = nullptr;
  // The length includes the terminating NUL, which lets SQLite use the buffer without copying it.
  const int resultado = sqlite3_prepare_v3(conexion, sql.constData(), static_cast<int>(sql.size()) + 1,
                                           SQLITE_PREPARE_PERSISTENT, &sentencia, nullptr);
  if (resultado != SQLITE_OK) {
    sqlite3_finalize(sentencia);
    throw EErrorBaseDatos::DesdeMotor(conexion, resultado);
  }
  // A text with no statement, such as only a comment, prepares with no error but yields no
  // statement.
  if (!sentencia)
    throw EErrorBaseDatos(EErrorBaseDatos::BaseMotor + SQLITE_MISUSE,
                          QStringLiteral("La sentencia está vacía: ") + QString::fromUtf8(sql));
  sentencias_[i].reset(sentencia);
  return sentencia;
}

void TPlanSQL::Reiniciar() {
  // Only statements already prepared are reset.
  for (TSentenciaSqlite& s : sentencias_)
    if (s) sqlite3_reset(s.get());
}
