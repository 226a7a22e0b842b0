// The cached-update query at the sizes the record never reaches, beside the
// bare SQLite work it stands on:
//   - opening a query of 10,000 rows (select, copy of every column into the
//     in-memory rows) against stepping the same select and reading each
//     column into a value;
//   - posting 1,000 edits (each an UPDATE in its own transaction, the row
//     read back by its key) against the same UPDATEs, with and without the
//     read-back SELECT, through prepared statements.
// The database lives in /dev/shm when it exists (or in VEDAV_BENCH_DIR), so
// the figures show the program's own cost rather than the disk's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "TBaseDatos.h"
#include "TConsultaMotor.h"
#include "TServidorMotor.h"
#include "TSesion.h"
#include "TnxMemQuery.h"
#include "SQLiteDesnudo.h"

namespace {

constexpr int Filas = 10000;
constexpr int Ediciones = 1000;

const char* const kSelect =
    "SELECT L.idActividadesInvestigacion, L.id, L.Apellido, L.Nombre, L.Monto, L.Fecha, L.Protegido, L.Nota"
    " FROM Lectura L WHERE (L.idActividadesInvestigacion = ?1)";

// A database folder with 10,000 rows and a query over them, set up as the
// record data module sets up its queries.
struct TEntorno {
  QTemporaryDir carpeta{banco::CarpetaBase() + QStringLiteral("/vedav-bench-XXXXXX")};
  TServidorMotor servidor;
  TSesion sesion{&servidor};
  TBaseDatos base{&sesion};
  TnxMemQuery consulta;

  TEntorno() {
    base.FijarCarpeta(carpeta.path());
    base.Abrir();
    banco::CrearLectura(base, Filas);

    consulta.FijarNombre(QStringLiteral("nxqLectura"));
    consulta.FijarDatabase(&base);
    consulta.AgregarCampo(QStringLiteral("idActividadesInvestigacion"), TTipoDato::Entero);
    consulta.AgregarCampo(QStringLiteral("id"), TTipoDato::Entero);
    consulta.AgregarCampo(QStringLiteral("Apellido"), TTipoDato::Cadena, 35);
    consulta.AgregarCampo(QStringLiteral("Nombre"), TTipoDato::Cadena, 40);
    consulta.AgregarCampo(QStringLiteral("Monto"), TTipoDato::Moneda);
    consulta.AgregarCampo(QStringLiteral("Fecha"), TTipoDato::Fecha);
    consulta.AgregarCampo(QStringLiteral("Protegido"), TTipoDato::Logico);
    consulta.AgregarCampo(QStringLiteral("Nota"), TTipoDato::Flotante);
    consulta.FijarIdentityField(QStringLiteral("id"));
    consulta.FijarSQL(QStringLiteral(
        "SELECT L.idActividadesInvestigacion, L.id, L.Apellido, L.Nombre, L.Monto, L.Fecha, L.Protegido, L.Nota\n"
        "FROM Lectura L\nWHERE (L.idActividadesInvestigacion = 1)"));
    consulta.FijarSQLUpdate(QStringLiteral(
        "UPDATE Lectura SET Apellido = :Apellido, Nombre = :Nombre, Monto = :Monto\nWHERE id = :OLD_id;"));
  }
};

QVariant Columna(sqlite3_stmt* s, int i) {
  if (sqlite3_column_type(s, i) == SQLITE_NULL) return {};
  switch (i) {
    case 0:
    case 1:
      return QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, i)));
    case 2:
    case 3:
    case 5:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
    case 4:
      return QVariant::fromValue(banco::LeerImporte(s, i));
    case 6:
      return sqlite3_column_int64(s, i) != 0;
    default:
      return sqlite3_column_double(s, i);
  }
}

// Steps a statement to its end, reading every column of every row.
int Recorrer(sqlite3_stmt* s) {
  int filas = 0;
  while (sqlite3_step(s) == SQLITE_ROW) {
    ++filas;
    for (int i = 0; i < sqlite3_column_count(s); ++i) benchmark::DoNotOptimize(Columna(s, i));
  }
  sqlite3_reset(s);
  return filas;
}

