// Building the whole form through the administrator, beside Qt's own runtime
// form builder (QUiLoader) building and painting a form of the same widget
// classes and count:
//   - (b) a generated definition of 1,000 bound components of the kinds a
//     form uses, over the record of (a), and QUiLoader on the same widgets;
//   - (a) the program's "Vedav.edf" over a record of 50 activities with rows
//     in every grid, and QUiLoader on the same widgets;
//   - moving to the next activity in (a), every control refreshed and painted.
// Each build runs from ActivarEdificador(0) to the form laid out and painted
// once (offscreen). The resident memory after (b) is reported as a counter.
// Each build and its peer run seven times, in random order with the others,
// so that a slower spell of the machine falls on both; ratios are of medians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QUiLoader>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <vector>
#include <unistd.h>

#include "FControlador.h"
#include "RutasBanco.h"
#include "TBaseDatos.h"
#include "TConsultaMotor.h"
#include "TDatosInstalacion.h"
#include "TEntorno.h"
#include "TFuenteDatos.h"
#include "TGrillaDatos.h"
#include "TLineasEDF.h"
#include "TdmFicha.h"
#include "TedfAdministrador.h"
#include "TiemposBenchmark.h"

namespace {

constexpr int Actividades = 50;
constexpr int Componentes = 1000;
const QSize Tamano(1000, 700);

void Ejecutar(TBaseDatos& base, const QString& sql, const QVariantMap& valores = {}) {
  TConsultaMotor consulta(&base);
  consulta.FijarSQL(sql);
  for (auto v = valores.begin(); v != valores.end(); ++v) consulta.FijarParametro(v.key(), v.value());
  consulta.Abrir();
}

QString Guiones() { return QString::fromUtf8(RaizFuentesBanco()) + QStringLiteral("/data/sql"); }

// The application folder, the record module and the two definitions.
struct TBanco {
  QTemporaryDir carpeta;
  std::unique_ptr<TControlador> controlador;
  std::unique_ptr<TdmFicha> modulo;
  QString vedav, generada;
  int actividades = 0;

  TBanco() {
    Entorno::FijarRutaAplicacion(carpeta.path() + QLatin1Char('/'));
    DatosInstalacion::Preparar(carpeta.path(), Guiones());
    controlador = std::make_unique<TControlador>();
    modulo = std::make_unique<TdmFicha>();
    modulo->ConectarFichaSistema();
    modulo->AbrirConsultas();
    QFile fuente(QString::fromUtf8(RaizFuentesBanco()) + QStringLiteral("/data/Vedav.edf"));
    fuente.open(QIODevice::ReadOnly);
    vedav = Escribir(QStringLiteral("Vedav.edf"), LineasEDF::Dividir(QString::fromUtf8(fuente.readAll())));
    generada = Escribir(QStringLiteral("Generada.edf"), Generar());
    Llenar();
  }
  ~TBanco() {
    modulo->CerrarConsultas();
    modulo->Desconectar();
  }

  QString Escribir(const QString& nombre, const QStringList& lineas) const {
    QFile archivo(QDir(carpeta.path()).filePath(nombre));
    archivo.open(QIODevice::WriteOnly);
    archivo.write(LineasEDF::Unir(lineas));
    return archivo.fileName();
  }

  // Ten points of 100 components: text boxes, memos, check boxes, option
  // lists and drop-down lists, all bound to the activity.
  static QStringList Generar() {
    QStringList l{QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
                  QStringLiteral("<Vedav Nombre=\"G\" Resumen=\"G\" Titulo=\"Generada\" Detalle=\"G\">")};
    const QString t = QStringLiteral("Tabla=\"ndsActividadesInvestigacion\"");
    for (int p = 0; p < Componentes / 100; ++p) {
      l << QStringLiteral("<Punto Nombre=\"%1\" Resumen=\"P\" Titulo=\"Punto %1\" Detalle=\"P\" Visible=\"1\">")
               .arg(p + 1);
      for (int i = 0; i < 100; ++i) {
        const int n = p * 100 + i;
        QString item;
        switch (i % 5) {
          case 0: item = QStringLiteral("Tipo=\"1\" Alto=\"21\" %1 Campo=\"DirectorApellido\"").arg(t); break;
          case 1: item = QStringLiteral("Tipo=\"1\" Alto=\"60\" %1 Campo=\"Objetivos\"").arg(t); break;
          case 2: item = QStringLiteral("Tipo=\"3\" Alto=\"17\" %1 Campo=\"idTiposInstitucionFinanciadora\" "
                                        "Descripcion=\"Casilla\"").arg(t); break;
          case 3:
            item = QStringLiteral("Tipo=\"4\" Alto=\"40\" %1 Campo=\"idTiposInstitucionFinanciadora\" "
                                  "Items=\"Pública&#13;&#10;Privada&#13;&#10;Ninguna\" "
                                  "Valores=\"1&#13;&#10;2&#13;&#10;3\" Columnas=\"3\"").arg(t);
            break;
          default:
            item = QStringLiteral("Tipo=\"2\" Alto=\"21\" %1 Campo=\"AgenciaEvaluadora\" "
                                  "Items=\"Una&#13;&#10;Otra\"").arg(t);
        }
        l << QStringLiteral("<Item Nombre=\"c%1\" Ancho=\"300\" Margen=\"10\" Alineacion=\"%2\" Visible=\"1\" %3>")
                 .arg(n)
                 .arg(i % 2)
                 .arg(item)
          << QStringLiteral("</Item>");
      }
      l << QStringLiteral("</Punto>");
    }
    l << QStringLiteral("</Vedav>");
    return l;
  }

