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
#include "FichaBanco.h"
#include "TDescompresorZip.h"
#include "TiemposBenchmark.h"

namespace {

const char* const kTablas[] = {"Actividades", "ActividadesInvestigacion", "Investigadores", "VinculacionOtrosProyectos",
                               "PublicacionesProductosFichas", "Productos", "Publicaciones"};

struct TEntornoConsolidar {
  banco::TAplicacionBanco aplicacion;
  QString definicion = aplicacion.Definicion();
  QString fichas = aplicacion.carpeta.path() + QStringLiteral("/fichas");
  int cantidad = 0;

  explicit TEntornoConsolidar(int n) : cantidad(n) {
    aplicacion.modulo->Desconectar();
    QDir().mkpath(fichas);
    const QByteArray blanca = [&] {
      QFile f(TBaseDatos::ArchivoDe(Entorno::RutaAplicacion() + QStringLiteral("Vedav del Sistema")));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QRandomGenerator azar(2006);
    const QString trabajo = aplicacion.carpeta.path() + QStringLiteral("/trabajo.nx1");
    for (int i = 0; i < n; ++i) {
      QFile copia(trabajo);
      copia.open(QIODevice::WriteOnly | QIODevice::Truncate);
      copia.write(blanca);
      copia.close();
      Llenar(trabajo, i, azar);
      Comprimir(trabajo, fichas + QStringLiteral("/%1/ficha%2.qlv06").arg(i / 500).arg(i, 5, 10, QLatin1Char('0')));
    }
    QFile::remove(trabajo);
  }

  static void Llenar(const QString& archivo, int ficha, QRandomGenerator& azar) {
    sqlite3* base = nullptr;
    sqlite3_open(QFile::encodeName(archivo).constData(), &base);
    QString guion = QStringLiteral("BEGIN;");
    const auto texto = [&](const char* prefijo) {
      return QStringLiteral("'%1 %2'").arg(QString::fromUtf8(prefijo)).arg(azar.bounded(100000));
    };
    const auto fecha = [&] {
      return QStringLiteral("'%1-%2-%3'").arg(2015 + azar.bounded(10)).arg(1 + azar.bounded(12), 2, 10, QLatin1Char('0'))
          .arg(1 + azar.bounded(28), 2, 10, QLatin1Char('0'));
    };
    for (int a = 1; a <= 5; ++a) {
      const int id = ficha * 10 + a;
      guion += QStringLiteral("INSERT INTO Actividades (idActividades, idCarreras, idTipoActividad, Actividad, Objetivos, "
                              "FechaInicio, FechaFinalizacion) VALUES (%1, 7, 1, %2, %3, %4, %5);")
                   .arg(id)
                   .arg(texto("Actividad de investigación"), a % 3 ? texto("Objetivos") : QStringLiteral("NULL"), fecha(),
                        fecha());
      guion += QStringLiteral("INSERT INTO ActividadesInvestigacion (idActividadesInvestigacion, idActividades, "
                              "DirectorApellido, DirectorNombre, AgenciaEvaluadora, InstitucionFinanciadora, "
                              "MontoFinanciado, idTiposInstitucionFinanciadora) VALUES (%1, %1, %2, %3, %4, %5, %6, %7);")
                   .arg(id)
                   .arg(texto("Apellido"), texto("Nombre"), texto("Agencia"), texto("Institución"))
                   .arg(azar.bounded(100000000))
                   .arg(1 + azar.bounded(4));
      for (int r = 0; r < 10; ++r) {
        guion += QStringLiteral("INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Nombre, Participacion, "
                                "Categoria, idTiposTitulo) VALUES (%1, %2, %3, %4, 'I', 2);")
                     .arg(id)
                     .arg(texto("Apellido"), texto("Nombre"), r % 2 ? QStringLiteral("'Docente'") : QStringLiteral("NULL"));
        guion += QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto, "
                                "FechaInicio, Institucion) VALUES (%1, %2, %3, %4);")
                     .arg(id)
                     .arg(texto("Proyecto"), fecha(), texto("Institución"));
        guion += QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, %1);"
                                "INSERT INTO Productos (IdPublicacionesProductosFichas, Producto, Protegido, "
                                "FechaSolicitud, Titular) VALUES (last_insert_rowid(), %2, %3, %4, %5);")
                     .arg(id)
                     .arg(texto("Producto"))
                     .arg(r % 2)
                     .arg(fecha(), texto("Titular"));
        guion += QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, %1);"
                                "INSERT INTO Publicaciones (IdPublicacionesProductosFichas, idTipoPublicacion, Autores, "
                                "AnioPublicacion, Publicacion, Expuesto) VALUES (last_insert_rowid(), %2, %3, '%4', %5, %6);")
                     .arg(id)
                     .arg(1 + r % 5)
                     .arg(texto("Autores"))
                     .arg(2015 + azar.bounded(10))
                     .arg(texto("Título"), texto("Revista"));
      }
    }
    guion += QStringLiteral("COMMIT;");
    sqlite3_exec(base, guion.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(base);
  }

  static void Comprimir(const QString& base, const QString& archivo) {
    QDir().mkpath(QFileInfo(archivo).absolutePath());
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_source_t* fuente = zip_source_file(zip, QFile::encodeName(base).constData(), 0, -1);
    const zip_int64_t i = zip_file_add(zip, "datos.nx1", fuente, 0);
    zip_set_file_compression(zip, zip_uint64_t(i), ZIP_CM_DEFLATE, 9);
    zip_close(zip);
  }

  TOpcionesConsolidacion Opciones(const QString& destino, bool requeridos) const {
    TOpcionesConsolidacion o;
    o.entradas = {fichas};
    o.destino = aplicacion.carpeta.path() + u'/' + destino;
    o.definicion = definicion;
    o.aplicacion = Entorno::RutaAplicacion();
    o.requeridos = requeridos;
    return o;
  }
};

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
