/*
 * Tests the main window of the record program against a module fixture whose user interaction is
 * scripted: file pickers, message boxes and named dialogs get their answers queued before the
 * window asks. Each test builds a window over the fixture module, optionally with command-line
 * arguments, and drives it through its public commands. The window switches between the system
 * record and a generated record file opened into a working folder under "Temporales". The tests
 * check its mode, title, command visibility, files on disk, table rows, shown messages and log
 * lines. The fixture also moves a manual clock forward whenever the event loop turns, so dialogs
 * that wait on time can finish.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

#include "EAbortoSilencioso.h"
#include "EConjuntoDatos.h"
#include "EErrorBaseDatos.h"
#include "EedfError.h"
#include "FControlador.h"
#include "ManejadorExcepciones.h"
#include "ManejoExcepciones.h"
#include "OperacionesFicha.h"
#include "TFichaModuloPrueba.h"
#include "TPanelContenedor.h"
#include "TPanelNavegador.h"
#include "TPanelRequeridos.h"
#include "TPanelTitulo.h"
#include "TScrollBoxContenedor.h"
#include "TVistaFormulario.h"
#include "TipoComponente.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"
#include "TfrmAyuda.h"
#include "TfrmPrincipal.h"
#include "TnxMemQuery.h"

namespace {

// Fixture shared by every test here; reloj_, interaccion_, modulo_ and correo_ come from
// TFichaModuloPrueba, while this class adds the clock-driving timer and the tip counter.
class TfrmPrincipalTest : public TFichaModuloPrueba {
 protected:
  // The base SetUp runs first because everything after it uses the clock, the interaction script
  // and the module that it prepares. The dialog answers are registered before any window exists,
  // so a tip shown while a window is being constructed is already counted.
  void SetUp() override {
    TFichaModuloPrueba::SetUp();
    // The program's definition, in the encoding it is installed with: the
    // window builds its form from it.
    InstalarDefinicionPrograma();
    // The dialogs wait on the clock: it moves on a tenth of a second every
    // time the event loop turns.
    reloj_->avanzar = false;
    // A zero-interval QTimer fires on each pass of the event loop, so every pass adds 100 to tick;
    // five passes of processEvents move the clock on by 500.
    QObject::connect(&pasoReloj_, &QTimer::timeout, [this] { reloj_->tick += 100; });
    pasoReloj_.start(0);
    Conectar();
    // The record-generation dialog is not answered by the script; it runs until it closes itself.
    interaccion_->ResponderDialogo(QStringLiteral("frmGenerarFicha"), TInteraccionGuion::MostrarHastaCerrar);
    // Every appearance of the quick-help tip is counted in consejos_ and then dismissed, so tests
    // can assert exactly how many times the tip was shown (0 to 3 below).
    interaccion_->ResponderDialogo(QStringLiteral("frmAyudaRapida"), [this](QDialog&) {
      ++consejos_;
      return int(QDialog::Rejected);
    });
  }
  // The clock timer is stopped before the base teardown, so its lambda no longer fires once the
  // fixture it writes to has been torn down.
  void TearDown() override {
    pasoReloj_.stop();
    TFichaModuloPrueba::TearDown();
  }

  // The window is built over the fixture module with the given arguments. Events are then
  // processed once, so work the constructor left on the event loop has run before the test
  // inspects the window.
  std::unique_ptr<TfrmPrincipal> Ventana(const QStringList& argumentos = {}) {
    auto ventana = std::make_unique<TfrmPrincipal>(*modulo_, argumentos);
    QCoreApplication::processEvents();
    return ventana;
  }
  // Returns the visibility of the named action; action names are plain ASCII, so Latin-1
  // conversion is enough.
  static bool Visible(TfrmPrincipal& ventana, const char* accion) {
    return ventana.Accion(QString::fromLatin1(accion))->isVisible();
  }
  // Adds each activity to the system record, then writes a generated record file named nombre
  // under Ruta() and returns its full path. For example, Generada("A.qlv06", {"Uno"}) returns
  // Ruta() + "A.qlv06", and that file holds the activity Uno.
  QString Generada(const QString& nombre, const QStringList& actividades) {
    for (const QString& actividad : actividades) NuevaActividad(actividad);
    const QString archivo = Ruta() + nombre;
    cfGenerarFicha(*modulo_, archivo);
    return archivo;
  }
  // Counts the rows of the Actividades table whose Actividad column equals nombre, which is
  // spliced between single quotes in the filter.
  qint64 Actividades(const QString& nombre) {
    return Filas(QStringLiteral("Actividades"), QStringLiteral("Actividad = '") + nombre + QLatin1Char('\''));
  }
  // Titles of every message box shown so far, in the order they appeared.
  std::vector<QString> TitulosMensajes() const {
    std::vector<QString> titulos;
    for (const TMensaje& m : interaccion_->Mensajes()) titulos.push_back(m.Titulo);
    return titulos;
  }

  // Zero-interval timer that advances reloj_ on each event-loop pass; it is started in SetUp and
  // stopped in TearDown.
  QTimer pasoReloj_;
  // Number of times the quick-help tip dialog was shown to this fixture.
  int consejos_ = 0;
};

// At start-up no file is open: both the logical and the displayed mode are the system record. Only
// commands for that record are visible, and saving and closing stay hidden until a generated
// record is opened.
TEST_F(TfrmPrincipalTest, ArrancaEnLaFichaDelSistemaConLosComandosDeEseModo) {
  auto ventana = Ventana();
  EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Quelvar - Posgrado "));
  EXPECT_EQ(ventana->Modo(), TfrmPrincipal::kModoSistema);
  EXPECT_EQ(ventana->ModoMostrado(), TfrmPrincipal::kModoSistema);
  EXPECT_EQ(ventana->Titulo()->Etiqueta()->text(), QStringLiteral("Vedav del Sistema"));
  EXPECT_EQ(ventana->Titulo()->ColorDesde(), QColor(150, 150, 235));
  EXPECT_EQ(ventana->Titulo()->ColorHasta(), QColor(21, 45, 157));
  EXPECT_EQ(ventana->TextoEstado(), QStringLiteral("Listo"));
  EXPECT_TRUE(Visible(*ventana, "actNuevaBlanco"));
  EXPECT_TRUE(Visible(*ventana, "actGenerar"));
  EXPECT_TRUE(Visible(*ventana, "actImportarFichaGenerada"));
  EXPECT_TRUE(ventana->MenuImportar()->menuAction()->isVisible());
  EXPECT_FALSE(Visible(*ventana, "actGuardar"));
  EXPECT_FALSE(Visible(*ventana, "actCerrar"));
  EXPECT_FALSE(ventana->Accion(QStringLiteral("actConvertirFichaTDB"))->isEnabled());
  // Two-part hints: the short part is the tooltip, the long one the status text.
  const QAction* abrir = ventana->Accion(QStringLiteral("actAbrir"));
  EXPECT_EQ(abrir->toolTip(), QStringLiteral("Abrir ficha"));
  EXPECT_EQ(abrir->statusTip(), QStringLiteral("Permite abrir una ficha guardada anteriormente con esta aplicación."));
  EXPECT_EQ(abrir->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
}

// One scripted session covers generate, open, edit, save, reopen, close and import, in that order.
// Each step depends on the state the previous one left.
TEST_F(TfrmPrincipalTest, LaSesionDeUnDocenteGeneraAbreGuardaCierraEImporta) {
  auto ventana = Ventana();
  NuevaActividad(QStringLiteral("Redes neuronales"));

  // Generar ficha.
  const QString archivo = Ruta() + QStringLiteral("Mi ficha.qlv06");
  // The next file dialog is answered with this path, so Generar writes there without any picker
  // being shown.
  interaccion_->ResponderArchivo(archivo);
  ventana->Generar();
  ASSERT_TRUE(QFileInfo::exists(archivo));
  EXPECT_EQ(ventana->TextoEstado(), QStringLiteral("Listo"));

  // Abrir: generated-record mode, and the tip once.
  interaccion_->ResponderArchivo(archivo);
  ventana->Abrir();
  QCoreApplication::processEvents();
  EXPECT_EQ(ventana->Modo(), TfrmPrincipal::kModoGenerada);
  EXPECT_EQ(ventana->ModoMostrado(), TfrmPrincipal::kModoGenerada);
  EXPECT_EQ(ventana->ArchivoFicha(), archivo);
  EXPECT_EQ(ventana->Titulo()->Etiqueta()->text(), QStringLiteral("Vedav generada - Mi ficha.qlv06"));
  EXPECT_EQ(ventana->Titulo()->ColorDesde(), QColor(46, 194, 98));
  EXPECT_TRUE(Visible(*ventana, "actGuardar"));
  EXPECT_TRUE(Visible(*ventana, "actCerrar"));
  EXPECT_FALSE(Visible(*ventana, "actNuevaBlanco"));
  EXPECT_FALSE(Visible(*ventana, "actGenerar"));
  EXPECT_FALSE(ventana->MenuImportar()->menuAction()->isVisible());
  EXPECT_EQ(consejos_, 1);
  // Opening unpacks the record into a working folder under "Temporales" beside the test root.
  EXPECT_TRUE(ventana->CarpetaTrabajo().startsWith(Ruta() + QStringLiteral("Temporales/")));

  // Edit and save: the file holds the change.
  NuevaActividad(QStringLiteral("Visión artificial"));
  EXPECT_TRUE(ventana->CambiosSinGuardar());
  ventana->GuardarFicha();
  EXPECT_FALSE(ventana->CambiosSinGuardar());
  EXPECT_EQ(ActividadesEnArchivo(archivo), 2);

  // Opening another file from mode 1 shows no tip and keeps the first working folder.
  const QString primeraCarpeta = ventana->CarpetaTrabajo();
  interaccion_->ResponderArchivo(archivo);
  ventana->Abrir();
  EXPECT_EQ(consejos_, 1);
  EXPECT_TRUE(QFileInfo::exists(primeraCarpeta));
  EXPECT_NE(ventana->CarpetaTrabajo(), primeraCarpeta);

  // Cerrar: back on the system record, which never had the second activity.
  ventana->CerrarFicha();
  QCoreApplication::processEvents();
  EXPECT_EQ(ventana->Modo(), TfrmPrincipal::kModoSistema);
  EXPECT_EQ(consejos_, 2);
  EXPECT_EQ(Actividades(QStringLiteral("Visión artificial")), 0);

  // Importar: the system record takes the file's contents; a backup is made.
  interaccion_->ResponderArchivo(archivo);
  ventana->ImportarFichaGenerada();
  EXPECT_EQ(ventana->Modo(), TfrmPrincipal::kModoSistema);
  EXPECT_EQ(consejos_, 3);
  EXPECT_TRUE(QFileInfo::exists(Ruta() + QStringLiteral("Vedav del Sistema-Backup.qlv06")));
  EXPECT_EQ(Actividades(QStringLiteral("Visión artificial")), 1);
  EXPECT_EQ(Actividades(QStringLiteral("Redes neuronales")), 1);
  EXPECT_TRUE(modulo_->nxqActividadesInvestigacion().Activo());
  // A normal session must show no message box at all.
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

// The first close is answered Cancel, so the record stays open. The second close is answered Yes,
// which saves and then closes. That makes two confirmation boxes, and the file ends up holding
// both activities.
TEST_F(TfrmPrincipalTest, CerrarConCambiosPreguntaSiGuardarlos) {
  const QString archivo = Generada(QStringLiteral("Cambios.qlv06"), {QStringLiteral("Uno")});
  auto ventana = Ventana({archivo});
  ASSERT_EQ(ventana->Modo(), TfrmPrincipal::kModoGenerada);
  NuevaActividad(QStringLiteral("Dos"));
  interaccion_->ResponderMensaje(mbCancelar);
  ventana->CerrarFicha();
  EXPECT_EQ(ventana->Modo(), TfrmPrincipal::kModoGenerada);
  interaccion_->ResponderMensaje(mbSi);
  ventana->CerrarFicha();
  EXPECT_EQ(ventana->Modo(), TfrmPrincipal::kModoSistema);
  EXPECT_EQ(ActividadesEnArchivo(archivo), 2);
  EXPECT_EQ(TitulosMensajes(), (std::vector<QString>{QStringLiteral("Confirmación"), QStringLiteral("Confirmación")}));
}

TEST_F(TfrmPrincipalTest, UnArgumentoConBlancosSinComillasAbreLaFichaGenerada) {
  const QString archivo = Generada(QStringLiteral("Ficha de prueba 2026.qlv06"), {QStringLiteral("Uno")});
  // The path is passed as separate arguments split at its blanks; the window must join them back
  // into the one path. A window started on a file shows no tip.
  auto ventana = Ventana(archivo.split(QLatin1Char(' ')));
  EXPECT_EQ(ventana->Modo(), TfrmPrincipal::kModoGenerada);
  EXPECT_EQ(ventana->ArchivoFicha(), archivo);
  EXPECT_EQ(consejos_, 0);
  // An option argument is not taken as a file, so the window stays on the system record.
  auto depuracion = Ventana({QStringLiteral("-debug")});
  EXPECT_EQ(depuracion->Modo(), TfrmPrincipal::kModoSistema);
}

TEST_F(TfrmPrincipalTest, AbrirUnArchivoInvalidoORotoVuelveALaFichaAnterior) {
  NuevaActividad(QStringLiteral("Se queda"));
  EscribirArchivo(QStringLiteral("vieja.tdb"), "no es un archivo de fichas");
  EscribirArchivo(QStringLiteral("rota.qlv06"), "tampoco");
  // A zip whose table is not a database.
  const QString carpeta = Ruta() + QStringLiteral("Temporales/rara");
  EscribirArchivo(QStringLiteral("Temporales/rara/Actividades.nx1"), "esto no es una base de datos");
  cfComprimir(carpeta + QStringLiteral("/*.nx1"), Ruta() + QStringLiteral("danada.qlv06"));
  auto ventana = Ventana();

  // One case per file: the answers queued for its message boxes and the expected opening words of
  // each box, in order.
  struct TCaso {
    QString archivo;
    std::vector<TBotonMensaje> respuestas;
    std::vector<QString> textos;  // the boxes' first words
  };
  const std::vector<TCaso> casos = {
      {QStringLiteral("vieja.tdb"), {mbSi}, {QStringLiteral("Está intentando abrir")}},
      {QStringLiteral("vieja.tdb"),
       {mbNo},
       {QStringLiteral("Está intentando abrir"), QStringLiteral("El archivo seleccionado no es válido")}},
      {QStringLiteral("rota.qlv06"), {}, {QStringLiteral("El archivo seleccionado no es válido")}},
      {QStringLiteral("danada.qlv06"), {}, {QStringLiteral("El archivo seleccionado parece dañado")}},
  };
  // Each case clears the interaction log first, so message counts refer to that case only. Every
  // failure must leave the system record active, no file named, the status "Listo" and the earlier
  // activity still present.
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.archivo.toStdString());
    interaccion_->Limpiar();
    for (TBotonMensaje r : caso.respuestas) interaccion_->ResponderMensaje(r);
    interaccion_->ResponderArchivo(Ruta() + caso.archivo);
    ventana->Abrir();
    const auto mensajes = interaccion_->Mensajes();
    ASSERT_EQ(mensajes.size(), caso.textos.size());
    for (size_t i = 0; i < mensajes.size(); ++i) EXPECT_TRUE(mensajes[i].Texto.startsWith(caso.textos[i]));
    EXPECT_EQ(ventana->Modo(), TfrmPrincipal::kModoSistema);
    EXPECT_TRUE(ventana->ArchivoFicha().isEmpty());
    EXPECT_EQ(ventana->TextoEstado(), QStringLiteral("Listo"));
    EXPECT_TRUE(modulo_->nxqActividadesInvestigacion().Activo());
    EXPECT_EQ(Actividades(QStringLiteral("Se queda")), 1);
  }
  EXPECT_EQ(consejos_, 0);
}

// This open fails after a generated record is already open. The open record must keep its file
// name, working folder and unsaved changes, and saving afterwards still writes into the original
// file.
TEST_F(TfrmPrincipalTest, TrasUnAbrirFallidoGuardarSigueUsandoLaCarpetaDeLaFichaAbierta) {
  const QString archivo = Generada(QStringLiteral("Abierta.qlv06"), {QStringLiteral("Uno")});
  // A zip that unpacks, but whose table is not a database.
  EscribirArchivo(QStringLiteral("origen/datos.nx1"), QByteArray(8192, 'x'));
  cfComprimir(Ruta() + QStringLiteral("origen/*.nx1"), Ruta() + QStringLiteral("danada.qlv06"));
  auto ventana = Ventana({archivo});
  ASSERT_EQ(ventana->Modo(), TfrmPrincipal::kModoGenerada);
  const QString carpeta = ventana->CarpetaTrabajo();
  NuevaActividad(QStringLiteral("Dos"));

  // The first box asks whether to save the open record's changes. The second, checked below,
  // reports the damaged file.
  interaccion_->ResponderMensaje(mbNo);  // the open record's changes: not saved now
  interaccion_->ResponderArchivo(Ruta() + QStringLiteral("danada.qlv06"));
  ventana->Abrir();
  ASSERT_EQ(interaccion_->Mensajes().size(), 2u);
  EXPECT_TRUE(interaccion_->Mensajes()[1].Texto.startsWith(QStringLiteral("El archivo seleccionado parece dañado")));
  EXPECT_EQ(ventana->ArchivoFicha(), archivo);
  EXPECT_EQ(ventana->CarpetaTrabajo(), carpeta);
  EXPECT_TRUE(ventana->CambiosSinGuardar());
  ventana->GuardarFicha();
  EXPECT_FALSE(ventana->CambiosSinGuardar());
  EXPECT_EQ(ActividadesEnArchivo(archivo), 2);
}

// Closing the main window asks for confirmation; answering Yes closes it and removes the whole
// "Temporales" folder, including the open record's working folder.
TEST_F(TfrmPrincipalTest, CerrarLaVentanaBorraTemporalesConLaCarpetaDeLaFichaAbierta) {
  const QString archivo = Generada(QStringLiteral("Abierta.qlv06"), {QStringLiteral("Uno")});
  auto ventana = Ventana({archivo});
  ASSERT_EQ(ventana->Modo(), TfrmPrincipal::kModoGenerada);
  ASSERT_TRUE(QFileInfo(ventana->CarpetaTrabajo()).isDir());
  ventana->show();
  interaccion_->ResponderMensaje(mbSi);  // "¿Está seguro que desea salir de la aplicación?"
  ventana->close();
  EXPECT_FALSE(ventana->isVisible());
  EXPECT_FALSE(QFileInfo::exists(Ruta() + QStringLiteral("Temporales")));
}

// Each font step is 2 points, with limits of 4 and 20. From 6, reducing gives 4 and disables the
// reduce command. From 18, increasing gives 20 and disables the increase command, while the other
// command stays enabled.
TEST_F(TfrmPrincipalTest, ElTamanoDeFuenteSeDetieneEnSusLimites) {
  auto ventana = Ventana();
  QAction* reducir = ventana->Accion(QStringLiteral("actReducirFuente"));
  QAction* aumentar = ventana->Accion(QStringLiteral("actAumentarFuente"));
  ventana->Plantilla().FuenteGeneral().FijarSize(6);
  ventana->ReducirFuente();
  EXPECT_EQ(ventana->Plantilla().FuenteGeneral().Size(), 4);
  EXPECT_FALSE(reducir->isEnabled());
  EXPECT_TRUE(aumentar->isEnabled());
  ventana->Plantilla().FuenteGeneral().FijarSize(18);
  ventana->AumentarFuente();
  EXPECT_EQ(ventana->Plantilla().FuenteGeneral().Size(), 20);
  EXPECT_FALSE(aumentar->isEnabled());
  EXPECT_TRUE(reducir->isEnabled());
  EXPECT_TRUE(TextosBitacora().contains(
      QStringLiteral("frmPrincipal.actAumentarFuenteExecute: Cambiando el tamaño de fuente del formulario")));
}

// Sending by mail first generates the record into Temporales/Vedav.xr24 and hands it to the mail
// client with subject "Vedav" and no recipient. When the client refuses the message, no box is
// shown to the user.
TEST_F(TfrmPrincipalTest, EnviarPorCorreoGeneraLaFichaYLaEntregaSinDestinatario) {
  auto ventana = Ventana();
  NuevaActividad(QStringLiteral("Para enviar"));
  correo_->resultado = false;  // a client that refuses the message: nothing is shown
  ventana->EnviarCorreo();
  ASSERT_EQ(correo_->enviados.size(), 1u);
  EXPECT_EQ(correo_->enviados[0].Asunto, QStringLiteral("Vedav"));
  EXPECT_TRUE(correo_->enviados[0].Destinatario.isEmpty());
  EXPECT_EQ(correo_->enviados[0].Adjuntos, QStringList{Ruta() + QStringLiteral("Temporales/Vedav.xr24")});
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

TEST_F(TfrmPrincipalTest, ElManejadorDeErroresMuestraCadaClaseComoCorresponde) {
  QStringList ventanas;
  // Each error window shown is dismissed after its description text is recorded, so the list keeps
  // the order in which errors reached a window.
  interaccion_->ResponderDialogo(QStringLiteral("frmError"), [&](QDialog& dialogo) {
    ventanas << dialogo.findChild<QObject*>(QStringLiteral("memDescripcion"))->property("plainText").toString();
    return int(QDialog::Rejected);
  });
  // Wraps any exception value in an exception_ptr, in the form the handlers take.
  auto error = [](auto e) { return std::make_exception_ptr(e); };
  {
    // A control that cannot post hands its error to the process-wide handler,
    // which the window makes its own.
    auto ventana = Ventana();
    // While a window exists it owns the process-wide handler: a duplicate-key error is shown with
    // the integrity text instead of the database's own text.
    ManejarExcepcion(error(EErrorBaseDatos(EErrorBaseDatos::ClaveDuplicada, QStringLiteral("UNIQUE constraint"))));
  }
  // Each error class gets its own reaction. A database error with an unrecognized code shows its
  // original text, and a definition error shows its message and logs its code. The silent abort is
  // ignored, while a dataset error shows an information box and is rethrown as a silent abort.
  EXPECT_EQ(appEventosException(error(EErrorBaseDatos(20001, QStringLiteral("near x: syntax error")))),
            TReaccionExcepcion::VentanaError);
  EXPECT_EQ(appEventosException(error(EedfError(QStringLiteral("Punto mal formado"), 12, QStringLiteral("línea 4")))),
            TReaccionExcepcion::VentanaError);
  EXPECT_EQ(appEventosException(error(EAbortoSilencioso())), TReaccionExcepcion::Ignorada);
  EXPECT_THROW(appEventosException(error(EConjuntoDatos(QStringLiteral("x")))), EAbortoSilencioso);
  // Three error windows are expected, in the order raised; the silent abort and the dataset error
  // open none.
  EXPECT_EQ(ventanas, (QStringList{QStringLiteral("Error de integridad. El valor que se está intentando guardar ya "
                                                  "existe y no puede ser duplicado."),
                                   QStringLiteral("near x: syntax error"), QStringLiteral("Punto mal formado")}));
  const auto mensajes = interaccion_->Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].Titulo, QStringLiteral("Información"));
  EXPECT_EQ(mensajes[0].Texto, QStringLiteral("La información no pudo ser almacenada. Por favor verifique que "
                                              "corresponda el tipo de información ingresado."));
  const QStringList bitacora = TextosBitacora();
  EXPECT_TRUE(bitacora.contains(QStringLiteral("frmPrincipal.appEventosException: Código de error: 12")));
  EXPECT_TRUE(bitacora.contains(QStringLiteral("frmPrincipal.appEventosException: La excepción EnxDatabaseError no se "
                                               "ha reconocido. Mostrando la información original")));
}

TEST_F(TfrmPrincipalTest, LaAyudaListaSusSeccionesYBuscaEnLaPagina) {
  // The help file is copied into the test root so the help window can find it there.
  QFile::copy(RutaFuentes() + QStringLiteral("/data/Velmora2006.hlp"), Ruta() + QStringLiteral("Velmora2006.hlp"));
  auto ventana = Ventana();
  ventana->Contenidos();
  auto* ayuda = ventana->findChild<TfrmAyuda*>();
  ASSERT_NE(ayuda, nullptr);
  // The help lists at least ten sections. Buscar returns a positive count for a word in the page
  // and zero for a word that is absent.
  EXPECT_GE(ayuda->Contenidos().size(), 10);
  EXPECT_GT(ayuda->Buscar(QStringLiteral("investigador")), 0);
  EXPECT_EQ(ayuda->Buscar(QStringLiteral("palabra-que-no-está")), 0);
  ayuda->close();
}

// Pictures for a look by eye: with VEDAV_CAPTURAS naming a folder, the window
// in both modes and the help window are grabbed to PNG files there. Run under
// a virtual display (QT_QPA_PLATFORM=xcb xvfb-run -a ...).
// Runs the event loop until the form has been laid out for its present width.
void EsperarDisposicion(TfrmPrincipal& ventana) {
  // Looks up the timer named "medida" inside the form's inner container; when none exists, the
  // wait depends only on the loop count below.
  auto* medida = ventana.Administrador()->Edificador(0)->Vista()->ObtenerContenedorInterno()->findChild<QTimer*>(
      QStringLiteral("medida"));
  QDeadlineTimer plazo(5000);
  // Runs at least five passes of the event loop, then keeps going while the "medida" timer is
  // active, giving up after 5 seconds. Each pass processes events for at most 20 ms.
  for (int vueltas = 0; (vueltas < 5 || (medida && medida->isActive())) && !plazo.hasExpired(); ++vueltas)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST_F(TfrmPrincipalTest, CapturasDeLaVentana) {
  const QString carpeta = qEnvironmentVariable("VEDAV_CAPTURAS");
  // Without the folder variable there is nothing to save to, so the test is skipped rather than
  // failed.
  if (carpeta.isEmpty()) GTEST_SKIP() << "VEDAV_CAPTURAS no está definida";
  QDir().mkpath(carpeta);
  QFile::copy(RutaFuentes() + QStringLiteral("/data/Velmora2006.hlp"), Ruta() + QStringLiteral("Velmora2006.hlp"));
  const QString archivo = Generada(QStringLiteral("Ficha de García.qlv06"), {QStringLiteral("Redes neuronales")});
  auto ventana = Ventana();
  ventana->resize(1400, 900);
  ventana->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(ventana->grab().save(carpeta + QStringLiteral("/principal-sistema.png")));
  interaccion_->ResponderArchivo(archivo);
  ventana->Abrir();
  // The required-information panel is switched on before the grab so the picture shows it beside
  // the form. The wait lets the form lay itself out again for the narrower width.
  ventana->Accion(QStringLiteral("actInformacionRequerida"))->setChecked(true);
  EsperarDisposicion(*ventana);
  EXPECT_TRUE(ventana->grab().save(carpeta + QStringLiteral("/principal-generada.png")));
  ventana->Contenidos();
  auto* ayuda = ventana->findChild<TfrmAyuda*>();
  ASSERT_NE(ayuda, nullptr);
  ayuda->Buscar(QStringLiteral("investigadores"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(ayuda->grab().save(carpeta + QStringLiteral("/ayuda.png")));
  ayuda->close();
}

// The component of that name in the window's form: its control of class T.
template <class T>
T* ControlDelFormulario(TfrmPrincipal& ventana, const QString& nombre) {
  // Walks the containers of the first builder's form and matches components by name through
  // IItemPuntoPropiedades. It returns the first child of type T in the matching container, or
  // nullptr when no container with that name holds one.
  for (TPanelContenedor* c : ventana.Administrador()->Edificador(0)->Vista()->ObtenerContenedores())
    if (auto p = Soporta<IItemPuntoPropiedades>(c->Componente()); p && p->ObtenerNombre() == nombre)
      if (T* control = c->findChild<T*>()) return control;
  return nullptr;
}

TEST_F(TfrmPrincipalTest, LaFuenteYLaInformacionRequeridaLleganAlCampoDelFormulario) {
  NuevaActividad(QStringLiteral("Redes"));
  auto ventana = Ventana();
  ventana->resize(1200, 800);
  ventana->show();
  // The window is made active so that QApplication::focusWidget reports the field focused at the
  // end of the test.
  QApplication::setActiveWindow(ventana.get());
  QCoreApplication::processEvents();
  // "Aumentar fuente" reaches the form's fields and titles.
  const int tamano = ventana->Plantilla().FuenteGeneral().Size();
  ventana->AumentarFuente();
  // Increasing the font by one step adds 2 points to both a form field and a section title.
  auto* apellido = ControlDelFormulario<QLineEdit>(*ventana, QStringLiteral("tCuadro7"));
  ASSERT_NE(apellido, nullptr);
  EXPECT_EQ(apellido->font().pointSize(), tamano + 2);
  EXPECT_EQ(ControlDelFormulario<QLabel>(*ventana, QStringLiteral("seccion1_1"))->font().pointSize(), tamano + 2);
  ventana->ReducirFuente();
  // The field is looked up again rather than reused, so the check holds even if the form rebuilt
  // its controls.
  apellido = ControlDelFormulario<QLineEdit>(*ventana, QStringLiteral("tCuadro7"));
  EXPECT_EQ(apellido->font().pointSize(), tamano);

  // A line of the missing information puts the cursor in the field it names.
  ventana->Accion(QStringLiteral("actInformacionRequerida"))->setChecked(true);
  QCoreApplication::processEvents();
  auto* panel = ventana->findChild<TPanelRequeridos*>();
  ASSERT_NE(panel, nullptr);
  int indice = -1, items = 0;
  // Only leaf items that have a parent are counted, so indice is the wanted line's position among
  // those leaves. That is the index ActivarItem takes.
  for (QTreeWidgetItemIterator it(panel->Lista()); *it; ++it) {
    if ((*it)->childCount() > 0 || !(*it)->parent()) continue;
    if ((*it)->text(0) == QStringLiteral("1.1 - Completar el apellido del director.")) indice = items;
    ++items;
  }
  // On failure the panel's whole text is printed, showing which lines it held.
  ASSERT_GE(indice, 0) << panel->Texto().toStdString();
  panel->ActivarItem(indice);
  EXPECT_EQ(QApplication::focusWidget(), apellido);
}

}  // namespace

// The required-information panel takes room from the form of a record file
// opened beside it: the form is laid out again for its new width and keeps
// one navigator, standing above it.
TEST_F(TfrmPrincipalTest, UnaFichaAbiertaJuntoAlPanelDeRequeridosTieneUnSoloNavegador) {
  const QString archivo = Generada(QStringLiteral("Ficha con panel.qlv06"), {QStringLiteral("Redes neuronales")});
  auto ventana = Ventana();
  ventana->resize(1400, 900);
  ventana->show();
  QCoreApplication::processEvents();
  // Runs once with the panel switched on before opening the file and once with it off. In both
  // orders the opened form must end up with exactly one navigator.
  for (const bool panelAntes : {true, false}) {
    SCOPED_TRACE(panelAntes);
    ventana->Accion(QStringLiteral("actInformacionRequerida"))->setChecked(panelAntes);
    EsperarDisposicion(*ventana);
    interaccion_->ResponderArchivo(archivo);
    ventana->Abrir();
    ventana->Accion(QStringLiteral("actInformacionRequerida"))->setChecked(true);
    EsperarDisposicion(*ventana);
    EXPECT_EQ(ventana->findChildren<TPanelNavegador*>().size(), 1);
    for (TPanelContenedor* c : ventana->Administrador()->Edificador(0)->Vista()->ObtenerContenedores())
      if (TipoComponente(c->Componente()) == 18) {
        EXPECT_TRUE(c->isHidden());
      }
    // Closing returns to the system record, so the next pass opens the file from the same starting
    // state.
    ventana->CerrarFicha();
  }
}
