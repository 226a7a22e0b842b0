// The report engine on a record of 50 activities, each with a block of
// labelled values and two grids of 20 rows of three columns, laid out and
// written to PDF; beside it, Qt's rich-text document printing an HTML
// document with the same texts in the same table layout to QPdfWriter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <map>

#include "IDatosReporte.h"
#include "TExportadores.h"
#include "TMaquetador.h"
#include "TiemposBenchmark.h"

namespace {

// Fifty activities: the master band repeats once for each row of the activity cursor.
constexpr int Actividades = 50;
constexpr int FilasGrilla = 20;
// Six labelled values, one per 24-point row, so the value block of each activity starts 144 points
// tall.
const QStringList Etiquetas{"Nombre de la actividad:", "Director:", "Fecha de inicio:", "Fecha de fin:",
                            "Financiamiento:", "Monto:"};
const QStringList Columnas{"Investigador", "Función", "Horas"};

// Valor(3, 2) gives "Valor 2 de la actividad 3". Both the report, through TFilas, and Html use
// this, so the two PDFs print identical strings.
QString Valor(int actividad, int campo) { return QStringLiteral("Valor %1 de la actividad %2").arg(campo).arg(actividad); }
QString Celda(int grilla, int fila, int columna) {
  return QStringLiteral("G%1 fila %2 columna %3").arg(grilla).arg(fila).arg(columna);
}

// Rows computed on demand: the activity cursor, and a grid's rows.
class TFilas : public IDatosReporte {
 public:
  // Field names are column numbers as text: Valor parses field "2" with toInt and calls
  // valor_(fila_, 2). Fin turns true after filas rows.
  TFilas(QString nombre, int filas, std::function<QString(int fila, int campo)> valor)
      : nombre_(std::move(nombre)), filas_(filas), valor_(std::move(valor)) {}
  QString Nombre() const override { return nombre_; }
  void Primero() override { fila_ = 0; }
  void Siguiente() override { ++fila_; }
  bool Fin() const override { return fila_ >= filas_; }
  // Every field is reported as present and as text, so any Campo set on a memo resolves.
  bool TieneCampo(const QString&) const override { return true; }
  TTipoCampoReporte TipoCampo(const QString&) const override { return TTipoCampoReporte::Texto; }
  QVariant Valor(const QString& campo) const override { return valor_(fila_, campo.toInt()); }
  int fila_ = 0;

 private:
  QString nombre_;
  int filas_;
  std::function<QString(int, int)> valor_;
};

struct TModelo {
  // The cursor row is 0-based. Adding 1 matches the 1-based activity and row numbers that Html
  // loops over.
  TFilas actividades{QStringLiteral("A"), Actividades, [](int f, int c) { return Valor(f + 1, c); }};
  TFilas grilla1{QStringLiteral("G1"), FilasGrilla, [](int f, int c) { return Celda(1, f + 1, c); }};
  TFilas grilla2{QStringLiteral("G2"), FilasGrilla, [](int f, int c) { return Celda(2, f + 1, c); }};
  TReporte reporte;

