/*
 * Tests of TControlador, the single process-wide controller, and of the cf functions that reach it
 * through TControlador::Actual(). The TControladorPrueba fixture supplies a settable clock
 * (reloj_), a service that records message boxes (interaccion_) and a scratch installation folder
 * at Ruta(). Many cf calls add a fixed line to the controller's TBitacora, which keeps the newest
 * 100 lines and calls a listener on each. Failures come as EControlador exceptions with fixed
 * messages, and a fatal error only sets the terminating flag.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include "TAyudaEmergente.h"
#include "TBitacora.h"
#include "TCompresorZip.h"
#include "TConfiguracion.h"
#include "TControladorPrueba.h"

namespace {

using TControladorTest = TControladorPrueba;

TEST_F(TControladorTest, LosObjetosDelControladorSeCreanConSusLineasDeRegistroExactas) {
  // The fixture builds the controller first, so these four creation lines are the whole log at the
  // start.
  EXPECT_EQ(TextosBitacora(),
            (QStringList{
                QStringLiteral("FControlador.initialization: Se creará el control de la ayuda emergente"),
                QStringLiteral("FControlador.initialization: Se creará el control de configuración del sistema"),
                QStringLiteral("FControlador.initializacion: Se creará el control de compresión ZIP"),
                QStringLiteral("FControlador.initializacion: Se creará el control de descompresión ZIP"),
            }));
  // Only one controller may exist at a time, so a second construction throws std::logic_error.
  EXPECT_THROW(TControlador otro, std::logic_error);
  // Destroyed, the controller can be made again, with a fresh log.
  controlador_.reset();
  EXPECT_FALSE(TControlador::Existe());
  // cf functions need a live controller and throw std::logic_error without one.
  EXPECT_THROW(cfRegistrar(QStringLiteral("sin controlador")), std::logic_error);
  controlador_ = std::make_unique<TControlador>();
  // The new controller starts its own log, which again holds only its four creation lines.
  EXPECT_EQ(TextosBitacora().size(), 4);
}

TEST_F(TControladorTest, CadaLineaLlevaFechaCortaYHoraLargaDelSistema) {
  // The fake clock drives the timestamp. The date follows the system locale's short format, and
  // the time is checked loosely because the locale decides whether the hour has a leading zero.
  reloj_->ahora = QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4));
  cfRegistrar(QStringLiteral("Prueba.Operacion: Un texto"));
  const QString linea = TControlador::Actual().Bitacora().Lineas().last();
  const QString fecha = QLocale::system().toString(QDate(2026, 3, 7), QLocale::ShortFormat);
  EXPECT_TRUE(linea.startsWith(QLatin1Char('[') + fecha + QLatin1Char(' '))) << linea.toStdString();
  EXPECT_TRUE(linea.contains(QStringLiteral("05:04")) || linea.contains(QStringLiteral("5:04"))) << linea.toStdString();
  EXPECT_TRUE(linea.endsWith(QStringLiteral("] Prueba.Operacion: Un texto"))) << linea.toStdString();
}

TEST(TBitacoraTest, LaLinea101DesplazaALaPrimeraYCadaLineaAvisaAlOyente) {
  TBitacora bitacora;
  int avisos = 0;
  bitacora.FijarAlCambiar([&] { ++avisos; });
  for (int i = 1; i <= 101; ++i) bitacora.Agregar(QString::number(i));
  EXPECT_EQ(avisos, 101);
  ASSERT_EQ(bitacora.Lineas().size(), 100);
  EXPECT_EQ(bitacora.Lineas().first(), QStringLiteral("2"));
  EXPECT_EQ(bitacora.Lineas().last(), QStringLiteral("101"));
  // An empty function clears the listener, so later additions notify nobody.
  bitacora.FijarAlCambiar({});
  bitacora.Agregar(QStringLiteral("102"));
  EXPECT_EQ(avisos, 101);
}

// UltimasEntradas(n) joins the newest n lines, newest first, with CRLF. An n of 0 still gives one
// line, and an empty log gives an empty string.
TEST(TBitacoraTest, UltimasEntradasDaLasMasNuevasPrimeroUnidasPorCRLF) {
  TBitacora bitacora;
  EXPECT_EQ(bitacora.UltimasEntradas(20), QString());
  for (const char* linea : {"uno", "dos", "tres"}) bitacora.Agregar(QString::fromUtf8(linea));
  EXPECT_EQ(bitacora.UltimasEntradas(20), QStringLiteral("tres\r\ndos\r\nuno"));
  EXPECT_EQ(bitacora.UltimasEntradas(2), QStringLiteral("tres\r\ndos"));
  EXPECT_EQ(bitacora.UltimasEntradas(1), QStringLiteral("tres"));
  EXPECT_EQ(bitacora.UltimasEntradas(0), QStringLiteral("tres"));
}

TEST_F(TControladorTest, ElAliasEsElPrefijoYOchoDigitosHexadecimalesEnMayusculas) {
  const struct {
    std::uint32_t Tick;
    const char* Alias;
  } kCasos[] = {{255, "xr24_000000FF"}, {0, "xr24_00000000"}, {0xABCDEF12u, "xr24_ABCDEF12"}, {0xFFFFFFFFu, "xr24_FFFFFFFF"}};
  // The alias is "xr24_" followed by the clock's 32-bit tick as eight upper-case hex digits, zero
  // padded: 255 gives 000000FF. Each call also logs the alias.
  for (const auto& caso : kCasos) {
    reloj_->tick = caso.Tick;
    EXPECT_EQ(cfObtenerAlias(), QString::fromUtf8(caso.Alias));
    EXPECT_EQ(TextosBitacora().last(),
              QStringLiteral("FControlador.cfObtenerAlias: Se obtuvo el alias generado ") + QString::fromUtf8(caso.Alias));
  }
}

TEST_F(TControladorTest, ValoresFijosDelSistema) {
  // cfRutaSistema returns the fixture's folder.
  EXPECT_EQ(cfRutaSistema(), Ruta());
  EXPECT_EQ(cfVersionSistema(), QStringLiteral("Versión 2.0.0.6 (compilación 28)"));
  EXPECT_EQ(TextosBitacora().last(), QStringLiteral("FControlador.cfVersionSistema: Versión 2.0.0.6 (compilación 28)"));
  EXPECT_EQ(cfSiNo(true), QStringLiteral("Sí"));
  EXPECT_EQ(cfSiNo(false), QStringLiteral("No"));
  reloj_->ahora = QDateTime(QDate(2031, 1, 1), QTime(0, 0));
  // cfAnioEquipo takes the year from the fake clock, not from the real date.
  EXPECT_EQ(cfAnioEquipo(), QStringLiteral("2031"));
  cfConfiguracion().EscribirEntero(QStringLiteral("Formulario"), QStringLiteral("FuenteSize"), 12);
  // A fresh TConfiguracion sees the value written through the controller, so both use the same
  // file.
  EXPECT_EQ(TConfiguracion().LeerEntero(QStringLiteral("Formulario"), QStringLiteral("FuenteSize"), 8), 12);
}

TEST_F(TControladorTest, EliminarSaltaLasEntradasConPuntoYConservaLaCarpetaSiSeLePide) {
  EscribirArchivo(QStringLiteral("Temporales/a.nx1"));
  EscribirArchivo(QStringLiteral("Temporales/.oculto"));
  EscribirArchivo(QStringLiteral("Temporales/.git/config"));
  EscribirArchivo(QStringLiteral("Temporales/xr24_00000001/b.nx1"));
  EscribirArchivo(QStringLiteral("Temporales/xr24_00000001/.c"));
  EscribirArchivo(QStringLiteral("fuera/importante.txt"), "no tocar");
  const QString temporales = Ruta() + QStringLiteral("Temporales");
  // The link inside the folder points outside it; cfEliminar must remove the link without
  // following it into what it points to.
  ASSERT_TRUE(QFile::link(Ruta() + QStringLiteral("fuera"), temporales + QStringLiteral("/enlace")));

  // Entries whose names start with a dot are skipped at every level. So xr24_00000001 survives
  // holding .c, and the folder itself stays too.
  cfEliminar(temporales, false);
  const auto todo = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  // A subfolder that keeps a dot entry cannot go; the error is ignored.
  EXPECT_EQ(QDir(temporales).entryList(todo),
            (QStringList{QStringLiteral(".git"), QStringLiteral(".oculto"), QStringLiteral("xr24_00000001")}));
  EXPECT_EQ(QDir(temporales + QStringLiteral("/xr24_00000001")).entryList(todo), QStringList{QStringLiteral(".c")});
  EXPECT_TRUE(QFile::exists(temporales + QStringLiteral("/.git/config")));
  // The link went, what it pointed to stayed.
  EXPECT_TRUE(QFile::exists(Ruta() + QStringLiteral("fuera/importante.txt")));
  EXPECT_TRUE(TextosBitacora().contains(QStringLiteral("FControlador.cfEliminar: Se eliminará la ubicación ") + temporales));
}

TEST_F(TControladorTest, EliminarTemporalQuitaLaCarpetaConTodoLoDeAdentro) {
  cfCrearTemporal();
  // Calling cfCrearTemporal on an existing folder does not fail.
  cfCrearTemporal();  // an existing folder is fine
  EscribirArchivo(QStringLiteral("Temporales/xr24_00000001/a.nx1"));
  // Names Qt would read as resource paths go too.
  EscribirArchivo(QStringLiteral("Temporales/xr24_00000001/:atos.nx1"));
  EscribirArchivo(QStringLiteral("Temporales/:carpeta/b.nx1"));
  // Everything under Temporales goes, names starting with ':' included, while Ruta() itself stays.
  cfEliminarTemporal();
  EXPECT_FALSE(QFileInfo::exists(Ruta() + QStringLiteral("Temporales")));
  EXPECT_TRUE(QFileInfo::exists(Ruta()));
}

TEST_F(TControladorTest, ComprimirYDescomprimirIdaYVueltaConSusLineasDeRegistro) {
  EscribirArchivo(QStringLiteral("Vedav del Sistema/Actividades.nx1"), "datos");
  const QString origen = Ruta() + QStringLiteral("Vedav del Sistema/*.nx1");
  const QString archivo = Ruta() + QStringLiteral("ficha.qlv06");
  // The origin is a wildcard pattern. After compressing, the compressor's file list is empty
  // again, so one call's files never carry into the next.
  cfComprimir(origen, archivo);
  EXPECT_TRUE(TControlador::Actual().CompresorZip().ListaArchivos().isEmpty());
  const QString destino = Ruta() + QStringLiteral("Temporales/xr24_000000FF");
  cfDescomprimir(archivo, destino);
  QFile extraido(destino + QStringLiteral("/Actividades.nx1"));
  ASSERT_TRUE(extraido.open(QIODevice::ReadOnly));
  EXPECT_EQ(extraido.readAll(), "datos");
  // cfBytes returns the archive's size on disk.
  EXPECT_EQ(cfBytes(archivo), QFileInfo(archivo).size());
  const QStringList textos = TextosBitacora();
  EXPECT_TRUE(textos.contains(QStringLiteral("FControlador.cfComprimir: Se comprimirá el origen ") + origen +
                              QStringLiteral(" en el archivo ") + archivo));
  EXPECT_TRUE(textos.contains(QStringLiteral("FControlador.cfDescomprimir: Se descomprimirá el archivo ") + archivo +
                              QStringLiteral(" en el destino ") + destino));
  EXPECT_EQ(textos.last(), QStringLiteral("FControlador.cfBytes: Se obtendrá el tamaño en bytes del archivo ") + archivo);
}

TEST_F(TControladorTest, LosFallosLlevanSusMensajesFijos) {
  const auto mensaje = [](const std::function<void()>& operacion) {
    try {
      operacion();
    } catch (const EControlador& error) {
      return error.Mensaje();
    }
    return QStringLiteral("<sin error>");
  };
  // A pattern that matches nothing fails with the fixed compression message, and the file list is
  // still cleared afterwards.
  EXPECT_EQ(mensaje([&] { cfComprimir(Ruta() + QStringLiteral("nada/*.nx1"), Ruta() + QStringLiteral("f.qlv06")); }),
            QStringLiteral("La operación de compresión no pudo ser completada. Por favor vuelva a intentarla."));
  EXPECT_TRUE(TControlador::Actual().CompresorZip().ListaArchivos().isEmpty());
  EXPECT_EQ(mensaje([&] { cfDescomprimir(Ruta() + QStringLiteral("no.qlv06"), Ruta() + QStringLiteral("Temporales/d")); }),
            QStringLiteral("La operación de descompresión no pudo ser completada. Por favor vuelva a intentarla."));
  EXPECT_TRUE(QFileInfo(Ruta() + QStringLiteral("Temporales")).isDir());  // made before the extraction
  const int lineas = TControlador::Actual().Bitacora().Lineas().size();
  // The mensaje lambda reads this failure only because EOperacionInvalida is caught as an
  // EControlador.
  EXPECT_THROW(cfBytes(Ruta() + QStringLiteral("no.qlv06")), EOperacionInvalida);
  EXPECT_EQ(mensaje([&] { cfBytes(Ruta() + QStringLiteral("no.qlv06")); }),
            QStringLiteral("No se pudo encontrar el archivo especificado. Por favor verifique la información y vuelva a "
                           "intentar la operación"));
  EXPECT_EQ(TControlador::Actual().Bitacora().Lineas().size(), lineas);  // no log line
}

TEST_F(TControladorTest, EsperarConBombeoAtiendeLosEventosYSinBombeoNo) {
  // With avanzar set, the tick moves during the wait, so the waits end without depending on real
  // time passing.
  reloj_->avanzar = true;
  bool atendido = false;
  QTimer::singleShot(0, [&] { atendido = true; });
  // Without pumping, the zero-delay timer queued above does not run during the wait.
  cfEsperar(3, false);
  EXPECT_FALSE(atendido);
  // The tick count wraps past zero during the wait.
  reloj_->tick = 0xFFFFFFFEu;
  cfEsperar(3, true);
  EXPECT_TRUE(atendido);
  // A tick below 100 shows the wait ran across the wrap. Ending at once, as comparing against
  // start plus 3 (itself wrapped to 1) would do, leaves the tick near the maximum.
  EXPECT_LT(reloj_->tick, 100u);
}

TEST_F(TControladorTest, ErrorFatalYAdvertencia) {
  // With false the box is a warning and the terminating flag stays off. With true it is a fatal
  // error, cfTerminando turns true, and the text gets a period plus the restart advice after a
  // CRLF.
  cfInformarError(QStringLiteral("No se encontró algo"), false);
  EXPECT_FALSE(cfTerminando());
  cfInformarError(QStringLiteral("No se encontró algo"), true);
  EXPECT_TRUE(cfTerminando());
  const auto mensajes = interaccion_->Mensajes();
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[0].Titulo, QStringLiteral("Advertencia"));
  EXPECT_EQ(mensajes[0].Texto, QStringLiteral("No se encontró algo."));
  EXPECT_EQ(mensajes[0].Icono, TIconoMensaje::Advertencia);
  EXPECT_EQ(mensajes[0].Botones, unsigned(mbOK));
  EXPECT_EQ(mensajes[1].Titulo, QStringLiteral("Error fatal"));
  EXPECT_EQ(mensajes[1].Texto, QStringLiteral("No se encontró algo.\r\nEl programa finalizará su ejecución. La "
                                               "reinstalación de la aplicación puede resolver este problema."));
  EXPECT_EQ(mensajes[1].Icono, TIconoMensaje::Error);
  EXPECT_EQ(mensajes[1].Botones, unsigned(mbOK));
}

const QString kFaltaFicha = QStringLiteral("No se encontró la Velmora del sistema. La misma se ha movido o borrado");
const QString kFaltaAddFiles = QStringLiteral(
    "No se encontró el archivo interno de comprobación del sistema. El mismo se ha movido o borrado");
const QString kFaltaEdf = QStringLiteral(
    "No se encontró el archivo de formulario dinámico de la ficha. El mismo se ha movido o borrado");
const QString kFaltaAyuda = QStringLiteral(
    "No se encontró el archivo de Ayuda del Sistema. El mismo se ha movido o borrado. El programa se iniciará de "
    "todas formas, pero la ayuda no estará disponible");

// Each case removes one of the four installation entries. Only a missing help file is not fatal,
// and all four checks run and are logged even after a fatal one.
TEST_F(TControladorTest, LaComprobacionDeIntegridadRevisaLasCuatroEntradasSiempre) {
  const struct {
    const char* Falta;
    QString Mensaje;
    bool Fatal;
  } kCasos[] = {
      {Instalacion::kFichaSistema, kFaltaFicha, true},
      {Instalacion::kFichaBlanco, kFaltaAddFiles, true},
      {Instalacion::kFormulario, kFaltaEdf, true},
      {Instalacion::kAyuda, kFaltaAyuda, false},
  };
  const QStringList kRegistro{
      QStringLiteral("FControlador.cfComprobarIntegridad: Se está comprobando la existencia de la ficha del sistema"),
      QStringLiteral("FControlador.cfComprobarIntegridad: Se está comprobando la existencia del archivo interno AddFiles"),
      QStringLiteral("FControlador.cfComprobarIntegridad: Se está comprobando la existencia del formulario dinámico EDF"),
      QStringLiteral("FControlador.cfComprobarIntegridad: Se está comprobando la existencia del archivo de Ayuda del "
                     "Sistema"),
  };
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.Falta);
    cfEliminar(Ruta(), false);
    // CrearInstalacion builds the installation without the entries listed.
    CrearInstalacion({QString::fromUtf8(caso.Falta)});
    interaccion_->Limpiar();
    // The terminating flag is cleared so that the previous fatal case does not carry over.
    TControlador::Actual().FijarTerminando(false);
    cfComprobarIntegridad();
    const auto mensajes = interaccion_->Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].Titulo, caso.Fatal ? QStringLiteral("Error fatal") : QStringLiteral("Advertencia"));
    EXPECT_TRUE(mensajes[0].Texto.startsWith(caso.Mensaje + QLatin1Char('.')));
    EXPECT_EQ(cfTerminando(), caso.Fatal);
    // The newest four log lines are the four checks, so none is skipped after a failure.
    EXPECT_EQ(TextosBitacora().mid(TextosBitacora().size() - 4), kRegistro);
  }

  // Nothing there: four boxes, in order.
  cfEliminar(Ruta(), false);
  interaccion_->Limpiar();
  cfComprobarIntegridad();
  const auto mensajes = interaccion_->Mensajes();
  ASSERT_EQ(mensajes.size(), 4u);
  EXPECT_TRUE(mensajes[0].Texto.startsWith(kFaltaFicha));
  EXPECT_TRUE(mensajes[1].Texto.startsWith(kFaltaAddFiles));
  EXPECT_TRUE(mensajes[2].Texto.startsWith(kFaltaEdf));
  // The help warning gets only a closing period, with no restart advice.
  EXPECT_EQ(mensajes[3].Texto, kFaltaAyuda + QLatin1Char('.'));

  // Everything there: no box. A file where the record folder should be does not count.
  cfEliminar(Ruta(), false);
  CrearInstalacion();
  interaccion_->Limpiar();
  cfComprobarIntegridad();
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  cfEliminar(Ruta(), false);
  CrearInstalacion({QString::fromUtf8(Instalacion::kFichaSistema)});
  EscribirArchivo(QString::fromUtf8(Instalacion::kFichaSistema));
  cfComprobarIntegridad();
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_TRUE(interaccion_->Mensajes()[0].Texto.startsWith(kFaltaFicha));
}

TEST_F(TControladorTest, LaInstanciaActivaSeVeMientrasOtroTengaElBloqueo) {
  // The first call takes the lock and finds no other instance; the second finds the lock held, by
  // the controller itself.
  EXPECT_FALSE(cfInstanciaActiva(QStringLiteral("RudoZuzez")));
  EXPECT_TRUE(cfInstanciaActiva(QStringLiteral("RudoZuzez")));
  // The lock belongs to the controller: gone with it.
  controlador_.reset();
  controlador_ = std::make_unique<TControlador>();
  // The lock went with the old controller, so the new one takes it as if first.
  EXPECT_FALSE(cfInstanciaActiva(QStringLiteral("RudoZuzez")));
}

TEST_F(TControladorTest, LaAyudaEmergenteApuntaAlControl) {
  QWidget ventana;
  auto* enlace = new QPushButton(QStringLiteral("¿Qué beneficios?"), &ventana);
  ventana.show();
  cfMostrarAyudaEmergente(QStringLiteral("La compresión mejorará la velocidad."), enlace);
  // The controller's help service is a TAyudaEmergente here, so the cast reaches the widget that
  // cfMostrarAyudaEmergente showed, along with its text.
  const auto& ayuda = dynamic_cast<const TAyudaEmergente&>(TControlador::Actual().AyudaEmergente());
  EXPECT_TRUE(ayuda.isVisible());
  EXPECT_EQ(ayuda.Texto(), QStringLiteral("La compresión mejorará la velocidad."));
}

}  // namespace
