// The two ways the program uses the database engine, each beside the same work
// done through the bare SQLite C API:
//   - posting a new row: 10,000 single-row inserts, each in its own
//     transaction, with the generated key read back through LastAutoInc;
//   - loading a query: a select of 10,000 rows read field by field.
// The databases live in /dev/shm when it exists (or in VEDAV_BENCH_DIR), so
// the figures show the engine's own cost rather than the disk's.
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
#include "SQLiteDesnudo.h"

namespace {

constexpr int Filas = 10000;


// The insert text of the participants' query with the read-back line the
// query component appends.
const QString TextoInsercion = QStringLiteral(
    "INSERT INTO Investigadores\n(Apellido, idActividadesInvestigacion, Nombre, Participacion) VALUES (:Apellido, "
    ":idActividadesInvestigacion, :Nombre, :Participacion);\n"
    "SELECT TOP 1 LastAutoInc as LastAutoIncField FROM Investigadores;");

const QString TextoLectura = QStringLiteral(
    "SELECT L.idActividadesInvestigacion, L.id, L.Apellido, L.Nombre, L.Monto, L.Fecha, L.Protegido, L.Nota"
    " FROM Lectura L\nWHERE (L.idActividadesInvestigacion = :idActividadesInvestigacion)");

// A database folder with the tables, the rows to read already in.
struct TEntorno {
  QTemporaryDir carpeta{banco::CarpetaBase() + QStringLiteral("/vedav-bench-XXXXXX")};
  TServidorMotor servidor;
  TSesion sesion{&servidor};
  TBaseDatos base{&sesion};

  TEntorno() {
    base.FijarCarpeta(carpeta.path());
    base.Abrir();
    base.EjecutarGuion(banco::GuionFicha());
    banco::CrearLectura(base, Filas);
  }
};

void Paso(sqlite3_stmt* s) {
  while (sqlite3_step(s) == SQLITE_ROW) {
  }
  sqlite3_reset(s);
}

void VincularTexto(sqlite3_stmt* s, int n, const QString& texto) {
  sqlite3_bind_text16(s, n, texto.utf16(), static_cast<int>(texto.size() * 2), SQLITE_TRANSIENT);
}

QDate LeerFecha(const unsigned char* p) {
  const auto d = [p](int i, int n) {
    int v = 0;
    for (int k = i; k < i + n; ++k) v = v * 10 + (p[k] - '0');
    return v;
  };
  return QDate(d(0, 4), d(5, 2), d(8, 2));
}

void Insertar_Motor(benchmark::State& estado) {
  TEntorno entorno;
  const QString apellido = QStringLiteral("Pérez"), nombre = QStringLiteral("Ana María"),
                participacion = QStringLiteral("Docente");
  for (auto _ : estado) {
    for (int i = 0; i < Filas; ++i) {
      // As the query component posts a row: a new statement query each time.
      entorno.base.IniciarTransaccion();
      TConsultaMotor consulta(&entorno.base, QStringLiteral("nxqInvestigadores_QAgregar"));
      consulta.FijarSQL(TextoInsercion);
      consulta.FijarParametro(QStringLiteral("Apellido"), apellido);
      consulta.FijarParametro(QStringLiteral("idActividadesInvestigacion"), 1);
      consulta.FijarParametro(QStringLiteral("Nombre"), nombre);
      consulta.FijarParametro(QStringLiteral("Participacion"), participacion);
      consulta.Abrir();
      benchmark::DoNotOptimize(consulta.Valor(QStringLiteral("LastAutoIncField")));
      consulta.Cerrar();
      entorno.base.ConfirmarTransaccion();
    }
  }
  estado.SetItemsProcessed(estado.iterations() * Filas);
}

void Insertar_SQLite(benchmark::State& estado) {
  TEntorno entorno;
  const auto conexion = banco::Conexion(entorno.base.Archivo());
  entorno.base.Cerrar();
  sqlite3* c = conexion.get();
  const banco::TSentencia empezar = banco::Preparar(c, "BEGIN"), confirmar = banco::Preparar(c, "COMMIT");
  const banco::TSentencia insertar = banco::Preparar(
      c, "INSERT INTO Investigadores (Apellido, idActividadesInvestigacion, Nombre, Participacion) VALUES (?1, ?2, ?3, ?4)");
  const QString apellido = QStringLiteral("Pérez"), nombre = QStringLiteral("Ana María"),
                participacion = QStringLiteral("Docente");
  for (auto _ : estado) {
    for (int i = 0; i < Filas; ++i) {
      Paso(empezar.get());
      VincularTexto(insertar.get(), 1, apellido);
      sqlite3_bind_int64(insertar.get(), 2, 1);
      VincularTexto(insertar.get(), 3, nombre);
      VincularTexto(insertar.get(), 4, participacion);
      Paso(insertar.get());
      benchmark::DoNotOptimize(sqlite3_last_insert_rowid(c));
      Paso(confirmar.get());
    }
  }
  estado.SetItemsProcessed(estado.iterations() * Filas);
}

// Reading every field as a QVariant of its type, as the query component
// copies a loaded row.
void Leer_Motor(benchmark::State& estado) {
  TEntorno entorno;
  TConsultaMotor consulta(&entorno.base);
  consulta.FijarSQL(TextoLectura);
  consulta.FijarParametro(0, 1);
  for (auto _ : estado) {
    int filas = 0;
    for (consulta.Abrir(); !consulta.Eof(); consulta.Siguiente(), ++filas)
      for (int i = 0; i < consulta.NumeroCampos(); ++i) benchmark::DoNotOptimize(consulta.Valor(i));
    consulta.Cerrar();
    if (filas != Filas) estado.SkipWithError("filas");
  }
  estado.SetItemsProcessed(estado.iterations() * Filas);
}

void Leer_SQLite(benchmark::State& estado) {
  TEntorno entorno;
  const auto conexion = banco::Conexion(entorno.base.Archivo());
  const banco::TSentencia leer = banco::Preparar(
      conexion.get(),
      "SELECT L.idActividadesInvestigacion, L.id, L.Apellido, L.Nombre, L.Monto, L.Fecha, L.Protegido, L.Nota"
      " FROM Lectura L WHERE (L.idActividadesInvestigacion = ?1)");
  sqlite3_stmt* s = leer.get();
  for (auto _ : estado) {
    int filas = 0;
    sqlite3_bind_int64(s, 1, 1);
    while (sqlite3_step(s) == SQLITE_ROW) {
      ++filas;
      for (int i = 0; i < 8; ++i) {
        QVariant v;
        if (sqlite3_column_type(s, i) != SQLITE_NULL) {
          switch (i) {
            case 0:
            case 1:
              v = QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, i)));
              break;
            case 2:
            case 3:
              v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
              break;
            case 4:
              v = QVariant::fromValue(banco::LeerImporte(s, i));
              break;
            case 5:
              v = LeerFecha(sqlite3_column_text(s, i));
              break;
            case 6:
              v = sqlite3_column_int64(s, i) != 0;
              break;
            default:
              v = sqlite3_column_double(s, i);
              break;
          }
        }
        benchmark::DoNotOptimize(v);
      }
    }
    sqlite3_reset(s);
    if (filas != Filas) estado.SkipWithError("filas");
  }
  estado.SetItemsProcessed(estado.iterations() * Filas);
}

}  // namespace

BENCHMARK(Insertar_Motor)->Unit(benchmark::kMillisecond);
BENCHMARK(Insertar_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(Leer_Motor)->Unit(benchmark::kMillisecond);
BENCHMARK(Leer_SQLite)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
