// Pictures of the dialogs for a look by eye: with VEDAV_CAPTURAS naming a
// folder, each dialog is shown and grabbed to <folder>/<name>.png. Run under a
// virtual display:
//   VEDAV_CAPTURAS=/tmp/capturas QT_QPA_PLATFORM=xcb xvfb-run -a
//     build/tests/shell/test_shell --gtest_filter='CapturasDialogos*'
// (one command line).
// Without the variable the test is skipped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QMessageBox>
#include <QTabWidget>

#include "DialogosArchivo.h"
#include "TAplicacion.h"
#include "TControladorPrueba.h"
#include "TCorreoEscritorio.h"
#include "TfrmAcercaDe.h"
#include "TfrmAyudaRapida.h"
#include "TfrmError.h"
#include "TfrmOpciones.h"

namespace {

using CapturasDialogosTest = TControladorPrueba;

// Shows the window, sizes it to its layout hints and lets pending events run before grabbing it,
// then hides it so the same window can be captured again in another state.
void Capturar(QWidget& ventana, const QString& carpeta, const QString& nombre) {
  ventana.show();
  ventana.adjustSize();
  QCoreApplication::processEvents();
  EXPECT_TRUE(ventana.grab().save(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png")));
  ventana.hide();
}

TEST_F(CapturasDialogosTest, CadaDialogoAUnPNG) {
  const QString carpeta = qEnvironmentVariable("VEDAV_CAPTURAS");
  // Without the variable the test is skipped, so normal runs write no files.
  if (carpeta.isEmpty()) GTEST_SKIP() << "VEDAV_CAPTURAS no está definida";
  QDir().mkpath(carpeta);

  TfrmOpciones opciones;
  // Loads the saved preferences so the boxes show real values.
  opciones.Cargar(TPreferencias::Leer());
  Capturar(opciones, carpeta, QStringLiteral("opciones-general"));
  // Switches to the second tab, found by its object name, for the second capture.
  opciones.findChild<QTabWidget*>(QStringLiteral("pgcOpciones"))->setCurrentIndex(1);
  Capturar(opciones, carpeta, QStringLiteral("opciones-formulario"));

  TfrmError error(QStringLiteral("La tabla que se está intentando abrir no existe o ya no es válida. La operación "
                                 "será cancelada."),
                  QStringLiteral("Error de base de datos."));
  Capturar(error, carpeta, QStringLiteral("error"));

  TfrmAyudaRapida tip(
      QStringLiteral("Modalidad del sistema"),
      QStringLiteral("El sistema ha cambiado a la modalidad Vedav Generada.\n\nNote que la barra de información "
                     "-debajo de la barra de herramientas- cambia de color al abrir una ficha generada.\n\nEn esta "
                     "modalidad, recuerde que la ficha no se guardará automáticamente, sino que deberá hacer clic "
                     "en el ícono Guardar o en el menú Archivo > Guardar.\n\nPara volver a la ficha del sistema, "
                     "haga clic en el ícono Cerrar o en el menú Archivo > Cerrar."));
  Capturar(tip, carpeta, QStringLiteral("tips"));

  TfrmAcercaDe acerca(QStringLiteral("Quelvar - Posgrado "), cfVersionSistema(),
                      QString::fromUtf8(TfrmAcercaDe::kCreditos));
  Capturar(acerca, carpeta, QStringLiteral("acerca-de"));

  QMessageBox confirmar(QMessageBox::Question, QStringLiteral("Confirmación"),
                        QStringLiteral("Esta acción puede causar la pérdida de información no guardada. ¿Está "
                                       "seguro que desea finalizar la aplicación ?"),
                        QMessageBox::Yes | QMessageBox::No);
  // Captions as the interaction service sets them.
  confirmar.button(QMessageBox::Yes)->setText(QStringLiteral("Sí"));
  confirmar.button(QMessageBox::No)->setText(QStringLiteral("No"));
  Capturar(confirmar, carpeta, QStringLiteral("confirmar-finalizar"));

  // The box of a mail hand-off with no mail program, as the scripted service saw it.
  Entorno::FijarCorreo(std::make_unique<TCorreoEscritorio>());
  correo_ = nullptr;
  const QByteArray path = qgetenv("PATH");
  // With PATH pointing at a missing folder, no mail program can be found; the old value is
  // restored right after the send.
  qputenv("PATH", QByteArray("/nonexistent"));
  // An empty file is created to serve as the mail's attachment.
  QFile archivo(Ruta() + QStringLiteral("Vedav.xr24"));
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
  archivo.close();
  Entorno::Correo().Enviar({QString(), {}, QStringLiteral("Vedav"), QString(), {archivo.fileName()}});
  qputenv("PATH", path);
  // The service's message was recorded by interaccion_; it is rebuilt as a real QMessageBox so it
  // can be captured.
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  QMessageBox sinCliente(QMessageBox::Information, interaccion_->Mensajes()[0].Titulo,
                         interaccion_->Mensajes()[0].Texto, QMessageBox::Ok);
  sinCliente.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
  Capturar(sinCliente, carpeta, QStringLiteral("correo-sin-cliente"));
}

// The file dialogs are Qt's own: with Qt's Spanish translations loaded their
// buttons and labels are Spanish, and their title is only the program's.
TEST_F(CapturasDialogosTest, LosDialogosDeArchivoHablanEspanol) {
  ASSERT_TRUE(TAplicacion::CargarTraduccionesQt()) << "falta el paquete qt6-translations-l10n";
  for (const bool guardar : {false, true}) {
    // The save dialog proposes a file name; the open dialog has none to select.
    const TDialogoArchivo datos = guardar ? DialogoGuardarFicha(QStringLiteral("Pérez Ana 2026.qlv06")) : DialogoAbrirFicha();
    QFileDialog dialogo(nullptr, datos.Titulo, datos.Carpeta, datos.Filtros.join(QStringLiteral(";;")));
    // Qt's own dialog is forced so that its buttons exist as child widgets that findChildren can
    // read.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (guardar) dialogo.selectFile(datos.Archivo);
    dialogo.show();
    QCoreApplication::processEvents();
    QStringList botones;
    // Mnemonic '&' markers are removed before the captions are compared.
    for (QPushButton* boton : dialogo.findChildren<QPushButton*>()) botones << boton->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(botones.contains(QStringLiteral("Cancelar"))) << botones.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(botones.contains(guardar ? QStringLiteral("Guardar") : QStringLiteral("Abrir")))
        << botones.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(dialogo.windowTitle(), guardar ? QStringLiteral("Guardar") : QStringLiteral("Abrir"));
    // The starting folder must lie outside the test's own folder Ruta().
    EXPECT_FALSE(QDir::cleanPath(datos.Carpeta).startsWith(QDir::cleanPath(Ruta())));
    const QString carpeta = qEnvironmentVariable("VEDAV_CAPTURAS");
    if (!carpeta.isEmpty()) {
      QDir().mkpath(carpeta);
      dialogo.resize(760, 460);
      QCoreApplication::processEvents();
      EXPECT_TRUE(dialogo.grab().save(carpeta + (guardar ? QStringLiteral("/dialogo-guardar.png")
                                                         : QStringLiteral("/dialogo-abrir.png"))));
    }
    dialogo.hide();
  }
}

}  // namespace
