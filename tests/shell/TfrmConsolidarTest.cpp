// The consolidation dialog over a folder of record files. With VEDAV_CAPTURAS
// naming a folder, its progress and its result are also grabbed to PNG files
// there for a look by eye (run under xvfb-run with QT_QPA_PLATFORM=xcb).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include "OperacionesFicha.h"
#include "TEntorno.h"
#include "TFichaModuloPrueba.h"
#include "TLineasEDF.h"
#include "TfrmConsolidar.h"

namespace {

// Fixture with a folder of six generated record files plus one that is not a record, seven in all,
// and the installation's EDF file. Opening a folder goes through a replacement function that only
// records the path.
class TfrmConsolidarTest : public TFichaModuloPrueba {
 protected:
  void SetUp() override {
    TFichaModuloPrueba::SetUp();
    QFile fuente(RutaFuentes() + QStringLiteral("/data/Vedav.edf"));
    ASSERT_TRUE(fuente.open(QIODevice::ReadOnly));
    QFile destino(Ruta() + QStringLiteral("Vedav.edf"));
    ASSERT_TRUE(destino.open(QIODevice::WriteOnly));
    destino.write(LineasEDF::Unir(LineasEDF::Dividir(QString::fromUtf8(fuente.readAll()))));
    carpeta_ = Ruta() + QStringLiteral("recibidas");
    QDir().mkpath(carpeta_);
    Conectar();
    for (int i = 0; i < cantidad_; ++i) {
      NuevaActividad(QStringLiteral("Actividad %1").arg(i));
      // Names are padded to two digits, ficha00 to ficha05.
      cfGenerarFicha(*modulo_, carpeta_ + QStringLiteral("/ficha%1.qlv06").arg(i, 2, 10, QLatin1Char('0')));
    }
    // The seventh file has non-record content, so it must be skipped and reported.
    QFile roto(carpeta_ + QStringLiteral("/rota.qlv06"));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es una ficha");
    // FijarAbrirCarpeta returns the previous function, which TearDown restores so later tests get
    // the usual behaviour.
    anterior_ = Entorno::FijarAbrirCarpeta([this](const QString& ruta) {
      abiertos_ << ruta;
      return true;
    });
  }
  void TearDown() override {
    Entorno::FijarAbrirCarpeta(anterior_);
    TFichaModuloPrueba::TearDown();
  }
  // Grabs the dialog when VEDAV_CAPTURAS names a folder.
  static void Capturar(QWidget& ventana, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("VEDAV_CAPTURAS");
    // With the variable unset or empty nothing is grabbed, so ordinary runs write no image files.
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    EXPECT_TRUE(ventana.grab().save(carpeta + u'/' + nombre + QStringLiteral(".png")));
  }

  const int cantidad_ = 6;
  QString carpeta_;
  QStringList abiertos_;
  Entorno::TAbrirCarpeta anterior_;
};

TEST_F(TfrmConsolidarTest, ConsolidatesAFolderShowsTheCountsAndOpensTheDestination) {
  TfrmConsolidar dialogo;
  dialogo.show();
  // Nothing can be consolidated until an input and a destination are set.
  EXPECT_FALSE(dialogo.PuedeConsolidar());
  interaccion_->ResponderArchivo(carpeta_);
  // Finds the add-folder button by its text, mnemonic and ellipsis included, and clicks it; the
  // queued answer supplies the folder.
  for (QPushButton* boton : dialogo.findChildren<QPushButton*>())
    if (boton->text() == u"Agregar ca&rpeta…") boton->click();
  ASSERT_EQ(dialogo.Entradas(), QStringList{carpeta_});
  // The file dialog was asked for folders only.
  EXPECT_TRUE(interaccion_->Registros().back().Archivo.SoloCarpetas);
  const QString destino = Ruta() + QStringLiteral("programa.xlsx");
  dialogo.FijarDestino(destino);
  dialogo.FijarResumen(true);
  ASSERT_TRUE(dialogo.PuedeConsolidar());

  bool capturado = false;
  QTimer mirar;
  // Polled on each loop turn while Consolidar runs. At the third of seven files the dialog must
  // refuse a second start, and it is grabbed once.
  QObject::connect(&mirar, &QTimer::timeout, [&] {
    if (!capturado && dialogo.TextoProgreso().startsWith(u"Fichas 3 de 7")) {
      capturado = true;
      EXPECT_FALSE(dialogo.PuedeConsolidar());
      Capturar(dialogo, QStringLiteral("consolidar-progreso"));
    }
  });
  mirar.start(0);
  dialogo.Consolidar();
  mirar.stop();

  ASSERT_TRUE(dialogo.ResultadosVisibles());
  // Six of seven are consolidated; the broken file is omitted and none are duplicated.
  EXPECT_TRUE(dialogo.TextoResultado().startsWith(
      QStringLiteral("%1 fichas consolidadas de 7; 1 omitida; 0 duplicadas.").arg(cantidad_)))
      << dialogo.TextoResultado().toStdString();
  EXPECT_TRUE(dialogo.TextoMotivos().contains(u"recibidas/rota.qlv06: El archivo no es una ficha"))
      << dialogo.TextoMotivos().toStdString();
  EXPECT_TRUE(QFile::exists(destino));
  // The summary PDF is named after the destination with " - resumen" added.
  EXPECT_TRUE(QFile::exists(Ruta() + QStringLiteral("programa - resumen.pdf")));
  Capturar(dialogo, QStringLiteral("consolidar-resultado"));
  // Opening the destination hands its path to the replaced folder-opening function.
  dialogo.AbrirDestino();
  EXPECT_EQ(abiertos_, QStringList{destino});
}

// Rejecting the dialog while files are being read cancels the run. It leaves no destination and no
// temporary files, and a message says so.
TEST_F(TfrmConsolidarTest, CancelLeavesNoDestinationAndClosingWhileRunningCancels) {
  TfrmConsolidar dialogo;
  dialogo.AgregarEntrada(carpeta_);
  const QString destino = Ruta() + QStringLiteral("programa.sqlite");
  dialogo.FijarDestino(destino);
  QTimer mirar;
  QObject::connect(&mirar, &QTimer::timeout, [&] {
    if (dialogo.TextoProgreso().startsWith(u"Fichas 2 de")) dialogo.reject();
  });
  mirar.start(0);
  dialogo.Consolidar();
  mirar.stop();
  EXPECT_TRUE(dialogo.Resultado().cancelada);
  EXPECT_FALSE(dialogo.ResultadosVisibles());
  EXPECT_FALSE(QFile::exists(destino));
  // Temporary files matching *.tmp-*, hidden ones included, must all be gone after the cancel.
  EXPECT_TRUE(QDir(Ruta()).entryList({QStringLiteral("*.tmp-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
  ASSERT_FALSE(interaccion_->Mensajes().empty());
  EXPECT_EQ(interaccion_->Mensajes().back().Texto,
            QStringLiteral("La consolidación se canceló. No se escribió ningún destino."));
}

}  // namespace