  TModelo() {
    reporte.Papel = QPageSize(QPageSize::A4);
    // The activity cursor is the principal source, so the master band repeats per activity, and
    // each grid band has its own source.
    reporte.Datos = {&actividades, &grilla1, &grilla2};
    reporte.Principal = &actividades;
    const double ancho = reporte.AnchoUtil();
    // Every memo gets the same font, wraps its lines and grows with its real text height, so long
    // values push later content down.
    const auto memo = [](TBanda& b, double x, double y, double w, double h) -> TMemo& {
      TMemo& m = b.Agregar<TMemo>();
      m.Izquierda = x, m.Arriba = y, m.Ancho = w, m.Alto = h;
      m.Fuente = QFont(QStringLiteral("DejaVu Serif"), 10);
      m.AjusteLinea = true;
      m.Estiramiento = TEstiramiento::AlturaReal;
      return m;
    };
    TBanda& maestro = reporte.AgregarBanda(TTipoBanda::Maestro);
    maestro.Estirar = maestro.PermitirPartir = true;
    for (int i = 0; i < Etiquetas.size(); ++i) {
      memo(maestro, 0, i * 24, 180, 24).Texto = Etiquetas[i];
      // The value column takes the usable width left after the 180-point label column, and reads
      // field i of the activity cursor.
      TMemo& v = memo(maestro, 180, i * 24, ancho - 180, 24);
      v.Datos = &actividades;
      v.Campo = QString::number(i);
    }
    double arriba = 1;
    for (TFilas* g : {&grilla1, &grilla2}) {
      TBanda& cabecera = reporte.AgregarBanda(TTipoBanda::Maestro);
      cabecera.Arriba = arriba++;
      cabecera.Alto = 24;
      TBanda& detalle = reporte.AgregarBanda(TTipoBanda::Detalle);
      detalle.Arriba = arriba++;
      detalle.Alto = 24;
      detalle.Estirar = detalle.PermitirPartir = true;
      detalle.Datos = g;
      for (int c = 0; c < Columnas.size(); ++c) {
        // Three equal columns: column c starts at c * ancho / 3, in both the header band and the
        // detail band.
        TMemo& h = memo(cabecera, c * ancho / 3, 0, ancho / 3, 24);
        h.Texto = Columnas[c];
        h.Marcos = mcTodos;
        TMemo& d = memo(detalle, c * ancho / 3, 0, ancho / 3, 24);
        d.Datos = g;
        // The fields are 1-based, so Celda's column numbers run 1 to 3, as in Html.
        d.Campo = QString::number(c + 1);
        d.Marcos = mcTodos;
        d.Estiramiento = TEstiramiento::AlMasAlto;
      }
    }
  }
};

QString Html() {
  QString h = QStringLiteral("<html><body style=\"font-family:'DejaVu Serif';font-size:10pt\">");
  for (int a = 1; a <= Actividades; ++a) {
    // Each activity after the first starts a new page in the Qt document.
    h += QStringLiteral("<table width=\"100%\" style=\"page-break-before:%1\">").arg(a > 1 ? "always" : "auto");
    for (int i = 0; i < Etiquetas.size(); ++i)
      h += QStringLiteral("<tr><td width=\"25%\">%1</td><td>%2</td></tr>").arg(Etiquetas[i], Valor(a, i).toHtmlEscaped());
    h += QStringLiteral("</table>");
    for (int g = 1; g <= 2; ++g) {
      h += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\"><tr>");
      for (const QString& c : Columnas) h += QStringLiteral("<th width=\"33%\">%1</th>").arg(c);
      h += QStringLiteral("</tr>");
      for (int f = 1; f <= FilasGrilla; ++f) {
        h += QStringLiteral("<tr>");
        for (int c = 1; c <= 3; ++c) h += QStringLiteral("<td align=\"center\">%1</td>").arg(Celda(g, f, c));
        h += QStringLiteral("</tr>");
      }
      h += QStringLiteral("</table>");
    }
  }
  return h + QStringLiteral("</body></html>");
}

// The model is built once outside the timed loop. Each iteration lays it out again and overwrites
// the same PDF.
void BM_Reporte_PDF(benchmark::State& state) {
  TModelo modelo;
  QTemporaryDir carpeta;
  std::size_t paginas = 0;
  for (auto _ : state) {
    const TDocumentoReporte d = TMaquetador(modelo.reporte).Preparar();
    ExportarPdf(d, carpeta.filePath(QStringLiteral("r.pdf")));
    paginas = d.Paginas.size();
  }
  // The page count is taken from the last iteration.
  state.counters["paginas"] = double(paginas);
}
BENCHMARK(BM_Reporte_PDF)->Unit(benchmark::kMillisecond);

void BM_QTextDocument_PDF(benchmark::State& state) {
  QTemporaryDir carpeta;
  for (auto _ : state) {
    QTextDocument documento;
    // The HTML is rebuilt inside the loop, so building the string is timed as well.
    documento.setHtml(Html());
    QPdfWriter escritor(carpeta.filePath(QStringLiteral("q.pdf")));
    escritor.setPageSize(QPageSize(QPageSize::A4));
    escritor.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    documento.print(&escritor);
  }
}
BENCHMARK(BM_QTextDocument_PDF)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Uses the offscreen platform unless one is already set, so the run needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  TTiemposBenchmark tiempos;
  benchmark::RunSpecifiedBenchmarks(&tiempos);
  // A benchmark that was filtered out reads as 0 from the map, and then no ratio is printed. For
  // example, 120 ms against 80 ms prints 1.50.
  const double nuestro = tiempos.tiempos["BM_Reporte_PDF"], qt = tiempos.tiempos["BM_QTextDocument_PDF"];
  if (nuestro > 0 && qt > 0) std::printf("Reporte / QTextDocument: %.2f\n", nuestro / qt);
  benchmark::Shutdown();
  return 0;
}
