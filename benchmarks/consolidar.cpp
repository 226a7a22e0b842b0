// Consolidating many record files (5 activities each, 10 rows per grid, with
// varied values), to .xlsx (the whole command: sheets and the
// missing-information report of every record) and to .sqlite (the rows only,
// and with the report), beside the floor of a plain pipeline over the same
// files: unpack each archive to disk and copy its tables into one SQLite
// database with INSERT ... SELECT. VEDAV_BANCO_FICHAS sets how many files
// (1000 by default). Prints the ratios and the peak resident memory.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QRandomGenerator>
#include <cstdio>

#include "Consolidacion.h"
#include "ConsolidarBanco.h"
#include "TDescompresorZip.h"
#include "TiemposBenchmark.h"

namespace {

const char* const kTablas[] = {"Actividades", "ActividadesInvestigacion", "Investigadores", "VinculacionOtrosProyectos",
                               "PublicacionesProductosFichas", "Productos", "Publicaciones"};

TEntornoConsolidar* entorno = nullptr;

void Consolidar(benchmark::State& estado, const char* destino, bool requeridos) {
  for (auto _ : estado) {
    const TResultadoConsolidacion r = TConsolidacion::Ejecutar(entorno->Opciones(QString::fromLatin1(destino), requeridos));
    if (r.consolidadas != entorno->cantidad) estado.SkipWithError("no se consolidaron todas las fichas");
  }
  estado.counters["fichas/s"] = benchmark::Counter(double(entorno->cantidad), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ConsolidarXlsx(benchmark::State& estado) { Consolidar(estado, "banco.xlsx", true); }
void BM_ConsolidarSqlite(benchmark::State& estado) { Consolidar(estado, "banco.sqlite", false); }
void BM_ConsolidarSqliteRequeridos(benchmark::State& estado) { Consolidar(estado, "banco2.sqlite", true); }
void BM_ConsolidarXlsxSinRequeridos(benchmark::State& estado) { Consolidar(estado, "banco2.xlsx", false); }

// The floor: unpack every archive to disk, attach its database and copy each
// table with INSERT ... SELECT into one database, with bare SQLite.
void BM_Piso(benchmark::State& estado) {
  const QString raiz = entorno->aplicacion.carpeta.path();
  for (auto _ : estado) {
    const QString destino = raiz + QStringLiteral("/piso.sqlite");
    QFile::remove(destino);
    sqlite3* base = nullptr;
    sqlite3_open(QFile::encodeName(destino).constData(), &base);
    sqlite3_exec(base, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    QDirIterator it(entorno->fichas, {QStringLiteral("*.qlv06")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList archivos;
    while (it.hasNext()) archivos << it.next();
    archivos.sort();
    bool primera = true;
    const QString carpeta = raiz + QStringLiteral("/piso");
    for (const QString& archivo : archivos) {
      TDescompresorZip().Descomprimir(archivo, carpeta);
      const QByteArray adjuntar =
          "ATTACH DATABASE '" + QFile::encodeName(TBaseDatos::ArchivoDe(carpeta)) + "' AS f; BEGIN;";
      sqlite3_exec(base, adjuntar.constData(), nullptr, nullptr, nullptr);
      for (const char* tabla : kTablas) {
        const QByteArray sql = primera ? QByteArray("CREATE TABLE main.") + tabla + " AS SELECT 0 AS ficha, * FROM f." + tabla + ";"
                                       : QByteArray("INSERT INTO main.") + tabla + " SELECT 0, * FROM f." + tabla + ";";
        sqlite3_exec(base, sql.constData(), nullptr, nullptr, nullptr);
      }
      primera = false;
      sqlite3_exec(base, "COMMIT; DETACH DATABASE f;", nullptr, nullptr, nullptr);
    }
    sqlite3_close(base);
    QDir(carpeta).removeRecursively();
  }
  estado.counters["fichas/s"] = benchmark::Counter(double(entorno->cantidad), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_Piso)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ConsolidarSqlite)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ConsolidarXlsxSinRequeridos)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ConsolidarXlsx)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ConsolidarSqliteRequeridos)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  const int cantidad = qEnvironmentVariableIntValue("VEDAV_BANCO_FICHAS") > 0 ? qEnvironmentVariableIntValue("VEDAV_BANCO_FICHAS") : 1000;
  auto propio = std::make_unique<TEntornoConsolidar>(cantidad);
  entorno = propio.get();
  TTiemposBenchmark reporte;
  benchmark::RunSpecifiedBenchmarks(&reporte);
  entorno = nullptr;
  propio.reset();
  auto t = [&](const char* nombre) { return reporte.tiempos[nombre]; };
  std::printf("Fichas: %d\n", cantidad);
  if (t("BM_Piso") > 0) {
    if (t("BM_ConsolidarSqlite") > 0)
      std::printf(".sqlite / piso: %.2f\n", t("BM_ConsolidarSqlite") / t("BM_Piso"));
    if (t("BM_ConsolidarXlsx") > 0) std::printf(".xlsx con requeridos / piso: %.2f\n", t("BM_ConsolidarXlsx") / t("BM_Piso"));
  }
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  std::printf("Memoria residente máxima: %.1f MB\n", double(uso.ru_maxrss) / 1024.0);
  benchmark::Shutdown();
  return 0;
}
