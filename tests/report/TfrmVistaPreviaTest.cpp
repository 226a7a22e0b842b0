/*
 * Builds a report with a title band and a detail band of 200 in-memory rows, opens it in the
 * preview form and drives the form as a user would: preparing pages, zooming, searching,
 * exporting, mailing, showing it through the interaction service and cancelling a long
 * preparation. Each test makes its own TfrmVistaPrevia over the fixture's reporte_ and calls
 * Preparar or Mostrar before it reads Documento(). File answers, dialog scripts and recorded
 * message boxes all go through interaccion_ from TEntornoPrueba.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "EReporte.h"
#include "TEntornoPrueba.h"
#include "TReportePrueba.h"
#include "TfrmVistaPrevia.h"

namespace {

class TfrmVistaPreviaTest : public TEntornoPrueba {
 protected:
  void SetUp() override {
    TEntornoPrueba::SetUp();
    PapelA4(reporte_);
    // 200 rows, "Renglón 1" to "Renglón 200", in the single column T; the first test asserts that
    // they fill at least four pages.
    for (int i = 1; i <= 200; ++i) filas_.push_back({QStringLiteral("Renglón %1").arg(i)});
    datos_ = std::make_unique<TDatosPrueba>(QStringLiteral("D"), QStringList{QStringLiteral("T")}, filas_);
    reporte_.Datos = {datos_.get()};
    TBanda& titulo = reporte_.AgregarBanda(TTipoBanda::Titulo);
    titulo.Alto = 30;
    Memo(titulo, 0, 0, 300, 30, QStringLiteral("Informe de prueba"));
    TBanda& detalle = reporte_.AgregarBanda(TTipoBanda::Detalle);
    // Arriba 30 puts the detail band right under the 30-high title band.
    detalle.Arriba = 30;
    detalle.Alto = 24;
    // The same datos_ is bound to the report, the band and the memo; the cancel test rebinds only
    // the band and the memo.
    detalle.Datos = datos_.get();
    TMemo& m = Memo(detalle, 0, 0, 300, 24);
    m.Datos = datos_.get();
    m.Campo = QStringLiteral("T");
  }

  TReporte reporte_;
  std::vector<QVariantList> filas_;
  std::unique_ptr<TDatosPrueba> datos_;
};

}  // namespace

TEST_F(TfrmVistaPreviaTest, MuestraPaginasMiniaturasZoomYBuscaResaltando) {
  TfrmVistaPrevia vista(reporte_);
  vista.Preparar();
  const int paginas = int(vista.Documento().Paginas.size());
  ASSERT_GE(paginas, 4);
  EXPECT_EQ(vista.Miniaturas()->count(), paginas);
  EXPECT_EQ(vista.TextoEstado(), QStringLiteral("%1 página(s)").arg(paginas));

  // The window is sized first because the fit modes depend on it; at 900x700, fitting the page
  // width gives a larger scale than fitting the whole A4 page.
  vista.resize(900, 700);
  // 150 percent gives a scale of exactly 1.5.
  vista.FijarZoom(TZoomVista::Porcentaje, 150);
  EXPECT_DOUBLE_EQ(vista.Escala(), 1.5);
  vista.FijarZoom(TZoomVista::PaginaCompleta);
  const double completa = vista.Escala();
  vista.FijarZoom(TZoomVista::AnchoPagina);
  EXPECT_GT(vista.Escala(), completa);

  // Find starts on the current page and goes on from the last match.
  const auto encontrado = [&] {
    const auto& c = vista.Coincidencia();
    return std::get<TTextoPagina>(vista.Documento().Paginas[std::size_t(c.Pagina)].Elementos[std::size_t(c.Elemento)]).Texto;
  };
  ASSERT_TRUE(vista.Buscar(QStringLiteral("Renglón 1")));
  EXPECT_EQ(encontrado(), QStringLiteral("Renglón 1"));
  // "Renglón 1" is a prefix of "Renglón 10", so the second search goes on from row 1 and lands on
  // row 10, the next text that contains it.
  ASSERT_TRUE(vista.Buscar(QStringLiteral("Renglón 1")));
  EXPECT_EQ(encontrado(), QStringLiteral("Renglón 10"));
  // A match on a later page turns to it.
  ASSERT_TRUE(vista.Buscar(QStringLiteral("renglón 150")));
  const auto primera = vista.Coincidencia();
  EXPECT_EQ(vista.Pagina(), primera.Pagina);
  EXPECT_GT(primera.Pagina, 0);
  // The thumbnail list follows the page the search turned to.
  EXPECT_EQ(vista.Miniaturas()->currentRow(), primera.Pagina);
  EXPECT_EQ(primera.Inicio, 0);
  EXPECT_EQ(primera.Largo, 11);
  // A miss returns false and puts up exactly one message box naming the text.
  EXPECT_FALSE(vista.Buscar(QStringLiteral("inexistente")));
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto, QStringLiteral("No se encontró el texto \"inexistente\"."));
}

TEST_F(TfrmVistaPreviaTest, ExportaPorElDialogoDeArchivoYEntregaElCorreo) {
  TfrmVistaPrevia vista(reporte_);
  vista.Preparar();
  // With no scripted file answer the dialog counts as cancelled.
  EXPECT_FALSE(vista.Exportar(QStringLiteral("pdf")));  // cancelled dialog
  // A name given with no extension gets ".pdf" added.
  interaccion_->ResponderArchivo(Ruta() + QStringLiteral("salida"));
  ASSERT_TRUE(vista.Exportar(QStringLiteral("pdf")));
  EXPECT_TRUE(QFile::exists(Ruta() + QStringLiteral("salida.pdf")));
  // Every format offered; a typed name with another extension gets the format's own.
  for (const char* formato : {"html", "xlsx", "odt"}) {
    const QString ext = QString::fromUtf8(formato);
    // "salida.txt" keeps its ".txt", and the format's extension is appended after it.
    interaccion_->ResponderArchivo(Ruta() + QStringLiteral("salida.txt"));
    ASSERT_TRUE(vista.Exportar(ext)) << formato;
    QFile archivo(Ruta() + QStringLiteral("salida.txt.") + ext);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly)) << formato;
    if (ext != u"html") {
      // xlsx and odt files are zip packages, which begin with the bytes "PK".
      EXPECT_TRUE(archivo.read(2) == "PK") << formato << ": not a zip package";
    }
  }
  // Four formats: pdf and the three in the loop.
  EXPECT_EQ(FormatosExportacion().size(), 4u);

  // With no send handler set, ExportarCorreo returns false.
  EXPECT_FALSE(vista.ExportarCorreo());  // nothing to hand it to yet
  QString adjunto;
  vista.FijarEnvioCorreo([&](const QString& pdf) { adjunto = pdf; });
  ASSERT_TRUE(vista.ExportarCorreo());
  // The handler receives the path of a PDF that has already been written, named Reporte.pdf.
  EXPECT_TRUE(adjunto.endsWith(QStringLiteral("Reporte.pdf")));
  EXPECT_TRUE(QFile::exists(adjunto));
  // If the handler throws EReporte, its message is shown as a box and the call returns false.
  vista.FijarEnvioCorreo([](const QString&) { throw EReporte(QStringLiteral("sin cliente de correo")); });
  EXPECT_FALSE(vista.ExportarCorreo());
  EXPECT_EQ(interaccion_->Mensajes().back().Texto, QStringLiteral("sin cliente de correo"));
}

TEST_F(TfrmVistaPreviaTest, MostrarPreparaAlAbrirseYDevuelveElErrorDelReporte) {
  // Shown through the interaction service; the scripted dialog lets the
  // event loop run until the layout is done, then closes.
  int paginas = 0;
  // The scripted answer to the named dialog shows the form and lets events run in 50 ms slices
  // until pages exist or the form hides, which proves that Mostrar prepares the report after
  // opening.
  interaccion_->ResponderDialogo(QStringLiteral("frmVistaPrevia"), [&](QDialog& d) {
    auto& vista = static_cast<TfrmVistaPrevia&>(d);
    vista.show();
    while (vista.Documento().Paginas.empty() && vista.isVisible()) QApplication::processEvents(QEventLoop::AllEvents, 50);
    paginas = int(vista.Documento().Paginas.size());
    vista.close();
    return int(QDialog::Rejected);
  });
  {
    TfrmVistaPrevia vista(reporte_);
    vista.Mostrar();
    EXPECT_GT(paginas, 0);
  }

  // With a script that the report rejects, Mostrar lets EReporte out.
  reporte_.Guion = QStringLiteral("begin\r\nWriteLn;\r\nend.");
  TfrmVistaPrevia vista(reporte_);
  EXPECT_THROW(vista.Mostrar(), EReporte);
}

TEST_F(TfrmVistaPreviaTest, CancelarDetieneLaPreparacionYConservaLasPaginasHechas) {
  // 5000 rows keep preparation running long enough for the queued click to land in the middle of
  // it.
  std::vector<QVariantList> muchas(5000, QVariantList{QStringLiteral("x")});
  TDatosPrueba grande(QStringLiteral("D"), {QStringLiteral("T")}, muchas);
  // Bandas[1] is the detail band, added second in SetUp, and its first object is the memo.
  reporte_.Bandas[1]->Datos = &grande;
  static_cast<TMemo&>(*reporte_.Bandas[1]->Objetos[0]).Datos = &grande;
  TfrmVistaPrevia vista(reporte_);
  QString estadoDurante;
  // A zero-delay timer fires only once the event loop turns, so it runs inside Preparar while
  // pages are still being made.
  QTimer::singleShot(0, &vista, [&] {
    estadoDurante = vista.TextoEstado();
    EXPECT_TRUE(vista.Preparando());
    vista.findChild<QPushButton*>(QString(), Qt::FindChildrenRecursively);
    for (QPushButton* b : vista.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Cancelar")) b->click();
  });
  vista.Preparar();
  EXPECT_TRUE(estadoDurante.startsWith(QStringLiteral("Preparando el reporte")));
  // The document is left incomplete, with the pages made so far, fewer than 100.
  EXPECT_FALSE(vista.Documento().Completo);
  EXPECT_LT(vista.Documento().Paginas.size(), 100u);
  EXPECT_TRUE(vista.TextoEstado().startsWith(QStringLiteral("Preparación cancelada")));
}
