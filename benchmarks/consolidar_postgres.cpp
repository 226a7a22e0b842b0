// Consolidating many record files into a PostgreSQL server of the
// benchmark's own (a cluster in a temporary folder, on a Unix socket), beside
// the .sqlite output of the same files in the same run, both with the rows
// only (no missing-information report). Then the same folder again into the
// server: every file is skipped by its SHA-256. VEDAV_BANCO_FICHAS sets how
// many files (1000 by default; 10000 for the published figure) and
// VEDAV_BANCO_CONEXIONES the connections (default: one per core).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>

#include "../tests/support/TServidorPostgres.h"
#include "ConsolidarBanco.h"
#include "TiemposBenchmark.h"

namespace {

TEntornoConsolidar* entorno = nullptr;
TServidorPostgres* servidor = nullptr;

TOpcionesConsolidacion OpcionesServidor() {
  TOpcionesConsolidacion o = entorno->Opciones(QStringLiteral("x.sqlite"), false);
  o.destino = servidor->Conexion();
  o.esquema = QStringLiteral("banco");
  o.conexiones = qEnvironmentVariableIntValue("VEDAV_BANCO_CONEXIONES");
  return o;
}

void Contar(benchmark::State& estado) {
  estado.counters["fichas/s"] = benchmark::Counter(double(entorno->cantidad), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ConsolidarSqlite(benchmark::State& estado) {
  for (auto _ : estado) {
    const auto r = TConsolidacion::Ejecutar(entorno->Opciones(QStringLiteral("banco.sqlite"), false));
    if (r.consolidadas != entorno->cantidad) estado.SkipWithError("no se consolidaron todas las fichas");
  }
  Contar(estado);
}

void BM_ConsolidarPostgres(benchmark::State& estado) {
  for (auto _ : estado) {
    const auto r = TConsolidacion::Ejecutar(OpcionesServidor());
    if (r.consolidadas != entorno->cantidad) estado.SkipWithError("no se cargaron todas las fichas");
  }
  Contar(estado);
}

// The same files again: read, hashed and skipped.
void BM_ConsolidarPostgresOtraVez(benchmark::State& estado) {
  for (auto _ : estado) {
    const auto r = TConsolidacion::Ejecutar(OpcionesServidor());
    if (r.yaCargadas != entorno->cantidad) estado.SkipWithError("se cargaron fichas ya cargadas");
  }
  Contar(estado);
}

BENCHMARK(BM_ConsolidarSqlite)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ConsolidarPostgres)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ConsolidarPostgresOtraVez)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  const int pedidas = qEnvironmentVariableIntValue("VEDAV_BANCO_FICHAS");
  const int cantidad = pedidas > 0 ? pedidas : 1000;
  TServidorPostgres propioServidor;
  if (!propioServidor.Listo()) {
    std::fprintf(stderr, "%s\n", propioServidor.Error().toLocal8Bit().constData());
    return 1;
  }
  servidor = &propioServidor;
  auto propio = std::make_unique<TEntornoConsolidar>(cantidad);
  entorno = propio.get();
  TTiemposBenchmark reporte;
  benchmark::RunSpecifiedBenchmarks(&reporte);
  entorno = nullptr;
  propio.reset();
  auto t = [&](const char* nombre) { return reporte.tiempos[nombre]; };
  std::printf("Fichas: %d\n", cantidad);
  if (t("BM_ConsolidarSqlite") > 0 && t("BM_ConsolidarPostgres") > 0) {
    std::printf("fichas/s: PostgreSQL %.1f, .sqlite %.1f\n", cantidad / t("BM_ConsolidarPostgres"),
                cantidad / t("BM_ConsolidarSqlite"));
    std::printf("PostgreSQL / .sqlite: %.2f\n", t("BM_ConsolidarPostgres") / t("BM_ConsolidarSqlite"));
  }
  benchmark::Shutdown();
  return 0;
}
