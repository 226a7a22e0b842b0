// The report of a whole record as "Generar un reporte para todas las fichas"
// makes it: the program's definition over a record of 50 activities, each
// with 20 rows in every one of its grids, generated from the form and written
// to PDF. Beside it, Qt's rich-text document printing an HTML document with
// the same texts in the same table layout to QPdfWriter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <memory>

#include "FControlador.h"
#include "GenerarReporte.h"
#include "RutasBanco.h"
#include "TBaseDatos.h"
#include "TComponentePresentadorMVP.h"
#include "TConsultaMotor.h"
#include "TDatosInstalacion.h"
#include "TEntorno.h"
#include "TExportadores.h"
#include "TFuenteDatos.h"
#include "TItemPuntoCompuesto.h"
#include "TMaquetador.h"
#include "TdmFicha.h"
#include "TiemposBenchmark.h"
#include "edfDBFunciones.h"

namespace {

constexpr int Actividades = 50;
constexpr int Filas = 20;

// Texto("Director", 3) gives "Director 3-0": record-level texts use row 0. The same function feeds
// both the database and Html, so both outputs show identical texts.
QString Texto(const char* que, int actividad, int fila = 0) {
  return QStringLiteral("%1 %2-%3").arg(QString::fromUtf8(que)).arg(actividad).arg(fila);
}

// Opens the query only to run its statements; any result is discarded along with the query.
void Ejecutar(TBaseDatos& base, const QString& sql) {
  TConsultaMotor consulta(&base);
  consulta.FijarSQL(sql);
  consulta.Abrir();
}

// Returns the first column of the first row as a 64-bit integer.
qint64 Valor(TBaseDatos& base, const QString& sql) {
  TConsultaMotor consulta(&base);
  consulta.FijarSQL(sql);
  consulta.Abrir();
  return consulta.Valor(0).toLongLong();
}

// The record: every activity with its values and 20 rows in each grid.
void Llenar(TBaseDatos& base) {
  for (int a = 1; a <= Actividades; ++a) {
    // The script ends by selecting LastAutoInc, and that value becomes the id every grid row of
    // this activity refers to.
    const qint64 id = Valor(
        base, QStringLiteral("INSERT INTO Actividades (Actividad, Objetivos, OtraInformacion, FechaInicio, "
                             "idTipoActividad, idCarreras) VALUES ('%1', '%2', '%3', '2005-03-01', 1, 7);"
                             "INSERT INTO ActividadesInvestigacion (idActividades, DirectorApellido, DirectorNombre, "
                             "AgenciaEvaluadora, InstitucionFinanciadora, idTiposInstitucionFinanciadora) "
                             "VALUES (IDENTITY, '%4', '%5', '%6', '%7', 3);"
                             "SELECT TOP 1 LastAutoInc FROM ActividadesInvestigacion;")
                  .arg(Texto("Actividad", a), Texto("Objetivos", a), Texto("Otra", a), Texto("Director", a),
                       Texto("Nombre", a), Texto("Agencia", a), Texto("Institucion", a)));
    // Each row adds 3 grid inserts, 2 products of 2 statements and 5 publications of 2 statements:
    // 17 statements. Twenty rows make 340 statements per activity, sent as one script.
    QStringList sql;
    for (int f = 1; f <= Filas; ++f) {
      sql << QStringLiteral("INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Nombre, Participacion, "
                            "idTiposTitulo) VALUES (%1, '%2', '%3', 'Docente', 4)")
                 .arg(id)
                 .arg(Texto("Apellido", a, f), Texto("Nombre", a, f))
          << QStringLiteral("INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Nombre, Categoria, "
                            "InstitucionPrincipal, PaisInstitucion, idTiposTitulo) VALUES (%1, '%2', '%3', '%4', '%5', "
                            "'Argentina', 4)")
                 .arg(id)
                 .arg(Texto("Otro", a, f), Texto("Nombre", a, f), Texto("Categoria", a, f), Texto("Instituto", a, f))
          << QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto, Institucion, "
                            "FechaInicio, DirectorApellido, DirectorNombre) VALUES (%1, '%2', '%3', '2004-01-01', "
                            "'%4', '%5')")
                 .arg(id)
                 .arg(Texto("Proyecto", a, f), Texto("Institucion", a, f), Texto("Director", a, f),
                      Texto("Nombre", a, f));
      // One protected and one unprotected product per row.
      for (const bool protegido : {true, false})
        sql << QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, %1)").arg(id)
            << QStringLiteral("INSERT INTO Productos (Producto, Protegido, Titular, Descripcion, "
                              "IdPublicacionesProductosFichas) VALUES ('%1', %2, '%3', '%4', IDENTITY)")
                   .arg(Texto("Producto", a, f), protegido ? QStringLiteral("true") : QStringLiteral("false"),
                        Texto("Titular", a, f), Texto("Descripcion", a, f));
      // One publication of each type 1 to 5 per row, each with its own link row.
      for (int tipo = 1; tipo <= 5; ++tipo)
        sql << QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, %1)").arg(id)
            << QStringLiteral("INSERT INTO Publicaciones (idTipoPublicacion, Autores, AnioPublicacion, Publicacion, "
                              "Expuesto, Editorial, IdPublicacionesProductosFichas) VALUES (%1, '%2', '2005', '%3', "
                              "'%4', '%5', IDENTITY)")
                   .arg(tipo)
                   .arg(Texto("Autores", a, f), Texto("Publicacion", a, f), Texto("Revista", a, f),
                        Texto("Editorial", a, f));
    }
    // The statements are joined with ";\n" plus a final ';', so every statement ends with a
    // semicolon.
    Ejecutar(base, sql.join(QStringLiteral(";\n")) + QLatin1Char(';'));
  }
}

