// Generar ficha from the main window while other events reach it: the
// generation dialog is modal and its work turns the event loop, so whatever
// the window receives meanwhile (a resize and the form's re-layout after it,
// the required-information panel, a second command queued before the dialog
// showed) runs over a record that is disconnected and a form that is off.
// Each case must end with the file written, the form back on over the
// record, and no error.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileInfo>
#include <QTimer>
#include <functional>

#include "OperacionesFicha.h"
#include "TFichaModuloPrueba.h"
#include "TPanelRequeridos.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"
#include "TfrmGenerarFicha.h"
#include "TfrmPrincipal.h"
#include "TdmFicha.h"

namespace {

class TfrmPrincipalGenerarTest : public TFichaModuloPrueba {
 protected:
  void SetUp() override {
    TFichaModuloPrueba::SetUp();
    InstalarDefinicionPrograma();
    reloj_->avanzar = false;
    QObject::connect(&pasoReloj_, &QTimer::timeout, [this] { reloj_->tick += 100; });
    pasoReloj_.start(0);
    Conectar();
    NuevaActividad(QStringLiteral("Redes neuronales"));
    // The dialog as the program shows it (modal, in its own loop, until it
    // closes itself); the disturbance runs on every turn of the loop while
    // the work goes on.
    interaccion_->ResponderDialogo(QStringLiteral("frmGenerarFicha"), [this](QDialog& dialogo) {
      auto& generar = static_cast<TfrmGenerarFicha&>(dialogo);
      QTimer molestia;
      QObject::connect(&molestia, &QTimer::timeout, [&] {
        if (generar.Trabajando() && perturbar_) {
          ++perturbaciones_;
          perturbar_();
        }
      });
      molestia.start(0);
      return dialogo.exec();
    });
    interaccion_->ResponderDialogo(QStringLiteral("frmAyudaRapida"), [](QDialog&) { return int(QDialog::Rejected); });
  }
  void TearDown() override {
    ventana_.reset();
    pasoReloj_.stop();
    TFichaModuloPrueba::TearDown();
  }

  // A new main window on the record, shown.
  void AbrirVentana() {
    ventana_ = std::make_unique<TfrmPrincipal>(*modulo_, QStringList());
    ventana_->show();
    QCoreApplication::processEvents();
  }

  QTimer pasoReloj_;
  std::unique_ptr<TfrmPrincipal> ventana_;
  std::function<void()> perturbar_;
  int perturbaciones_ = 0;
};

TEST_F(TfrmPrincipalGenerarTest, LoQueLaVentanaRecibeMientrasGeneraNoInterrumpeLaGeneracion) {
  struct TCaso {
    const char* nombre;
    std::function<void(TfrmPrincipal&, int)> perturbar;  // the window, the turn
  };
  const std::vector<TCaso> casos{
      {"cambios de tamaño",
       [](TfrmPrincipal& v, int turno) { v.resize(900 + (turno % 7) * 40, 700 + (turno % 3) * 30); }},
      {"el panel de información requerida",
       [](TfrmPrincipal& v, int turno) { v.PanelRequeridos()->setVisible(turno % 2 == 0); }},
      {"el panel y la medida del formulario",
       [](TfrmPrincipal& v, int turno) {
         v.resize(1000 + (turno % 5) * 50, 760);
         v.PanelRequeridos()->show();
         v.ActualizarRequeridos();
       }},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    ventana_ = std::make_unique<TfrmPrincipal>(*modulo_, QStringList());
    ventana_->resize(1200, 800);
    ventana_->show();
    QCoreApplication::processEvents();
    int turno = 0;
    perturbar_ = [&] { caso.perturbar(*ventana_, ++turno); };
    perturbaciones_ = 0;
    const QString archivo = Ruta() + QString::fromUtf8(caso.nombre) + QStringLiteral(".qlv06");
    interaccion_->ResponderArchivo(archivo);
    ventana_->Generar();
    perturbar_ = nullptr;
    EXPECT_GT(perturbaciones_, 0);
    EXPECT_TRUE(QFileInfo::exists(archivo));
    EXPECT_TRUE(interaccion_->Mensajes().empty()) << interaccion_->Mensajes().front().Texto.toStdString();
    EXPECT_TRUE(modulo_->nxsSesion().Activa());
    EXPECT_TRUE(ventana_->Administrador()->Edificador(0)->Abierto());
    EXPECT_EQ(ventana_->TextoEstado(), QStringLiteral("Listo"));
    interaccion_->Limpiar();
    ventana_.reset();
    QCoreApplication::processEvents();
  }
}

TEST_F(TfrmPrincipalGenerarTest, UnSegundoGenerarEncoladoAntesDelDialogoCorreDespuesDelPrimero) {
  // A double click on the button: the second click waits in the queue while
  // the first posts what is being typed.
  AbrirVentana();
  const QString primero = Ruta() + QStringLiteral("primero.qlv06"), segundo = Ruta() + QStringLiteral("segundo.qlv06");
  interaccion_->ResponderArchivo(primero);
  interaccion_->ResponderArchivo(segundo);
  QAction* generar = ventana_->Accion(QStringLiteral("actGenerar"));
  QMetaObject::invokeMethod(generar, &QAction::trigger, Qt::QueuedConnection);
  generar->trigger();
  const QDeadlineTimer limite(30000);
  while (!QFileInfo::exists(segundo) && !limite.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_TRUE(QFileInfo::exists(primero));
  EXPECT_TRUE(QFileInfo::exists(segundo));
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  EXPECT_TRUE(ventana_->Administrador()->Edificador(0)->Abierto());
}

TEST_F(TfrmPrincipalGenerarTest, UnArchivoEntregadoDuranteGenerarSeAbreAlTerminar) {
  AbrirVentana();
  // Another record file, with one activity; the system record gets a second.
  const QString otro = Ruta() + QStringLiteral("otro.qlv06"), destino = Ruta() + QStringLiteral("destino.qlv06");
  interaccion_->ResponderArchivo(otro);
  ventana_->Generar();
  ASSERT_EQ(ActividadesEnArchivo(otro), 1);
  ventana_.reset();
  NuevaActividad(QStringLiteral("Aprendizaje profundo"));
  AbrirVentana();
  // A later start hands the other file over while Generar posts what is being
  // typed, and again while its dialog works.
  QMetaObject::invokeMethod(
      ventana_.get(), [this, otro] { ventana_->AbrirArchivo(otro); }, Qt::QueuedConnection);
  bool entregado = false;
  perturbar_ = [&] {
    if (!entregado) ventana_->AbrirArchivo(otro);
    entregado = true;
  };
  interaccion_->ResponderArchivo(destino);
  ventana_->Generar();
  perturbar_ = nullptr;
  EXPECT_TRUE(entregado);
  // What was generated is the system record, whole.
  EXPECT_EQ(ActividadesEnArchivo(destino), 2);
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  // The handed-over file is opened afterwards.
  const QDeadlineTimer limite(10000);
  while (ventana_->Modo() != TComandosFicha::kModoGenerada && !limite.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(ventana_->Modo(), TComandosFicha::kModoGenerada);
  EXPECT_EQ(QFileInfo(ventana_->ArchivoFicha()).fileName(), QStringLiteral("otro.qlv06"));
}

}  // namespace
