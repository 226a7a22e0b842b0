/*
 * Checks the PDF, HTML and mail exporters against one laid-out report built by TFichaPrueba: a
 * title, a master band bound to a single record and a 100-row detail grid that the layout splits
 * into three pages. The PDF test reads the written file back through the poppler command-line
 * tools (pdftotext, pdfinfo, pdffonts), so it skips itself when they are not installed. The HTML
 * test reads its file directly. Both tests compare the output against ValoresEnOrden using
 * EnOrden, which only demands that each expected value appears after the one before it. The tests
 * also expect write failures and a missing mail callback to throw EReporte.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "EReporte.h"
#include "TExportadores.h"
#include "TMaquetador.h"
#include "TReportePrueba.h"

namespace {

// A record-like report: a heading, a master band of labelled values and a
// detail grid of 100 rows, long enough for three pages.
struct TFichaPrueba {
  // The single record holds characters that HTML must escape, so the HTML test can check that data
  // values are escaped and not only the title.
  TDatosPrueba actividad{QStringLiteral("Actividad"), {QStringLiteral("Nombre"), QStringLiteral("Monto")},
                         {{QStringLiteral("Estudio <de> suelos & aguas"), 1520.5}}};
  // Kept as a member so ValoresEnOrden can list the detail rows in the same order the grid prints
  // them.
  std::vector<QVariantList> filas;
  // Created only after the constructor has filled filas, because the rows are passed at
  // construction. reporte and the detail band point at it, and reporte is declared later, so it is
  // destroyed first.
  std::unique_ptr<TDatosPrueba> integrantes;
  TReporte reporte;

  TFichaPrueba() {
    // Zero-padded to three digits: i = 7 gives "Investigador007" and i = 100 gives
    // "Investigador100". No name is then a prefix of another, so EnOrden cannot match a row inside
    // a later one.
    for (int i = 1; i <= 100; ++i) filas.push_back({QStringLiteral("Investigador%1").arg(i, 3, 10, QLatin1Char('0'))});
    integrantes = std::make_unique<TDatosPrueba>(QStringLiteral("Integrantes"), QStringList{QStringLiteral("Nombre")}, filas);
    PapelA4(reporte);
    reporte.Datos = {&actividad, integrantes.get()};
    TBanda& titulo = reporte.AgregarBanda(TTipoBanda::Titulo);
    titulo.Alto = 42;
    TMemo& cabecera = Memo(titulo, 0, 0, 0, 40, QStringLiteral("Ficha de actividad"));
    cabecera.AnchoDeBanda = true;
    cabecera.Fuente.setPointSize(20);
    cabecera.Fuente.setBold(true);
    TLinea& linea = titulo.Agregar<TLinea>();
    linea.AnchoDeBanda = true;
    // The double line sits at 41, inside the 42-high title band and just below the 40-high heading
    // memo.
    linea.Arriba = 41;
    linea.Estilo = TEstiloMarco::Doble;
    TBanda& maestro = reporte.AgregarBanda(TTipoBanda::Maestro);
    // Bands are placed by Arriba: the master starts where the 42-high title ends, and the detail
    // below starts at 92 = 42 + 50.
    maestro.Arriba = 42;
    maestro.Alto = 50;
    Memo(maestro, 0, 0, 120, 24, QStringLiteral("Nombre:"));
    TMemo& nombre = Memo(maestro, 120, 0, 400, 24);
    nombre.Datos = &actividad;
    nombre.Campo = QStringLiteral("Nombre");
    nombre.Marcos = mcTodos;
    Memo(maestro, 0, 24, 120, 24, QStringLiteral("Monto:"));
    TMemo& monto = Memo(maestro, 120, 24, 100, 24);
    monto.Datos = &actividad;
    monto.Campo = QStringLiteral("Monto");
    // With #0.## the amount 1520.5 prints as "1520.5", the text ValoresEnOrden expects; each test
    // sets the C locale so the separator is a period.
    monto.Formato = QStringLiteral("#0.##");
    TBanda& detalle = reporte.AgregarBanda(TTipoBanda::Detalle);
    detalle.Arriba = 92;
    detalle.Alto = 26;
    detalle.PermitirPartir = true;
    detalle.Datos = integrantes.get();
    TMemo& celda = Memo(detalle, 0, 0, 300, 24);
    celda.Datos = integrantes.get();
    celda.Campo = QStringLiteral("Nombre");
    celda.Marcos = mcTodos;
    celda.AlineacionH = TAlineacionH::Centro;
  }

  // Lists every text the report prints, in reading order: the heading, the two labels with their
  // values, then the 100 names, with the amount already formatted.
  QStringList ValoresEnOrden() const {
    QStringList v{QStringLiteral("Ficha de actividad"), QStringLiteral("Nombre:"), QStringLiteral("Estudio <de> suelos & aguas"),
                  QStringLiteral("Monto:"), QStringLiteral("1520.5")};
    for (const auto& f : filas) v << f[0].toString();
    return v;
  }
};

// Returns the tool's standard output as UTF-8. A tool that fails to start, runs past 60 seconds or
// exits non-zero yields an empty string, which makes the caller's checks fail instead of hanging.
QString Ejecutar(const QString& programa, const QStringList& argumentos) {
  QProcess proceso;
  proceso.start(programa, argumentos);
  if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0) return {};
  return QString::fromUtf8(proceso.readAllStandardOutput());
}

// Every value found after the one before it.
void EnOrden(const QString& texto, const QStringList& valores) {
  // desde moves past each match, so a value that occurs only earlier than the previous one counts
  // as missing.
  qsizetype desde = 0;
  for (const QString& v : valores) {
    const qsizetype pos = texto.indexOf(v, desde);
    // ASSERT_GE returns from this helper only; the calling test goes on with its later checks.
    ASSERT_GE(pos, 0) << "missing or out of order: " << v.toStdString();
    desde = pos + v.size();
  }
}

}  // namespace

TEST(TExportadoresTest, ElPdfLlevaLosValoresEnOrdenComoTextoConFuentesIncrustadas) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  QLocale::setDefault(QLocale::c());
  TFichaPrueba ficha;
  const TDocumentoReporte documento = TMaquetador(ficha.reporte).Preparar();
  // 100 rows of 26 below 92 units of heading overflow one A4 page; three pages are expected here
  // and again in the PDF's page count.
  ASSERT_EQ(documento.Paginas.size(), 3u);
  QTemporaryDir carpeta;
  const QString ruta = carpeta.filePath(QStringLiteral("ficha.pdf"));
  ExportarPdf(documento, ruta, QStringLiteral("Ficha"));

  // With "-" as output, pdftotext writes the text to standard output, which Ejecutar captures.
  EnOrden(Ejecutar(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")}), ficha.ValoresEnOrden());
  const QString info = Ejecutar(QStringLiteral("pdfinfo"), {ruta});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("595 x 842"))) << info.toStdString();  // A4 points, portrait
  // pdffonts: one line per font after two heading lines; the "emb" column is yes.
  const QStringList fuentes = Ejecutar(QStringLiteral("pdffonts"), {ruta}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
  // An empty list would let the loop below pass without checking any font.
  ASSERT_FALSE(fuentes.isEmpty());
  // The pattern is anchored at the line end: "yes" in the emb column, then the sub and uni flags,
  // then the object and generation numbers.
  for (const QString& f : fuentes) EXPECT_TRUE(f.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$")))) << f.toStdString();

  // Landscape: the pages of the PDF turn too.
  ficha.reporte.Orientacion = QPageLayout::Landscape;
  // Lays the same report out again and overwrites the earlier file, this time without a title.
  ExportarPdf(TMaquetador(ficha.reporte).Preparar(), ruta);
  const QString apaisado = Ejecutar(QStringLiteral("pdfinfo"), {ruta});
  // Captures width and height from pdfinfo; landscape is expected to give a width larger than the
  // height.
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(apaisado);
  ASSERT_TRUE(m.hasMatch());
  EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
}

TEST(TExportadoresTest, HtmlCorreoYErroresDeEscritura) {
  QLocale::setDefault(QLocale::c());
  TFichaPrueba ficha;
  const TDocumentoReporte documento = TMaquetador(ficha.reporte).Preparar();
  QTemporaryDir carpeta;
  const QString ruta = carpeta.filePath(QStringLiteral("ficha.html"));
  // The angle brackets in the title check that the <title> element is escaped too.
  ExportarHtml(documento, ruta, QStringLiteral("Ficha <1>"));
  QFile archivo(ruta);
  ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(archivo.readAll());
  EXPECT_EQ(html.count(QStringLiteral("class=\"pagina\"")), 3);
  EXPECT_TRUE(html.contains(QStringLiteral("<title>Ficha &lt;1&gt;</title>")));
  QStringList escapados;
  // Values are compared in escaped form: "Estudio <de> suelos & aguas" becomes "Estudio &lt;de&gt;
  // suelos &amp; aguas".
  for (const QString& v : ficha.ValoresEnOrden()) escapados << v.toHtmlEscaped();
  EnOrden(html, escapados);

  QString entregado;
  // ExportarCorreo is expected to write <name>.pdf in the given folder and to pass that path to
  // the callback.
  ExportarCorreo(documento, carpeta.path(), QStringLiteral("Reporte"), [&](const QString& pdf) { entregado = pdf; });
  EXPECT_EQ(entregado, carpeta.filePath(QStringLiteral("Reporte.pdf")));
  EXPECT_GT(QFileInfo(entregado).size(), 1000);
  // An empty callback is expected to throw EReporte.
  EXPECT_THROW(ExportarCorreo(documento, carpeta.path(), QStringLiteral("R"), {}), EReporte);

  // The subfolder was never created, so the path cannot be written; both exporters are expected to
  // report this as EReporte.
  EXPECT_THROW(ExportarPdf(documento, carpeta.filePath(QStringLiteral("no/existe/x.pdf"))), EReporte);
  EXPECT_THROW(ExportarHtml(documento, carpeta.filePath(QStringLiteral("no/existe/x.html"))), EReporte);
}
