/*
 * Drives the program's start-up through TArranque over an installation built by the fixture. The
 * tests check which hooks ran and in what order, which boxes appeared, what the splash window
 * listed and what Ejecutar returned. Each test builds a TArranque with its command-line arguments
 * and replaces hooks through its Ganchos member before calling Ejecutar. Afterwards it reads the
 * splash, debug and main windows that TArranque kept. Boxes normally go to the fixture's scripted
 * interaction service, which records them; one test swaps in the Qt-backed service to see real
 * boxes and puts the scripted one back afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "EAbortoSilencioso.h"
#include "TArranque.h"
#include "TBloqueoInstancia.h"
#include "TControladorPrueba.h"
#include "TServicioInteraccionQt.h"
#include "TfrmDebug.h"
#include "TfrmSplash.h"

namespace {

// Adds step recording to the controller fixture: pasos_ collects one tag per hook in call order,
// so a test can compare the whole sequence in one expectation.
class TArranqueTest : public TControladorPrueba {
 protected:
  // Hooks that record, in order, which of them ran.
  void Registrar(TArranque& arranque) {
    // With these three hooks replaced, the real record module, system connection and queries never
    // run here; each leaves only its tag.
    arranque.Ganchos.CrearModuloFicha = [this] { pasos_ << QStringLiteral("modulo"); };
    arranque.Ganchos.ConectarFichaSistema = [this] { pasos_ << QStringLiteral("conectar"); };
    arranque.Ganchos.AbrirConsultas = [this] { pasos_ << QStringLiteral("consultas"); };
  }
  // Start-up makes a Temporales folder under the installation path, so its presence tells whether
  // the run got past the single-instance check.
  bool HayTemporales() const { return QFileInfo(Ruta() + QStringLiteral("Temporales")).isDir(); }

  QStringList pasos_;
};

// With every installation file present, the run goes through all three hooks in order and shows no
// box. It leaves the splash visible, listing five status lines in the order the steps ran.
TEST_F(TArranqueTest, ConLaInstalacionCompletaRecorreLosPasosEnOrden) {
  CrearInstalacion();
  TArranque arranque({});
  Registrar(arranque);
  EXPECT_EQ(arranque.Ejecutar(), TArranque::Normal);
  EXPECT_EQ(pasos_, (QStringList{QStringLiteral("modulo"), QStringLiteral("conectar"), QStringLiteral("consultas")}));
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  EXPECT_TRUE(HayTemporales());
  ASSERT_NE(arranque.Splash(), nullptr);
  EXPECT_TRUE(arranque.Splash()->isVisible());
  EXPECT_EQ(arranque.Splash()->Estado(),
            (QStringList{QStringLiteral("Inicializando la aplicación..."),
                         QStringLiteral("Comprobando integridad del sistema..."),
                         QStringLiteral("Conectando a la ficha del sistema..."),
                         QStringLiteral("Accediendo a la información de la ficha..."),
                         QStringLiteral("Inicializando el entorno...")}));
  // Start-up records the help file name on the current controller.
  EXPECT_EQ(TControlador::Actual().ArchivoAyuda(), QStringLiteral("Velmora2006.hlp"));
  // Without a debug flag among the arguments no debug window is built.
  EXPECT_EQ(arranque.Debug(), nullptr);
}

TEST_F(TArranqueTest, SinFormularioNiAyudaMuestraElFatalYLuegoLaAdvertenciaYTermina) {
  // The two named files are left out of the installation, and the two boxes below show that both
  // are looked for during the integrity check.
  CrearInstalacion({QStringLiteral("Vedav.edf"), QStringLiteral("Velmora2006.hlp")});
  TArranque arranque({});
  Registrar(arranque);
  // The missing form file is fatal: its box comes first, the help warning follows, and Fallo is
  // returned.
  EXPECT_EQ(arranque.Ejecutar(), TArranque::Fallo);
  const auto mensajes = interaccion_->Mensajes();
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[0].Titulo, QStringLiteral("Error fatal"));
  EXPECT_EQ(mensajes[0].Texto,
            QStringLiteral("No se encontró el archivo de formulario dinámico de la ficha. El mismo se ha movido o "
                           "borrado.\r\nEl programa finalizará su ejecución. La reinstalación de la aplicación puede "
                           "resolver este problema."));
  EXPECT_EQ(mensajes[1].Titulo, QStringLiteral("Advertencia"));
  EXPECT_TRUE(mensajes[1].Texto.startsWith(QStringLiteral("No se encontró el archivo de Ayuda del Sistema.")));
  // The record module was made (step 6) but nothing after the check ran.
  EXPECT_EQ(pasos_, QStringList{QStringLiteral("modulo")});
  // The splash's last line shows that the run stopped at the integrity check, before the
  // connection step.
  EXPECT_EQ(arranque.Splash()->Estado().last(), QStringLiteral("Comprobando integridad del sistema..."));
}

// Start-up boxes must be parented to the visible splash and carry the stay-on-top flag, so the
// always-on-top splash cannot hide them.
TEST_F(TArranqueTest, LasCajasDelArranqueSeVenSobreLaVentanaDePresentacion) {
  CrearInstalacion({QStringLiteral("Vedav.edf"), QStringLiteral("Velmora2006.hlp")});
  // Real boxes this time, each one answered as soon as it shows.
  auto guion = FijarInteraccion(std::make_unique<TServicioInteraccionQt>());
  // One entry per box seen: its title, and whether it sat on the visible splash with the
  // stay-on-top flag set.
  struct TCaja {
    QString titulo;
    bool sobreLaPresentacion;
  };
  std::vector<TCaja> cajas;
  QTimer contestar;
  // A zero-interval timer fires on each turn of the event loop, including inside a modal box's own
  // loop. This way each box is inspected and answered as soon as it becomes the active modal
  // widget.
  QObject::connect(&contestar, &QTimer::timeout, [&cajas] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Until a message box is up and its buttons exist, the lambda returns and tries again on the
    // next turn.
    if (!caja || caja->buttons().isEmpty()) return;
    TfrmSplash* splash = TfrmSplash::Actual();
    cajas.push_back({caja->windowTitle(), splash && splash->isVisible() && caja->parentWidget() == splash &&
                                              caja->windowFlags().testFlag(Qt::WindowStaysOnTopHint)});
    // Clicking the first button closes the box so Ejecutar can go on; without it the run would
    // wait on the first modal.
    caja->buttons().first()->click();
  });
  contestar.start(0);
  TArranque arranque({});
  const int resultado = arranque.Ejecutar();
  // The timer is stopped before the scripted service comes back, so it answers no later box.
  contestar.stop();
  // FijarInteraccion returned the scripted service it replaced; handing it back restores the
  // recording that the fixture relies on.
  FijarInteraccion(std::move(guion));

  EXPECT_EQ(resultado, TArranque::Fallo);
  ASSERT_EQ(cajas.size(), 2u);
  EXPECT_EQ(cajas[0].titulo, QStringLiteral("Error fatal"));
  EXPECT_EQ(cajas[1].titulo, QStringLiteral("Advertencia"));
  for (const TCaja& caja : cajas) EXPECT_TRUE(caja.sobreLaPresentacion) << caja.titulo.toStdString();
}

// With only the help file missing there is a single warning box, and start-up still runs all three
// hooks and returns Normal.
TEST_F(TArranqueTest, SinAyudaAdvierteYSigue) {
  CrearInstalacion({QStringLiteral("Velmora2006.hlp")});
  TArranque arranque({});
  Registrar(arranque);
  EXPECT_EQ(arranque.Ejecutar(), TArranque::Normal);
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Titulo, QStringLiteral("Advertencia"));
  EXPECT_EQ(pasos_.size(), 3);
}

// Taking the instance lock first makes this run find another instance. It shows one information
// box, marks the program as terminating and returns Normal. It makes no temp folder and no splash,
// and calls no hook.
TEST_F(TArranqueTest, UnaSegundaInstanciaSoloMuestraLaInformacion) {
  CrearInstalacion();
  const auto otraInstancia = TBloqueoInstancia::Tomar(QStringLiteral("RudoZuzez"));
  ASSERT_TRUE(otraInstancia);
  TArranque arranque({});
  Registrar(arranque);
  EXPECT_EQ(arranque.Ejecutar(), TArranque::Normal);
  const auto mensajes = interaccion_->Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].Titulo, QStringLiteral("Información"));
  EXPECT_EQ(mensajes[0].Icono, TIconoMensaje::Informacion);
  EXPECT_EQ(mensajes[0].Botones, unsigned(mbOK));
  EXPECT_EQ(mensajes[0].Texto, QStringLiteral("Existe una instancia de Vedav ejecutándose. No puede iniciarse más de "
                                              "una vez en un mismo equipo."));
  EXPECT_TRUE(cfTerminando());
  EXPECT_FALSE(HayTemporales());
  EXPECT_EQ(arranque.Splash(), nullptr);
  EXPECT_EQ(TfrmSplash::Actual(), nullptr);
  EXPECT_TRUE(pasos_.isEmpty());
}

// Only the first argument counts, and its case is ignored: -DEBUG and -Debug open the window,
// while -debug in second place or debug without the dash do not.
TEST_F(TArranqueTest, LaVentanaDebugSoloSiElPrimerArgumentoEsDebugEnCualquierCaja) {
  CrearInstalacion();
  const struct {
    QStringList Argumentos;
    bool Debug;
  } kCasos[] = {
      {{QStringLiteral("-DEBUG")}, true},
      {{QStringLiteral("-Debug"), QStringLiteral("ficha.qlv06")}, true},
      {{QStringLiteral("ficha.qlv06"), QStringLiteral("-debug")}, false},
      {{QStringLiteral("debug")}, false},
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.Argumentos.join(QLatin1Char(' ')).toStdString());
    controlador_.reset();  // a fresh run: the lock and the log start over
    controlador_ = std::make_unique<TControlador>();
    TArranque arranque(caso.Argumentos);
    EXPECT_EQ(arranque.Ejecutar(), TArranque::Normal);
    EXPECT_EQ(arranque.Debug() != nullptr, caso.Debug);
    if (arranque.Debug()) {
      EXPECT_TRUE(arranque.Debug()->isVisible());
      // It listens from its creation: the check's log lines reached it.
      EXPECT_TRUE(arranque.Debug()->Texto().contains(QStringLiteral("cfComprobarIntegridad")));
    }
  }
}

// An exception thrown by a hook before the main window appears becomes a box titled Error whose
// text is the exception's message, and Ejecutar returns Fallo.
TEST_F(TArranqueTest, UnErrorAntesDeLaVentanaPrincipalMuestraSuTextoYTermina) {
  CrearInstalacion();
  TArranque arranque({});
  Registrar(arranque);
  // This replaces the recorder set just above, so the connection step throws instead of leaving a
  // tag.
  arranque.Ganchos.ConectarFichaSistema = [] { throw std::runtime_error("No se pudo conectar la base"); };
  EXPECT_EQ(arranque.Ejecutar(), TArranque::Fallo);
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Titulo, QStringLiteral("Error"));
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto, QStringLiteral("No se pudo conectar la base"));
  EXPECT_EQ(pasos_, QStringList{QStringLiteral("modulo")});

  // A silent stop ends it without a box.
  controlador_.reset();
  controlador_ = std::make_unique<TControlador>();
  // Clearing the boxes recorded by the first run keeps the emptiness check below about the second
  // run alone.
  interaccion_->Limpiar();
  TArranque otro({});
  // The module hook ends the run through AbortoSilencioso; Ejecutar still reports Fallo but shows
  // no box.
  otro.Ganchos.CrearModuloFicha = [] { AbortoSilencioso(); };
  EXPECT_EQ(otro.Ejecutar(), TArranque::Fallo);
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

// Ejecutar stays in the event loop until the window returned by CrearVentanaPrincipal closes, and
// only then returns Normal.
TEST_F(TArranqueTest, ElBucleDeMensajesDuraLoQueLaVentanaPrincipal) {
  CrearInstalacion();
  TArranque arranque({});
  bool cerrada = false;
  arranque.Ganchos.CrearVentanaPrincipal = [&] {
    auto ventana = std::make_unique<QWidget>();
    ventana->show();
    // The single-shot timer fires only once the event loop turns, so the close happens inside
    // Ejecutar's loop; with the window as context, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, ventana.get(), [&, v = ventana.get()] {
      cerrada = true;
      v->close();
    });
    return ventana;
  };
  EXPECT_EQ(arranque.Ejecutar(), TArranque::Normal);
  EXPECT_TRUE(cerrada);
  ASSERT_NE(arranque.VentanaPrincipal(), nullptr);
  // The window was closed but is still held, so VentanaPrincipal gives a live widget that reports
  // not visible.
  EXPECT_FALSE(arranque.VentanaPrincipal()->isVisible());
}

}  // namespace
