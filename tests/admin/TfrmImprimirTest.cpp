// The report options dialog: its choices reach the print command, the record
// options follow the data choice and the builder's data source, and a failed
// report keeps the dialog open. With VEDAV_CAPTURA_DIR set, the dialog and a
// preview with a found word are also written there as PNG files.
#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>
#include <QPainter>

#include "EedfError.h"
#include "TEntornoPrueba.h"
#include "TMaquetador.h"
#include "TfrmImprimir.h"
#include "TfrmVistaPrevia.h"

namespace {

class TfrmImprimirTest : public TEntornoPrueba {
 protected:
  static void Capturar(QWidget& w, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("VEDAV_CAPTURA_DIR");
    if (!carpeta.isEmpty()) w.grab().save(QDir(carpeta).filePath(nombre));
  }
};

struct TLlamada {
  bool incluir = false, todas = false;
  QString fuente;
  int tamano = 0;
  int veces = 0;
};

TEST_F(TfrmImprimirTest, TheChoicesReachThePrintCommand) {
  TLlamada llamada;
  bool fallar = false;
  TfrmImprimir dialogo(QStringLiteral("Vedav"), true, [&](bool incluir, const QString& fuente, bool todas, int tamano) {
    llamada = {incluir, todas, fuente, tamano, llamada.veces + 1};
    if (fallar) throw EedfError(QStringLiteral("Falló el reporte"));
  });
  EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Generar reporte"));
  EXPECT_EQ(dialogo.findChild<QLabel*>(QStringLiteral("lblReporte"))->text(), QStringLiteral("Vedav"));
  auto* incluir = dialogo.findChild<QRadioButton*>(QStringLiteral("rbIncluirDatos"));
  auto* excluir = dialogo.findChild<QRadioButton*>(QStringLiteral("rbExcluirDatos"));
  auto* actual = dialogo.findChild<QRadioButton*>(QStringLiteral("rbFichaActual"));
  auto* todas = dialogo.findChild<QRadioButton*>(QStringLiteral("rbTodasFichas"));
  EXPECT_TRUE(incluir->isChecked() && actual->isChecked() && incluir->font().bold() && !excluir->font().bold());
  EXPECT_EQ(dialogo.findChild<QFontComboBox*>(QStringLiteral("edtFuente"))->currentText(),
            QStringLiteral("Times New Roman"));
  EXPECT_EQ(dialogo.findChild<QSpinBox*>(QStringLiteral("edtTamanio"))->value(), 12);
  Capturar(dialogo, QStringLiteral("frmImprimir.png"));

  excluir->click();
  EXPECT_TRUE(excluir->font().bold() && !incluir->font().bold());
  EXPECT_FALSE(actual->isEnabled() || todas->isEnabled());
  incluir->click();
  EXPECT_TRUE(actual->isEnabled() && todas->isEnabled());
  todas->click();
  dialogo.findChild<QSpinBox*>(QStringLiteral("edtTamanio"))->setValue(14);
  dialogo.accept();
  EXPECT_EQ(llamada.veces, 1);
  EXPECT_TRUE(llamada.incluir && llamada.todas);
  EXPECT_EQ(llamada.fuente, QStringLiteral("Times New Roman"));
  EXPECT_EQ(llamada.tamano, 14);
  EXPECT_EQ(dialogo.result(), int(QDialog::Accepted));

  // A failure stays open with its result cleared and reaches the error handler.
  fallar = true;
  dialogo.setResult(0);
  dialogo.accept();
  EXPECT_EQ(dialogo.result(), 0);
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto, QStringLiteral("Falló el reporte"));
  // Cancel runs nothing.
  dialogo.reject();
  EXPECT_EQ(llamada.veces, 2);
}

TEST_F(TfrmImprimirTest, WithoutADataSourceTheRecordOptionsStayDisabled) {
  TfrmImprimir dialogo(QStringLiteral("Vedav"), false, {});
  auto* actual = dialogo.findChild<QRadioButton*>(QStringLiteral("rbFichaActual"));
  auto* todas = dialogo.findChild<QRadioButton*>(QStringLiteral("rbTodasFichas"));
  for (const char* nombre : {"rbIncluirDatos", "rbExcluirDatos", "rbIncluirDatos"}) {
    dialogo.findChild<QRadioButton*>(QString::fromUtf8(nombre))->click();
    EXPECT_FALSE(actual->isEnabled() || todas->isEnabled()) << nombre;
  }
}

// The preview of a two-page report: thumbnails of both pages, and a found
// word on the second page is the highlighted match.
TEST_F(TfrmImprimirTest, ThePreviewShowsThumbnailsAndHighlightsAFoundWord) {
  TReporte reporte;
  reporte.Papel = QPageSize(QPageSize::A4);
  TBanda& banda = reporte.AgregarBanda(TTipoBanda::Maestro);
  banda.Estirar = banda.PermitirPartir = true;
  QStringList lineas;
  for (int i = 1; i <= 90; ++i) lineas << QStringLiteral("Línea %1 de la actividad de investigación").arg(i);
  lineas << QStringLiteral("Publicación encontrada");
  TMemo& memo = banda.Agregar<TMemo>();
  memo.Ancho = 500;
  memo.Alto = 20;
  memo.Estiramiento = TEstiramiento::AlturaReal;
  memo.Texto = lineas.join(QLatin1Char('\n'));
  memo.Fuente = QFont(QStringLiteral("DejaVu Serif"), 12);

  TfrmVistaPrevia vista(reporte);
  vista.resize(1000, 700);
  vista.show();
  vista.Preparar();
  ASSERT_EQ(vista.Documento().Paginas.size(), 2u);
  EXPECT_EQ(vista.Miniaturas()->count(), 2);
  ASSERT_TRUE(vista.Buscar(QStringLiteral("encontrada")));
  EXPECT_EQ(vista.Pagina(), 1);
  EXPECT_EQ(vista.Coincidencia().Pagina, 1);
  Capturar(vista, QStringLiteral("frmVistaPrevia.png"));
}

}  // namespace
