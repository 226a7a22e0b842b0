// Making a record file: generating the record in use into a record file and
// then compacting and optimising that file, as "Generar ficha" and
// "Optimizar ficha" do, beside the same work done with the bare tools: zip -9
// of the same table files and SQLite's VACUUM of the same database. The
// record holds 5,000 rows spread over its tables. Everything lives in
// /dev/shm when it exists (or in VEDAV_BENCH_DIR).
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

// An application folder with a system record of 5,000 rows, the record
// module connected to it.
struct TEntornoFicha : banco::TAplicacionBanco {
  TEntornoFicha() { banco::LlenarActividades(modulo->ndbFicha(), Actividades, 6, 2, false); }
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
    QProcess zip;
    zip.setWorkingDirectory(carpeta);
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-9"), QStringLiteral("-q"), destino} + tablas);
    if (!zip.waitForFinished(-1) || zip.exitCode() != 0) {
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
  const double programa = reporte.tiempos["BM_GenerarYOptimizar"], pares = reporte.tiempos["BM_ZipYVacuum"];
  if (programa > 0 && pares > 0) std::printf("Programa / zip -9 + VACUUM: %.2f\n", programa / pares);
  benchmark::Shutdown();
  return 0;
}
