// Making a record file: generating the record in use into a record file and
// then compacting and optimising that file, as "Generar ficha" does, beside
// the same work done with the bare tools: zip -9 of the same table files and
// SQLite's VACUUM of the same database. A record just generated has no free
// pages, so its optimisation keeps the archive; the optimisation of a record
// file whose tables do have free pages (rows deleted, then saved) is measured
// apart, beside unzip, VACUUM and zip -9 of the same file. The record holds
// 5,000 rows spread over its tables. Everything lives in /dev/shm when it
// exists (or in VEDAV_BENCH_DIR).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "FichaBanco.h"
#include "OperacionesFicha.h"
#include "TiemposBenchmark.h"

namespace {

constexpr int Actividades = 500;
// Per activity: the activity, its research record, six researchers and two links.
constexpr int FilasPorActividad = 10;

// Runs a tool in a folder; whether it ran and ended well.
bool Herramienta(const QString& programa, const QStringList& argumentos, const QString& carpeta) {
  QProcess proceso;
  proceso.setWorkingDirectory(carpeta);
  proceso.start(programa, argumentos);
  return proceso.waitForFinished(-1) && proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0;
}

// An application folder with a system record of 5,000 rows, the record
// module connected to it, and a record file of the same record after the
// researchers and links of its last 250 activities were deleted: packed as
// saving an opened record packs it, free pages and all.
struct TEntornoFicha : banco::TAplicacionBanco {
  QString conLibres;
  int paginasLibres = 0;