  // Fills the record up to 50 activities, each with rows in every grid.
  void Llenar() {
    if (actividades >= Actividades) return;
    modulo->CerrarConsultas();
    TBaseDatos& base = modulo->ndbFicha();
    for (; actividades < Actividades; ++actividades) {
      const QVariantMap v{{QStringLiteral("a"), QStringLiteral("Actividad %1").arg(actividades + 1)}};
      Ejecutar(base,
               QStringLiteral("INSERT INTO Actividades (Actividad, Objetivos, idTipoActividad, idCarreras) "
                              "VALUES (:a, 'Objetivos', 1, 7);"
                              "INSERT INTO ActividadesInvestigacion (idActividades, DirectorApellido, "
                              "DirectorNombre, idTiposInstitucionFinanciadora) VALUES (IDENTITY, 'Pérez', 'Ana', 1);"
                              "INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Participacion, "
                              "idTiposTitulo) VALUES (IDENTITY, 'Gómez', 'Docente', 4);"
                              "INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, idTiposTitulo) "
                              "SELECT idActividadesInvestigacion, 'Ruiz', 4 FROM Investigadores "
                              "WHERE idInvestigadores = (SELECT MAX(idInvestigadores) FROM Investigadores);"
                              "INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto) "
                              "SELECT idActividadesInvestigacion, 'Proyecto' FROM Investigadores "
                              "WHERE idInvestigadores = (SELECT MAX(idInvestigadores) FROM Investigadores);"),
               v);
      for (int tipo = 1; tipo <= 5; ++tipo)
        Ejecutar(base,
                 QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) "
                                "SELECT 2, MAX(idActividadesInvestigacion) FROM ActividadesInvestigacion;"
                                "INSERT INTO Publicaciones (idTipoPublicacion, Publicacion, Autores, "
                                "IdPublicacionesProductosFichas) VALUES (:tipo, 'Título', 'Autores', IDENTITY);"),
                 {{QStringLiteral("tipo"), tipo}});
      for (int protegido = 0; protegido < 2; ++protegido)
        Ejecutar(base,
                 QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) "
                                "SELECT 2, MAX(idActividadesInvestigacion) FROM ActividadesInvestigacion;"
                                "INSERT INTO Productos (Producto, Protegido, IdPublicacionesProductosFichas) "
                                "VALUES ('Producto', :p, IDENTITY);"),
                 {{QStringLiteral("p"), protegido == 1}});
    }
    modulo->AbrirConsultas();
  }
};

TBanco& Banco() {
  static TBanco banco;
  return banco;
}

// A host window of the form's size, shown offscreen and painted once: its
// first paint is the host's, not part of either build.
std::unique_ptr<QWidget> Anfitrion() {
  auto anfitrion = std::make_unique<QWidget>();
  anfitrion->resize(Tamano);
  anfitrion->show();
  QCoreApplication::processEvents();
  return anfitrion;
}

// One build of our form: the administrator prepared outside the timing, then
// ActivarEdificador(0) and one paint of the window.
void Construir(benchmark::State& estado, const QString& archivo) {
  for (auto _ : estado) {
    estado.PauseTiming();
    auto anfitrion = Anfitrion();
    auto* administrador = new TedfAdministrador(anfitrion.get());
    administrador->FijarPariente(anfitrion.get());
    administrador->AgregarEdificador().FijarArchivo(archivo);
    administrador->ObtenerModulosDatos() = {Banco().modulo.get()};
    administrador->Inicializar();
    QCoreApplication::processEvents();  // what the setup left pending is the setup's
    estado.ResumeTiming();
    administrador->ActivarEdificador(0);
    benchmark::DoNotOptimize(anfitrion->grab());
    estado.PauseTiming();
    administrador->Edificador(0)->Activar(false);
    anfitrion.reset();
    estado.ResumeTiming();
  }
}