// The same texts in the form's table layout: label and value rows, then each
// grid as a bordered table with its header row.
QString Html() {
  // The tag name is used both to open and to close each cell, for header cells as well as data
  // cells.
  const auto fila = [](const QStringList& celdas, const char* etiqueta) {
    QString h = QStringLiteral("<tr>");
    for (const QString& c : celdas) h += QStringLiteral("<%1 align=\"center\">%2</%1>").arg(QLatin1String(etiqueta), c);
    return h + QStringLiteral("</tr>");
  };
  // A grid is its header titles and a function that builds row f of activity a.
  struct TGrilla {
    QStringList titulos;
    std::function<QStringList(int, int)> celdas;
  };
  // Five fixed grids. With the five publication grids added at 501, each activity has ten tables
  // of 20 rows.
  const std::vector<TGrilla> grillas = {
      {{"Apellido", "Nombre", "Participación"}, [](int a, int f) { return QStringList{Texto("Apellido", a, f), Texto("Nombre", a, f), "Docente"}; }},
      {{"Apellido", "Nombre", "Título", "Categoría", "Institución principal", "País"},
       [](int a, int f) {
         return QStringList{Texto("Otro", a, f), Texto("Nombre", a, f), "Doctor", Texto("Categoria", a, f),
                            Texto("Instituto", a, f), "Argentina"};
       }},
      {{"Proyecto", "Institución", "Inicio", "Apellido del director", "Nombre del director"},
       [](int a, int f) {
         return QStringList{Texto("Proyecto", a, f), Texto("Institucion", a, f), "01/01/2004", Texto("Director", a, f),
                            Texto("Nombre", a, f)};
       }},
      {{"Producto", "Titular", "Solicitud", "Otorgamiento"},
       [](int a, int f) { return QStringList{Texto("Producto", a, f), Texto("Titular", a, f), "", ""}; }},
      {{"Producto", "Descripción"}, [](int a, int f) { return QStringList{Texto("Producto", a, f), Texto("Descripcion", a, f)}; }},
  };
  // Times New Roman at 12 points, the same font and size that the report benchmarks pass to
  // Imprimir.
  QString h = QStringLiteral("<html><body style=\"font-family:'Times New Roman';font-size:12pt\">");
  for (int a = 1; a <= Actividades; ++a) {
    h += QStringLiteral("<h1 style=\"page-break-before:%1;font-size:20pt\">Objetivos</h1><table width=\"100%\">")
             .arg(a > 1 ? "always" : "auto");
    // Labels and values are paired by index, so both lists must keep the same length.
    const QStringList etiquetas = {"Denominación de la actividad", "Objetivos", "Fecha de inicio", "Apellido", "Nombre",
                                   "Agencia evaluadora", "Institución financiadora", "Tipo de institución financiadora",
                                   "Otra información relevante"};
    const QStringList valores = {Texto("Actividad", a), Texto("Objetivos", a), "01/03/2005", Texto("Director", a),
                                 Texto("Nombre", a), Texto("Agencia", a), Texto("Institucion", a), "Universidad",
                                 Texto("Otra", a)};
    for (int i = 0; i < etiquetas.size(); ++i)
      h += QStringLiteral("<tr><td width=\"30%\">%1</td><td>%2</td></tr>").arg(etiquetas[i], valores[i]);
    h += QStringLiteral("</table>");
    // The fixed grids are copied for each activity before the publication grids are appended.
    std::vector<TGrilla> todas = grillas;
    for (int tipo = 1; tipo <= 5; ++tipo)
      todas.push_back({{"Autores", "Año", "Título", "Revista"}, [](int a, int f) {
                         return QStringList{Texto("Autores", a, f), "2005", Texto("Publicacion", a, f), Texto("Revista", a, f)};
                       }});
    for (const TGrilla& g : todas) {
      h += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\">") + fila(g.titulos, "th");
      for (int f = 1; f <= Filas; ++f) h += fila(g.celdas(a, f), "td");
      h += QStringLiteral("</table>");
    }
  }
  return h + QStringLiteral("</body></html>");
}

// The construction order matters: the application path, the controller, the installation data and
// the definition file come first. The database is connected and filled before its queries open,
// and the presenter opens the definition last.
struct TFicha {
  QTemporaryDir carpeta;
  std::unique_ptr<TControlador> controlador;
  std::unique_ptr<TdmFicha> modulo;
  std::shared_ptr<TComponentePresentadorMVP> presentador;

