// The required-information report of a record ("vedav-ficha requeridos" run
// in the process) for 500 and 2,000 activities, beside reading every row of
// the record's tables with bare SQLite: the report reads the same rows once
// and should grow linearly with the activities.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <string>

#include "FichaBanco.h"
#include "HerramientaFicha.h"
#include "TiemposBenchmark.h"

namespace {

struct TEntornoRequeridos : banco::TAplicacionBanco {
  QString definicion = Definicion();
  QString archivo = modulo->ndbFicha().Archivo();
  int actividades = 0;

  // The record holds `cantidad` activities with two researchers and two links
  // each; it is left disconnected, as the tool opens it on its own.
  void Preparar(int cantidad) {
    if (cantidad == actividades) return;
    if (!modulo->ndbFicha().Abierta()) modulo->ConectarFichaSistema();
    modulo->ndbFicha().EjecutarGuion(QStringLiteral(
        "DELETE FROM Investigadores; DELETE FROM VinculacionOtrosProyectos; DELETE FROM ActividadesInvestigacion; "
        "DELETE FROM Actividades;"));
    banco::LlenarActividades(modulo->ndbFicha(), cantidad, 2, 2, true);
    modulo->Desconectar();
    actividades = cantidad;
  }
};

TEntornoRequeridos* entorno = nullptr;

void BM_Requeridos(benchmark::State& estado) {
  entorno->Preparar(int(estado.range(0)));
  const QStringList orden{QStringLiteral("--aplicacion"), entorno->Aplicacion(), QStringLiteral("requeridos"),
                          QStringLiteral("--definicion"), entorno->definicion, QStringLiteral("--sistema")};
  qsizetype lineas = 0;
  for (auto _ : estado) {
    QString salida, errores;
    QTextStream s(&salida), e(&errores);
    const int codigo = EjecutarHerramientaFicha(orden, s, e);
    if (codigo != 3) {
      const std::string motivo = QStringLiteral("código %1: %2").arg(codigo).arg(errores + salida.left(200)).toStdString();
      estado.SkipWithError(motivo.c_str());
      return;
    }
    lineas = salida.count(u'\n');
  }
  estado.counters["lineas"] = double(lineas);
}
BENCHMARK(BM_Requeridos)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every row and column of the record's tables, read with bare SQLite.
void BM_LecturaSQLite(benchmark::State& estado) {
  entorno->Preparar(int(estado.range(0)));
  const auto conexion = banco::Conexion(entorno->archivo);
  const char* tablas[] = {"Actividades", "ActividadesInvestigacion", "Investigadores", "VinculacionOtrosProyectos",
                          "PublicacionesProductosFichas", "Productos", "Publicaciones"};
  for (auto _ : estado) {
    qint64 valores = 0;
    for (const char* tabla : tablas) {
      sqlite3_stmt* consulta = nullptr;
      const QByteArray sql = QByteArray("SELECT * FROM ") + tabla;
      sqlite3_prepare_v2(conexion.get(), sql.constData(), -1, &consulta, nullptr);
      while (sqlite3_step(consulta) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(consulta); ++c)
          valores += sqlite3_column_bytes(consulta, c) + (sqlite3_column_text(consulta, c) ? 1 : 0);
      sqlite3_finalize(consulta);
    }
    benchmark::DoNotOptimize(valores);
  }
}
BENCHMARK(BM_LecturaSQLite)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  auto propio = std::make_unique<TEntornoRequeridos>();
  entorno = propio.get();
  TTiemposBenchmark reporte;
  benchmark::RunSpecifiedBenchmarks(&reporte);
  entorno = nullptr;
  propio.reset();
  auto t = [&](const char* nombre) { return reporte.tiempos[nombre]; };
  if (t("BM_Requeridos/2000") > 0 && t("BM_LecturaSQLite/2000") > 0)
    std::printf("Requeridos / lectura SQLite, 2000 actividades: %.2f\n",
                t("BM_Requeridos/2000") / t("BM_LecturaSQLite/2000"));
  if (t("BM_Requeridos/2000") > 0 && t("BM_Requeridos/500") > 0)
    std::printf("Requeridos 2000 / 500 actividades (lineal: 4): %.2f\n",
                t("BM_Requeridos/2000") / t("BM_Requeridos/500"));
  benchmark::Shutdown();
  return 0;
}