// The widgets of the whole form, as the nearest classes QUiLoader knows, with
// their geometry on the form: a .ui document of the same form. A grid makes its
// table only when reached, so every table is made first: the peer builds every
// widget a user can reach, not just those a build makes before it is shown.
QByteArray DocumentoUi(const QString& archivo) {
  auto anfitrion = Anfitrion();
  TedfAdministrador::ConstruirFormulario(anfitrion.get(), archivo, {Banco().modulo.get()});
  for (TGrillaDatos* grilla : anfitrion->findChildren<TGrillaDatos*>()) grilla->Conectar();
  QUiLoader cargador;
  const QStringList conocidas = cargador.availableWidgets();
  QWidget* lienzo = anfitrion->findChild<QWidget*>(QStringLiteral("pnlCompuesto"));
  QWidget* raiz = lienzo ? lienzo : anfitrion.get();
  QByteArray ui = "<ui version=\"4.0\"><class>F</class><widget class=\"QWidget\" name=\"raiz\">";
  int n = 0;
  for (QWidget* w : raiz->findChildren<QWidget*>()) {
    const QMetaObject* clase = w->metaObject();
    while (clase && !conocidas.contains(QString::fromLatin1(clase->className()))) clase = clase->superClass();
    if (!clase) continue;
    const QRect r(w->mapTo(raiz, QPoint(0, 0)), w->size());
    ui += QStringLiteral("<widget class=\"%1\" name=\"w%2\"><property name=\"geometry\"><rect><x>%3</x><y>%4</y>"
                         "<width>%5</width><height>%6</height></rect></property></widget>")
              .arg(QString::fromLatin1(clase->className()))
              .arg(++n)
              .arg(r.x())
              .arg(r.y())
              .arg(r.width())
              .arg(r.height())
              .toUtf8();
  }
  ui += "</widget></ui>";
  std::printf("%s: %d widgets\n", qPrintable(QFileInfo(archivo).fileName()), n);
  return ui;
}

// QUiLoader building the same widgets inside a scroll box of the form's size,
// and one paint of the window.
void ConstruirUi(benchmark::State& estado, const QByteArray& ui) {
  QUiLoader cargador;
  for (auto _ : estado) {
    estado.PauseTiming();
    auto anfitrion = Anfitrion();
    auto* caja = new QScrollArea(anfitrion.get());
    caja->resize(Tamano);
    caja->show();
    QCoreApplication::processEvents();
    QBuffer buffer;
    buffer.setData(ui);
    buffer.open(QIODevice::ReadOnly);
    estado.ResumeTiming();
    QWidget* form = cargador.load(&buffer);
    caja->setWidget(form);
    benchmark::DoNotOptimize(anfitrion->grab());
    estado.PauseTiming();
    anfitrion.reset();
    estado.ResumeTiming();
  }
}

long MemoriaResidenteMB() {
  long paginas = 0, residentes = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
    std::fclose(f);
  }
  return residentes * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

void BM_Formulario_Generado(benchmark::State& estado) {
  Construir(estado, Banco().generada);
  auto anfitrion = Anfitrion();
  TedfAdministrador::ConstruirFormulario(anfitrion.get(), Banco().generada, {Banco().modulo.get()});
  estado.counters["RSS_MB"] = double(MemoriaResidenteMB());
}
BENCHMARK(BM_Formulario_Generado)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_QUiLoader_Generado(benchmark::State& estado) {
  static const QByteArray ui = DocumentoUi(Banco().generada);
  ConstruirUi(estado, ui);
}
BENCHMARK(BM_QUiLoader_Generado)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_Formulario_Vedav(benchmark::State& estado) {
  Construir(estado, Banco().vedav);
}
BENCHMARK(BM_Formulario_Vedav)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_QUiLoader_Vedav(benchmark::State& estado) {
  static const QByteArray ui = DocumentoUi(Banco().vedav);
  ConstruirUi(estado, ui);
}
BENCHMARK(BM_QUiLoader_Vedav)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_Formulario_SiguienteActividad(benchmark::State& estado) {
  auto anfitrion = Anfitrion();
  TedfAdministrador::ConstruirFormulario(anfitrion.get(), Banco().vedav, {Banco().modulo.get()});
  auto* fuente = qobject_cast<TFuenteDatos*>(Banco().modulo->BuscarComponente(QStringLiteral("ndsActividadesInvestigacion")));
  TConjuntoDatos* actividades = fuente->ConjuntoDatos();
  for (auto _ : estado) {
    actividades->Siguiente();
    if (actividades->EnFin()) actividades->Primero();
    benchmark::DoNotOptimize(anfitrion->grab());
  }
}
BENCHMARK(BM_Formulario_SiguienteActividad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacion(argc, argv);
  std::vector<char*> argumentos(argv, argv + argc);
  char intercalar[] = "--benchmark_enable_random_interleaving=true";
  argumentos.insert(argumentos.begin() + 1, intercalar);
  int cantidad = int(argumentos.size());
  benchmark::Initialize(&cantidad, argumentos.data());
  TTiemposBenchmark tiempos;
  benchmark::RunSpecifiedBenchmarks(&tiempos);
  auto t = [&](const char* nombre) { return tiempos.tiempos[nombre]; };
  if (t("BM_QUiLoader_Generado") > 0)
    std::printf("Generada / QUiLoader: %.2f\n", t("BM_Formulario_Generado") / t("BM_QUiLoader_Generado"));
  if (t("BM_QUiLoader_Vedav") > 0)
    std::printf("Vedav / QUiLoader: %.2f\n", t("BM_Formulario_Vedav") / t("BM_QUiLoader_Vedav"));
  if (t("BM_Formulario_Vedav") > 0)
    std::printf("Siguiente actividad / Vedav: %.3f\n", t("BM_Formulario_SiguienteActividad") / t("BM_Formulario_Vedav"));
  benchmark::Shutdown();
  return 0;
}
