// The controller: process-wide services of the program, reached through the
// cf* functions below, and TControlador, which owns the five process-wide
// objects behind them (log, balloon hint, settings store, zip writer, zip
// reader).
//
// Exactly one TControlador exists while the program runs: main() makes it
// right after the application object and before the start-up sequence; tests
// make one per test. Calling a cf* function with no controller is a
// programming error (std::logic_error). Everything runs on the user-interface
// thread.
//
// Failures are exceptions: EControlador carries a fixed Spanish text meant for
// the user; its caller decides what to show.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

#include "Instalacion.h"

class QWidget;
class IAyudaEmergente;
class TBitacora;
class TBloqueoInstancia;
class TCompresorZip;
class TConfiguracion;
class TDescompresorZip;

class EControlador : public std::runtime_error {
 public:
  explicit EControlador(const QString& mensaje) : std::runtime_error(mensaje.toStdString()) {}
  QString Mensaje() const { return QString::fromUtf8(what()); }
};

// An operation asked of something that is not there (cfBytes on a missing file).
class EOperacionInvalida : public EControlador {
 public:
  using EControlador::EControlador;
};

class TControlador {
 public:
  // Creates the log, then the balloon hint (from the installed factory, see
  // IAyudaEmergente.h), the settings store, the zip writer
  // and the zip reader, each but the log preceded by its log line. Throws
  // std::logic_error when a controller already exists.
  TControlador();
  // Destroys the settings store, the balloon hint, the zip writer, the zip
  // reader and the log, in that order, and releases the single-instance lock.
  ~TControlador();
  TControlador(const TControlador&) = delete;
  TControlador& operator=(const TControlador&) = delete;

  // The current controller; std::logic_error when there is none.
  static TControlador& Actual();
  static bool Existe();

  TBitacora& Bitacora() { return *bitacora_; }
  IAyudaEmergente& AyudaEmergente() { return *ayuda_; }
  TConfiguracion& Configuracion() { return *configuracion_; }
  TCompresorZip& CompresorZip() { return *compresor_; }
  TDescompresorZip& DescompresorZip() { return *descompresor_; }

  // Set once a fatal error asked the application to terminate.
  bool Terminando() const { return terminando_; }
  void FijarTerminando(bool terminando) { terminando_ = terminando; }

  // The application's help file name, relative to the application folder;
  // empty until the start-up sequence sets it.
  const QString& ArchivoAyuda() const { return archivoAyuda_; }
  void FijarArchivoAyuda(const QString& archivo) { archivoAyuda_ = archivo; }

  // Keeps the single-instance lock for the controller's life.
  void RetenerBloqueo(std::unique_ptr<TBloqueoInstancia> bloqueo);

 private:
  void Crear();

  std::unique_ptr<TBitacora> bitacora_;
  std::unique_ptr<IAyudaEmergente> ayuda_;
  std::unique_ptr<TConfiguracion> configuracion_;
  std::unique_ptr<TCompresorZip> compresor_;
  std::unique_ptr<TDescompresorZip> descompresor_;
  std::unique_ptr<TBloqueoInstancia> bloqueo_;
  bool terminando_ = false;
  QString archivoAyuda_;
};

// Appends "[<short date> <long time>] <texto>" to the log, in the system's
// formats, with the clock's current date and time.
void cfRegistrar(const QString& texto);
// Up to n log lines, newest first, joined by CR LF.
QString cfUltimasEntradas(int n);
// The application folder (the installation's read-only data), with a
// trailing "/".
QString cfRutaSistema();
// The user's data folder (system record, backups, "Temporales"), with a
// trailing "/"; see Entorno::CarpetaDatos.
QString cfRutaDatos();
// Creates "Temporales" in the data folder; an existing one is fine.
void cfCrearTemporal();
// Deletes the folder's entries whose names do not begin with "." (folders
// recursively), then the folder itself when tambienCarpeta is true. Errors on
// single entries are ignored. A link is deleted as a link: what it points to
// is never touched.
void cfEliminar(const QString& carpeta, bool tambienCarpeta);
// cfEliminar(data folder + "Temporales", true).
void cfEliminarTemporal();
// Writes the whole archive anew with the files that match the source pattern
// ("<folder>/*.nx1"), through a checked temporary file renamed over it; see
// TCompresorZip. `comprobar`, when given, runs on the complete temporary
// archive and may refuse it by throwing. Any failure throws EControlador with
// the fixed compression message, or, when the cause is one the user can act
// on (a write-protected file or folder, a full disk), a message that names it.
void cfComprimir(const QString& origen, const QString& archivo,
                 const std::function<void(const QString& temporal)>& comprobar = {});
// Creates "Temporales", then extracts every entry of the archive into the
// destination folder; see TDescompresorZip. Any failure throws EControlador
// with the fixed extraction message.
void cfDescomprimir(const QString& archivo, const QString& destino);
// The file's size in bytes; EOperacionInvalida when it does not exist.
qint64 cfBytes(const QString& archivo);
// "Versión 2.0.0.6 (compilación 28)".
QString cfVersionSistema();
// A new working-folder name: "xr24_" and the clock's tick count in 8
// upper-case hexadecimal digits.
QString cfObtenerAlias();
// Waits ms milliseconds by the clock's tick count; with bombear, pending
// events are processed meanwhile (so input and timers run inside the wait).
// The wait sleeps in short slices rather than spinning.
void cfEsperar(int ms, bool bombear);
// Shows the text in the balloon hint, pointing at the control.
void cfMostrarAyudaEmergente(const QString& texto, QWidget* control);
// Fatal: the "Error fatal" box, then the application is asked to terminate
// (see cfTerminando) and pending events are processed. Otherwise: the
// "Advertencia" box, and the program goes on.
void cfInformarError(const QString& texto, bool fatal);
// Checks the four installation entries, each after its log line and whatever
// the others found; a missing entry shows its box through cfInformarError.
void cfComprobarIntegridad();
// True when another instance holds the lock of that name; otherwise the lock
// is taken and held by the controller.
bool cfInstanciaActiva(const QString& nombre);
// "Sí" or "No".
QString cfSiNo(bool valor);
// The clock's current year, in decimal.
QString cfAnioEquipo();
// The settings store.
TConfiguracion& cfConfiguracion();
// True once a fatal error asked the application to terminate.
bool cfTerminando();