  TFicha() {
    Entorno::FijarRutaAplicacion(carpeta.path());
    controlador = std::make_unique<TControlador>();
    DatosInstalacion::Preparar(carpeta.path());
    // The definition as installed: the source's text in Windows-1252.
    QFile fuente(QString::fromUtf8(RaizFuentesBanco()) + QStringLiteral("/data/Vedav.edf")), destino(carpeta.filePath(QStringLiteral("Vedav.edf")));
    // The definition is copied only if both files open. Its UTF-8 text is written back as Latin-1
    // bytes.
    if (fuente.open(QIODevice::ReadOnly) && destino.open(QIODevice::WriteOnly))
      destino.write(QString::fromUtf8(fuente.readAll()).toLatin1());
    destino.close();
    modulo = std::make_unique<TdmFicha>();
    modulo->ConectarFichaSistema();
    // The record is filled before AbrirConsultas, so the opened queries see all the rows.
    Llenar(modulo->ndbFicha());
    modulo->AbrirConsultas();
    presentador = TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), nullptr);
    presentador->ObtenerModulosDatos() = {modulo.get()};
    presentador->AbrirDefinicion(carpeta.filePath(QStringLiteral("Vedav.edf")));
    presentador->PrepararTablas();
    presentador->AbrirTablas();
    presentador->CargarPunto(-1, -1);
  }
  // Teardown runs in reverse: the presenter releases and closes its tables and is dropped before
  // the module disconnects the database.
  ~TFicha() {
    presentador->Liberar();
    presentador->CerrarTablas();
    presentador.reset();
    modulo->Desconectar();
  }
};

void BM_Reporte_Formulario_PDF(benchmark::State& state) {
  TFicha ficha;
  // The activity data set is looked up once and passed to Imprimir as the source the report is
  // generated for.
  const TFuenteDatos* actividades =
      BuscarFuenteDatos(ficha.presentador->ObtenerConjuntosDatos(), QStringLiteral("ndsActividadesInvestigacion"));
  std::size_t paginas = 0;
  const QString pdf = ficha.carpeta.filePath(QStringLiteral("r.pdf"));
  for (auto _ : state) {
    // Each iteration generates the report from the form again. The callback lays it out, writes
    // the PDF and keeps the page count of the last run.
    Imprimir(ficha.presentador, true, QStringLiteral("Times New Roman"), true, 12, actividades, [&](TReporte& r) {
      const TDocumentoReporte d = TMaquetador(r).Preparar();
      ExportarPdf(d, pdf);
      paginas = d.Paginas.size();
    });
  }
  state.counters["paginas"] = double(paginas);
}
BENCHMARK(BM_Reporte_Formulario_PDF)->Unit(benchmark::kMillisecond);

// The layout alone: the report generated from the form and laid out into
// pages (growth, shifting, page breaks), without writing the PDF.
void BM_Reporte_Formulario_Maquetar(benchmark::State& state) {
  TFicha ficha;
  const TFuenteDatos* actividades =
      BuscarFuenteDatos(ficha.presentador->ObtenerConjuntosDatos(), QStringLiteral("ndsActividadesInvestigacion"));
  std::size_t paginas = 0;
  for (auto _ : state) {
    Imprimir(ficha.presentador, true, QStringLiteral("Times New Roman"), true, 12, actividades,
             [&](TReporte& r) { paginas = TMaquetador(r).Preparar().Paginas.size(); });
  }
  state.counters["paginas"] = double(paginas);
}
BENCHMARK(BM_Reporte_Formulario_Maquetar)->Unit(benchmark::kMillisecond);

void BM_QTextDocument_Formulario_PDF(benchmark::State& state) {
  QTemporaryDir carpeta;
  for (auto _ : state) {
    QTextDocument documento;
    documento.setHtml(Html());
    QPdfWriter escritor(carpeta.filePath(QStringLiteral("q.pdf")));
    escritor.setPageSize(QPageSize(QPageSize::A4));
    // Landscape pages, unlike the portrait layout of the plain report benchmark.
    escritor.setPageOrientation(QPageLayout::Landscape);
    escritor.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    documento.print(&escritor);
  }
}
BENCHMARK(BM_QTextDocument_Formulario_PDF)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  TTiemposBenchmark tiempos;
  benchmark::RunSpecifiedBenchmarks(&tiempos);
  // Two ratios, each printed only when both of its benchmarks ran; a missing name reads as 0.
  const double nuestro = tiempos.tiempos["BM_Reporte_Formulario_PDF"];
  const double maquetar = tiempos.tiempos["BM_Reporte_Formulario_Maquetar"];
  const double qt = tiempos.tiempos["BM_QTextDocument_Formulario_PDF"];
  if (nuestro > 0 && qt > 0) std::printf("Reporte del formulario / QTextDocument: %.2f\n", nuestro / qt);
  if (maquetar > 0 && qt > 0) std::printf("Maquetación del formulario / QTextDocument: %.2f\n", maquetar / qt);
  benchmark::Shutdown();
  return 0;
}