void Abrir_TnxMemQuery(benchmark::State& estado) {
  TEntorno entorno;
  for (auto _ : estado) {
    entorno.consulta.Abrir();
    if (entorno.consulta.CantidadRegistros() != Filas) estado.SkipWithError("filas");
    estado.PauseTiming();
    entorno.consulta.Cerrar();
    estado.ResumeTiming();
  }
  estado.SetItemsProcessed(estado.iterations() * Filas);
}

void Abrir_SQLite(benchmark::State& estado) {
  TEntorno entorno;
  const auto conexion = banco::Conexion(entorno.base.Archivo());
  const banco::TSentencia leer = banco::Preparar(conexion.get(), kSelect);
  for (auto _ : estado) {
    sqlite3_bind_int64(leer.get(), 1, 1);
    if (Recorrer(leer.get()) != Filas) estado.SkipWithError("filas");
  }
  estado.SetItemsProcessed(estado.iterations() * Filas);
}

void Editar_TnxMemQuery(benchmark::State& estado) {
  TEntorno entorno;
  entorno.consulta.Abrir();
  TCampo& apellido = entorno.consulta.CampoPorNombre(QStringLiteral("Apellido"));
  int vuelta = 0;
  for (auto _ : estado) {
    ++vuelta;
    entorno.consulta.Primero();
    for (int i = 0; i < Ediciones; ++i) {
      entorno.consulta.Editar();
      apellido.FijarValor(QStringLiteral("Editado %1 %2").arg(vuelta).arg(i));
      entorno.consulta.Guardar();
      entorno.consulta.Siguiente();
    }
  }
  estado.SetItemsProcessed(estado.iterations() * Ediciones);
}

// The same UPDATE per edit, each in its own transaction; with `releer` the
// row is also read back by its key.
void EditarSQLite(benchmark::State& estado, bool releer) {
  TEntorno entorno;
  const auto conexion = banco::Conexion(entorno.base.Archivo());
  entorno.base.Cerrar();
  sqlite3* c = conexion.get();
  const banco::TSentencia empezar = banco::Preparar(c, "BEGIN"), confirmar = banco::Preparar(c, "COMMIT");
  const banco::TSentencia actualizar = banco::Preparar(c, "UPDATE Lectura SET Apellido = ?1, Nombre = ?2, Monto = ?3 WHERE id = ?4");
  const banco::TSentencia relectura = banco::Preparar(
      c, "SELECT L.idActividadesInvestigacion, L.id, L.Apellido, L.Nombre, L.Monto, L.Fecha, L.Protegido, L.Nota"
         " FROM Lectura L WHERE (id = ?1)");
  const QString nombre = QStringLiteral("Nombre");
  int vuelta = 0;
  for (auto _ : estado) {
    ++vuelta;
    for (int i = 0; i < Ediciones; ++i) {
      sqlite3_step(empezar.get());
      sqlite3_reset(empezar.get());
      const QString apellido = QStringLiteral("Editado %1 %2").arg(vuelta).arg(i);
      sqlite3_bind_text16(actualizar.get(), 1, apellido.utf16(), int(apellido.size() * 2), SQLITE_TRANSIENT);
      sqlite3_bind_text16(actualizar.get(), 2, nombre.utf16(), int(nombre.size() * 2), SQLITE_TRANSIENT);
      sqlite3_bind_double(actualizar.get(), 3, TImporte::DesdeDiezmilesimos(i * 12345LL).ComoDoble());
      sqlite3_bind_int64(actualizar.get(), 4, i + 1);
      sqlite3_step(actualizar.get());
      sqlite3_reset(actualizar.get());
      if (releer) {
        sqlite3_bind_int64(relectura.get(), 1, i + 1);
        Recorrer(relectura.get());
      }
      sqlite3_step(confirmar.get());
      sqlite3_reset(confirmar.get());
    }
  }
  estado.SetItemsProcessed(estado.iterations() * Ediciones);
}

void Editar_SQLite(benchmark::State& estado) { EditarSQLite(estado, false); }
void Editar_SQLite_ConRelectura(benchmark::State& estado) { EditarSQLite(estado, true); }

}  // namespace

BENCHMARK(Abrir_TnxMemQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(Abrir_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(Editar_TnxMemQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(Editar_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(Editar_SQLite_ConRelectura)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