  TEntornoFicha() {
    banco::LlenarActividades(modulo->ndbFicha(), Actividades, 6, 2, false);
    const QString origen = QFileInfo(modulo->ndbFicha().Archivo()).absolutePath();
    const QString libres = carpeta.path() + QStringLiteral("/libres");
    QDir().mkpath(libres);
    for (const QString& nombre : QDir(origen).entryList(QDir::Files))
      QFile::copy(origen + QLatin1Char('/') + nombre, libres + QLatin1Char('/') + nombre);
    {
      const auto conexion = banco::Conexion(libres + QLatin1Char('/') + QFileInfo(modulo->ndbFicha().Archivo()).fileName());
      sqlite3_exec(conexion.get(),
                   "DELETE FROM Investigadores WHERE idActividadesInvestigacion > 250;"
                   "DELETE FROM VinculacionOtrosProyectos WHERE idActividadesInvestigacion > 250;",
                   nullptr, nullptr, nullptr);
      const auto cuenta = banco::Preparar(conexion.get(), "PRAGMA freelist_count");
      if (sqlite3_step(cuenta.get()) == SQLITE_ROW) paginasLibres = sqlite3_column_int(cuenta.get(), 0);
    }
    conLibres = carpeta.path() + QStringLiteral("/ConLibres.qlv06");
    cfComprimir(libres + QStringLiteral("/*.nx1"), conLibres);
  }
};

// Made by main inside the application object's lifetime.
TEntornoFicha* entornoFicha = nullptr;
TEntornoFicha& Entorno1() { return *entornoFicha; }

void BM_GenerarYOptimizar(benchmark::State& estado) {
  TEntornoFicha& entorno = Entorno1();
  const QString destino = entorno.carpeta.path() + QStringLiteral("/Ficha.qlv06");
  double antes = 0, despues = 0;
  for (auto _ : estado) {
    estado.PauseTiming();
    QFile::remove(destino);
    estado.ResumeTiming();
    if (!cfGenerarFicha(*entorno.modulo, destino)) {
      estado.SkipWithError("la ficha no se pudo generar");
      return;
    }
    cfOptimizarFicha(destino, antes, despues);
  }
  estado.counters["KB"] = despues;
  estado.counters["filas"] = Actividades * FilasPorActividad;
}
BENCHMARK(BM_GenerarYOptimizar)->Unit(benchmark::kMillisecond)->UseRealTime();

// zip -9 of the record's table files, then VACUUM of a copy of its database.
void BM_ZipYVacuum(benchmark::State& estado) {
  TEntornoFicha& entorno = Entorno1();
  const QString archivoBase = entorno.modulo->ndbFicha().Archivo();
  const QString carpeta = QFileInfo(archivoBase).absolutePath();
  const QString destino = entorno.carpeta.path() + QStringLiteral("/Pares.zip");
  const QString copia = entorno.carpeta.path() + QStringLiteral("/Copia.nx1");
  const QStringList tablas = QDir(carpeta).entryList(QDir::Files);
  for (auto _ : estado) {
    estado.PauseTiming();
    QFile::remove(destino);
    QFile::remove(copia);
    estado.ResumeTiming();
    if (!Herramienta(QStringLiteral("zip"), QStringList{QStringLiteral("-9"), QStringLiteral("-q"), destino} + tablas,
                     carpeta)) {
      estado.SkipWithError("zip no está disponible");
      return;
    }
    QFile::copy(archivoBase, copia);
    const auto conexion = banco::Conexion(copia);
    if (sqlite3_exec(conexion.get(), "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK) {
      estado.SkipWithError("VACUUM falló");
      return;
    }
  }
}
BENCHMARK(BM_ZipYVacuum)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Optimizar ficha" on a record file whose tables have free pages: unpacked,
// compacted, packed again and checked.
void BM_OptimizarConPaginasLibres(benchmark::State& estado) {
  TEntornoFicha& entorno = Entorno1();
  if (entorno.paginasLibres == 0) {
    estado.SkipWithError("la ficha no tiene páginas libres");
    return;
  }
  const QString archivo = entorno.carpeta.path() + QStringLiteral("/Optimizar.qlv06");
  double antes = 0, despues = 0;
  for (auto _ : estado) {
    estado.PauseTiming();
    QFile::remove(archivo);
    QFile::copy(entorno.conLibres, archivo);
    estado.ResumeTiming();
    cfOptimizarFicha(archivo, antes, despues);
  }
  estado.counters["KB antes"] = antes;
  estado.counters["KB"] = despues;
  estado.counters["libres"] = entorno.paginasLibres;
}
BENCHMARK(BM_OptimizarConPaginasLibres)->Unit(benchmark::kMillisecond)->UseRealTime();

// unzip of the same file, VACUUM of its database, zip -9 of its tables.
void BM_UnzipVacuumZip(benchmark::State& estado) {
  TEntornoFicha& entorno = Entorno1();
  const QString carpeta = entorno.carpeta.path() + QStringLiteral("/par-libres");
  const QString destino = entorno.carpeta.path() + QStringLiteral("/ParLibres.zip");
  const QString base = QFileInfo(entorno.modulo->ndbFicha().Archivo()).fileName();
  for (auto _ : estado) {
    estado.PauseTiming();
    QDir(carpeta).removeRecursively();
    QFile::remove(destino);
    estado.ResumeTiming();
    if (!Herramienta(QStringLiteral("unzip"), {QStringLiteral("-q"), entorno.conLibres, QStringLiteral("-d"), carpeta},
                     entorno.carpeta.path())) {
      estado.SkipWithError("unzip no está disponible");
      return;
    }
    {
      const auto conexion = banco::Conexion(carpeta + QLatin1Char('/') + base);
      if (sqlite3_exec(conexion.get(), "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK) {
        estado.SkipWithError("VACUUM falló");
        return;
      }
    }
    if (!Herramienta(QStringLiteral("zip"),
                     QStringList{QStringLiteral("-9"), QStringLiteral("-q"), destino} + QDir(carpeta).entryList(QDir::Files),
                     carpeta)) {
      estado.SkipWithError("zip no está disponible");
      return;
    }
  }
}
BENCHMARK(BM_UnzipVacuumZip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  auto entorno = std::make_unique<TEntornoFicha>();
  entornoFicha = entorno.get();
  TTiemposBenchmark reporte;
  benchmark::RunSpecifiedBenchmarks(&reporte);
  entornoFicha = nullptr;
  entorno.reset();
  const auto razon = [&reporte](const char* texto, const char* programa, const char* par) {
    const double a = reporte.tiempos[programa], b = reporte.tiempos[par];
    if (a > 0 && b > 0) std::printf("%s: %.2f\n", texto, a / b);
  };
  razon("Generar y optimizar / zip -9 + VACUUM", "BM_GenerarYOptimizar", "BM_ZipYVacuum");
  razon("Optimizar con páginas libres / unzip + VACUUM + zip -9", "BM_OptimizarConPaginasLibres", "BM_UnzipVacuumZip");
  benchmark::Shutdown();
  return 0;
}
