/*
 * Implements the controller: one TControlador, reached through a file-scope pointer, and the cf*
 * functions, which each go through TControlador::Actual() to the log, balloon hint, settings, zip
 * writer or zip reader it owns. The constructor registers the object before building its parts, so
 * the log lines written during construction already find a controller; the destructor clears the
 * pointer last. Paths are built from Entorno's application and data folders. Failures of the zip
 * classes are logged with their technical text and rethrown as EControlador with a Spanish
 * sentence. cfEsperar and cfInformarError drive the Qt event loop directly.
 */
#include "FControlador.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "EZip.h"
#include "IAyudaEmergente.h"
#include "TBitacora.h"
#include "TBloqueoInstancia.h"
#include "TCompresorZip.h"
#include "TConfiguracion.h"
#include "TDescompresorZip.h"
#include "TEntorno.h"
#include "TGuardas.h"
#include "TServicioInteraccion.h"

namespace {

// The one live controller: set before Crear runs, and cleared by the destructor or when
// construction fails.
TControlador* gActual = nullptr;

// The system's long time format names the time zone ("t"); the log shows the
// clock time only.
QString FormatoHoraLarga() {
  QString formato = QLocale::system().timeFormat(QLocale::LongFormat);
  // Removes each whole-word run of "t" together with the blanks before it, so "HH:mm:ss t" becomes
  // "HH:mm:ss". It is static so the pattern is compiled once.
  static const QRegularExpression zona(QStringLiteral("\\s*\\bt+\\b"));
  formato.remove(zona);
  // Trimming covers a format that starts with the zone: "t HH:mm" leaves " HH:mm" after the
  // removal, and then "HH:mm".
  return formato.trimmed();
}

// The date in the short format and the time in the long format without the zone, with one space
// between them.
QString FechaHora(const QDateTime& momento) {
  const QLocale sistema = QLocale::system();
  return sistema.toString(momento.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         sistema.toString(momento.time(), FormatoHoraLarga());
}

// Both folder functions end in "/", so the entry name is appended as it is.
QString Ruta(const char* entrada) { return cfRutaSistema() + QString::fromUtf8(entrada); }
QString RutaDatos(const char* entrada) { return cfRutaDatos() + QString::fromUtf8(entrada); }

// The user's message for a failed zip operation ("compresión",
// "descompresión"): the cause the user can act on when the archive library
// named one, the request to try again otherwise.
EControlador ErrorZip(const QString& operacion, const QString& causa) {
  const QString inicio = QStringLiteral("La operación de ") + operacion + QStringLiteral(" no pudo ser completada");
  // With a cause, for example for compression: "La operación de compresión no pudo ser completada:
  // " + cause + ".".
  if (!causa.isEmpty()) return EControlador(inicio + QStringLiteral(": ") + causa + QLatin1Char('.'));
  return EControlador(inicio + QStringLiteral(". Por favor vuelva a intentarla."));
}

}  // namespace

TControlador::TControlador() {
  // A second controller is refused before gActual is touched, so the existing one stays current.
  if (gActual) throw std::logic_error("Ya existe un controlador");
  gActual = this;
  // If any part fails to build, the pointer is cleared so Existe() reports false and a later
  // construction can succeed; the parts already made are destroyed with their unique_ptr members.
  try {
    Crear();
  } catch (...) {
    gActual = nullptr;
    throw;
  }
}

void TControlador::Crear() {
  // The log comes first: each later step writes a line through cfRegistrar, which needs both
  // gActual and the log.
  bitacora_ = std::make_unique<TBitacora>();
  cfRegistrar(QStringLiteral("FControlador.initialization: Se creará el control de la ayuda emergente"));
  ayuda_ = CrearAyudaEmergente();
  cfRegistrar(QStringLiteral("FControlador.initialization: Se creará el control de configuración del sistema"));
  configuracion_ = std::make_unique<TConfiguracion>();
  cfRegistrar(QStringLiteral("FControlador.initializacion: Se creará el control de compresión ZIP"));
  compresor_ = std::make_unique<TCompresorZip>();
  cfRegistrar(QStringLiteral("FControlador.initializacion: Se creará el control de descompresión ZIP"));
  descompresor_ = std::make_unique<TDescompresorZip>();
}

// gActual is cleared only at the end, and the log is reset after the other parts, so while they
// are destroyed the controller and its log can still be reached.
TControlador::~TControlador() {
  configuracion_.reset();
  ayuda_.reset();
  compresor_.reset();
  descompresor_.reset();
  bitacora_.reset();
  bloqueo_.reset();
  gActual = nullptr;
}

TControlador& TControlador::Actual() {
  if (!gActual) throw std::logic_error("No existe el controlador");
  return *gActual;
}

bool TControlador::Existe() { return gActual != nullptr; }

// Replaces any lock already held; the previous one is released when its unique_ptr is overwritten.
void TControlador::RetenerBloqueo(std::unique_ptr<TBloqueoInstancia> bloqueo) { bloqueo_ = std::move(bloqueo); }

void cfRegistrar(const QString& texto) {
  // The time comes from Entorno::Reloj(), not from the system clock directly.
  TControlador::Actual().Bitacora().Agregar(QStringLiteral("[%1] %2").arg(FechaHora(Entorno::Reloj().Ahora()), texto));
}

QString cfUltimasEntradas(int n) { return TControlador::Actual().Bitacora().UltimasEntradas(n); }

QString cfRutaSistema() { return Entorno::RutaAplicacion(); }

QString cfRutaDatos() { return Entorno::CarpetaDatos(); }

// mkpath also creates missing parent folders; its result is ignored.
void cfCrearTemporal() { QDir().mkpath(RutaDatos(Instalacion::kTemporales)); }

void cfEliminar(const QString& carpeta, bool tambienCarpeta) {
  cfRegistrar(QStringLiteral("FControlador.cfEliminar: Se eliminará la ubicación ") + carpeta);
  const QDir dir(carpeta);
  QStringList nombres;
  // The listing includes hidden and system entries, but names starting with "." are then skipped,
  // so they and their contents are kept.
  for (const QString& nombre : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    if (!nombre.startsWith(QLatin1Char('.'))) nombres << nombre;
  for (const QString& nombre : nombres) {
    // Joined by hand: QDir::filePath takes a name starting with ':' for a
    // resource path and returns it alone, so such a file was never removed.
    const QString ruta = dir.path() + QLatin1Char('/') + nombre;
    const QFileInfo info(ruta);
    // A link to a folder is removed as a link; following it would empty a
    // folder outside the one being deleted.
    if (info.isDir() && !info.isSymLink())
      cfEliminar(ruta, true);
    else
      QFile::remove(ruta);
  }
  // rmdir only removes an empty folder, so a folder that still holds a dot entry, or a file that
  // could not be removed, stays without any error.
  if (tambienCarpeta) QDir().rmdir(carpeta);
}

void cfEliminarTemporal() { cfEliminar(RutaDatos(Instalacion::kTemporales), true); }

void cfComprimir(const QString& origen, const QString& archivo,
                 const std::function<void(const QString& temporal)>& comprobar) {
  cfRegistrar(QStringLiteral("FControlador.cfComprimir: Se comprimirá el origen ") + origen +
              QStringLiteral(" en el archivo ") + archivo);
  // The controller's single zip writer is set up for this call. The guard's lambda empties the
  // list and drops the check; the archive name is left as set.
  TCompresorZip& compresor = TControlador::Actual().CompresorZip();
  compresor.ListaArchivos() = QStringList{origen};
  compresor.FijarNombreArchivo(archivo);
  compresor.Comprobacion = comprobar;
  const TAlSalir limpiar([&compresor] {
    compresor.ListaArchivos().clear();
    compresor.Comprobacion = nullptr;
  });
  // Only EZip is caught and turned into EControlador; other exceptions pass through unchanged.
  try {
    compresor.Comprimir();
  } catch (const EZip& error) {
    cfRegistrar(QStringLiteral("FControlador.cfComprimir: ") + QString::fromStdString(error.what()));
    throw ErrorZip(QStringLiteral("compresión"), error.Causa());
  }
}

void cfDescomprimir(const QString& archivo, const QString& destino) {
  cfRegistrar(QStringLiteral("FControlador.cfDescomprimir: Se descomprimirá el archivo ") + archivo +
              QStringLiteral(" en el destino ") + destino);
  // "Temporales" is created before extraction whatever the destination is.
  cfCrearTemporal();
  try {
    TControlador::Actual().DescompresorZip().Descomprimir(archivo, destino);
  } catch (const EZip& error) {
    cfRegistrar(QStringLiteral("FControlador.cfDescomprimir: ") + QString::fromStdString(error.what()));
    throw ErrorZip(QStringLiteral("descompresión"), error.Causa());
  } catch (const std::exception&) {
    throw ErrorZip(QStringLiteral("descompresión"), QString());
  }
}

qint64 cfBytes(const QString& archivo) {
  const QFileInfo info(archivo);
  // A folder counts as missing. The log line is written only after this check.
  if (!info.exists() || info.isDir())
    throw EOperacionInvalida(QStringLiteral("No se pudo encontrar el archivo especificado. Por favor verifique la "
                                            "información y vuelva a intentar la operación"));
  cfRegistrar(QStringLiteral("FControlador.cfBytes: Se obtendrá el tamaño en bytes del archivo ") + archivo);
  QFile file(archivo);
  // The size comes from the opened file when it can be opened, otherwise from the QFileInfo taken
  // above.
  if (!file.open(QIODevice::ReadOnly)) return info.size();
  return file.size();
}

QString cfVersionSistema() {
  const QString version =
      QStringLiteral("Versión %1 (compilación %2)").arg(QString::fromUtf8(Instalacion::kVersion)).arg(Instalacion::kCompilacion);
  cfRegistrar(QStringLiteral("FControlador.cfVersionSistema: ") + version);
  return version;
}

QString cfObtenerAlias() {
  // The tick is padded to 8 upper-case hexadecimal digits, so tick 0x1A2B gives "00001A2B". Two
  // calls within the same tick give the same name.
  const QString alias = QString::fromUtf8(Instalacion::kPrefijoAlias) +
                        QStringLiteral("%1").arg(Entorno::Reloj().Tick(), 8, 16, QLatin1Char('0')).toUpper();
  cfRegistrar(QStringLiteral("FControlador.cfObtenerAlias: Se obtuvo el alias generado ") + alias);
  return alias;
}

void cfEsperar(int ms, bool bombear) {
  // The tick count is 32 bits and wraps; the distance is taken as signed.
  constexpr int kRebanadaMs = 10;
  const std::uint32_t inicio = Entorno::Reloj().Tick();
  for (;;) {
    // Unsigned subtraction and then a signed cast keep a wrapped count right: start 0xFFFFFFF0 and
    // now 0x00000010 give 32.
    const auto transcurrido = static_cast<std::int32_t>(Entorno::Reloj().Tick() - inicio);
    // The absolute value lets a count that went backwards also use up the wait.
    const long long distancia = std::llabs(static_cast<long long>(transcurrido));
    // An ms of zero or less returns at once.
    if (distancia >= ms) break;
    // The last slice is shortened to what is left: with ms 25 and 20 passed, it lasts 5.
    const int rebanada = static_cast<int>(std::min<long long>(kRebanadaMs, ms - distancia));
    if (bombear) {
      // Sleeps until an event arrives or the slice ends, handling events. Once
      // the application was asked to quit, Qt refuses to run a nested loop
      // (exec gives -1 at once): the events are then handled by hand and the
      // slice slept, so the wait neither spins nor piles up timers.
      QEventLoop espera;
      QTimer corte;
      corte.setSingleShot(true);
      QObject::connect(&corte, &QTimer::timeout, &espera, &QEventLoop::quit);
      corte.start(rebanada);
      if (espera.exec() != 0) {
        QCoreApplication::processEvents();
        QThread::msleep(static_cast<unsigned long>(rebanada));
      }
    } else {
      QThread::msleep(static_cast<unsigned long>(rebanada));
    }
  }
}

void cfMostrarAyudaEmergente(const QString& texto, QWidget* control) {
  TControlador::Actual().AyudaEmergente().Mostrar(texto, control);
}

void cfInformarError(const QString& texto, bool fatal) {
  if (fatal) {
    MostrarMensaje(QStringLiteral("Error fatal"),
                   texto + QStringLiteral(".\r\nEl programa finalizará su ejecución. La reinstalación de la "
                                          "aplicación puede resolver este problema."),
                   TIconoMensaje::Error, mbOK);
    // The flag is set before quitting so that code run by the event processing below already sees
    // cfTerminando() true.
    TControlador::Actual().FijarTerminando(true);
    QCoreApplication::quit();
    QCoreApplication::processEvents();
  } else {
    MostrarMensaje(QStringLiteral("Advertencia"), texto + QLatin1Char('.'), TIconoMensaje::Advertencia, mbOK);
  }
}

void cfComprobarIntegridad() {
  struct TComprobacion {
    const char* Registro;
    const char* Entrada;
    bool Carpeta;
    bool Fatal;
    const char* Mensaje;
  };
  // Each row gives the log line, the entry, whether it must be a folder, whether its absence is
  // fatal, and the message. Only the first row is a folder, and only the last is not fatal.
  static constexpr TComprobacion kComprobaciones[] = {
      {"FControlador.cfComprobarIntegridad: Se está comprobando la existencia de la ficha del sistema",
       Instalacion::kFichaSistema, true, true,
       "No se encontró la Velmora del sistema. La misma se ha movido o borrado"},
      {"FControlador.cfComprobarIntegridad: Se está comprobando la existencia del archivo interno AddFiles",
       Instalacion::kFichaBlanco, false, true,
       "No se encontró el archivo interno de comprobación del sistema. El mismo se ha movido o borrado"},
      {"FControlador.cfComprobarIntegridad: Se está comprobando la existencia del formulario dinámico EDF",
       Instalacion::kFormulario, false, true,
       "No se encontró el archivo de formulario dinámico de la ficha. El mismo se ha movido o borrado"},
      {"FControlador.cfComprobarIntegridad: Se está comprobando la existencia del archivo de Ayuda del Sistema",
       Instalacion::kAyuda, false, false,
       "No se encontró el archivo de Ayuda del Sistema. El mismo se ha movido o borrado. El programa se iniciará de "
       "todas formas, pero la ayuda no estará disponible"},
  };
  for (const auto& comprobacion : kComprobaciones) {
    cfRegistrar(QString::fromUtf8(comprobacion.Registro));
    // The system record is the user's; the rest belongs to the installation.
    const bool delUsuario = comprobacion.Entrada == Instalacion::kFichaSistema;
    const QFileInfo entrada(delUsuario ? RutaDatos(comprobacion.Entrada) : Ruta(comprobacion.Entrada));
    const bool existe = comprobacion.Carpeta ? entrada.isDir() : entrada.isFile();
    // A fatal entry does not stop the loop, because cfInformarError returns after asking the
    // application to quit; later entries may still show their own boxes.
    if (!existe) cfInformarError(QString::fromUtf8(comprobacion.Mensaje), comprobacion.Fatal);
  }
}

bool cfInstanciaActiva(const QString& nombre) {
  auto bloqueo = TBloqueoInstancia::Tomar(nombre);
  // Tomar gives null only when the lock is held elsewhere. A second call in this process also gets
  // null, since the lock is already held, so it reports an active instance.
  if (!bloqueo) return true;
  TControlador::Actual().RetenerBloqueo(std::move(bloqueo));
  return false;
}

QString cfSiNo(bool valor) { return valor ? QStringLiteral("Sí") : QStringLiteral("No"); }

QString cfAnioEquipo() { return QString::number(Entorno::Reloj().Ahora().date().year()); }

TConfiguracion& cfConfiguracion() { return TControlador::Actual().Configuracion(); }

bool cfTerminando() { return TControlador::Actual().Terminando(); }
