// What the benchmarks share: where their databases live, the table of rows to
// read, and the bare SQLite connection and statements they compare against.
#pragma once

#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <memory>

#include "TBaseDatos.h"
#include "TConsultaMotor.h"

namespace banco {

// /dev/shm when it exists (or VEDAV_BENCH_DIR), so the figures show the
// program's own cost rather than the disk's.
inline QString CarpetaBase() {
  const QString elegida = qEnvironmentVariable("VEDAV_BENCH_DIR");
  if (!elegida.isEmpty()) return elegida;
  return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

// Creates the table "Lectura" (one column of every type) and fills it with
// `filas` rows of idActividadesInvestigacion 1, in one transaction.
inline void CrearLectura(TBaseDatos& base, int filas) {
  base.EjecutarGuion(QStringLiteral(
      "CREATE TABLE Lectura (id INTEGER PRIMARY KEY AUTOINCREMENT, idActividadesInvestigacion INTEGER,"
      " Apellido VARCHAR(35), Nombre VARCHAR(40), Monto CURRENCY, Fecha DATE, Protegido BOOLEAN, Nota FLOAT)"));
  TTransaccionMotor transaccion(base);
  TConsultaMotor insertar(&base);
  insertar.FijarSQL(QStringLiteral(
      "INSERT INTO Lectura (idActividadesInvestigacion, Apellido, Nombre, Monto, Fecha, Protegido, Nota)"
      " VALUES (1, :Apellido, :Nombre, :Monto, :Fecha, :Protegido, :Nota)"));
  for (int i = 0; i < filas; ++i) {
    insertar.FijarParametro(QStringLiteral("Apellido"), QStringLiteral("Apellido %1").arg(i));
    insertar.FijarParametro(QStringLiteral("Nombre"), QStringLiteral("Nombre número %1").arg(i));
    insertar.FijarParametro(QStringLiteral("Monto"), QVariant::fromValue(TImporte::DesdeDiezmilesimos(i * 12345LL)));
    insertar.FijarParametro(QStringLiteral("Fecha"), QDate(2000, 1, 1).addDays(i));
    insertar.FijarParametro(QStringLiteral("Protegido"), i % 2 == 0);
    insertar.FijarParametro(QStringLiteral("Nota"), i / 7.0);
    insertar.Ejecutar();
  }
  transaccion.Confirmar();
}

// The record's tables, from the script the program carries built in.
inline QString GuionFicha() {
  QFile guion(QStringLiteral(":/sql/ficha.sql"));
  return guion.open(QIODevice::ReadOnly) ? QString::fromUtf8(guion.readAll()) : QString();
}

// A currency column read the way the engine reads it: the amount in units,
// whole amounts stored as integers.
inline TImporte LeerImporte(sqlite3_stmt* s, int i) {
  if (sqlite3_column_type(s, i) == SQLITE_INTEGER) return TImporte::DesdeEntero(sqlite3_column_int64(s, i));
  return TImporte::DesdeDoble(sqlite3_column_double(s, i));
}

struct TCerrar {
  void operator()(sqlite3* c) const { sqlite3_close_v2(c); }
};
struct TFinalizar {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using TConexion = std::unique_ptr<sqlite3, TCerrar>;
using TSentencia = std::unique_ptr<sqlite3_stmt, TFinalizar>;

// A bare connection on the same file, set up as the engine sets its own.
inline TConexion Conexion(const QString& archivo) {
  sqlite3* c = nullptr;
  sqlite3_open_v2(QFile::encodeName(archivo).constData(), &c, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(c, 60000);
  sqlite3_exec(c, "PRAGMA journal_mode=DELETE; PRAGMA cache_spill=OFF", nullptr, nullptr, nullptr);
  return TConexion(c);
}

inline TSentencia Preparar(sqlite3* c, const char* sql) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v3(c, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  return TSentencia(s);
}

}  // namespace banco
