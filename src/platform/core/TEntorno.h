// What the program takes from the machine it runs on, gathered in one place so
// that tests can set each piece: the application folder (read-only
// installation data), the user's data, state and cache folders, where the
// settings store lives, the folder of the single-instance lock, the clock, the
// mail hand-off and the opening of a folder in the desktop's file manager.
// Each piece has a real default.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class IReloj {
 public:
  virtual ~IReloj() = default;
  // Milliseconds since the computer started, truncated to 32 bits.
  virtual std::uint32_t Tick() = 0;
  // Current local date and time.
  virtual QDateTime Ahora() = 0;
};

// A message handed to the user's mail client.
struct TCorreo {
  QString Destinatario;        // a bare address; empty: the user chooses
  QString NombreDestinatario;  // display name shown beside it, may be empty
  QString Asunto;
  QString Cuerpo;
  QStringList Adjuntos;
};

class IEnvioCorreo {
 public:
  virtual ~IEnvioCorreo() = default;
  // Hands the message over to the client's compose window; false when the
  // mail interface failed (see TCorreoEscritorio for the real one).
  virtual bool Enviar(const TCorreo& correo) = 0;
};

namespace Entorno {

// The application folder: the installation's read-only data (definition, help,
// lookup databases, blank record), always with a trailing "/". Defaults to
// "share/vedav" beside the executable's "bin" folder when it holds the
// definition (an installed program, wherever its prefix), otherwise to the
// executable's own folder (the build's staged application folder).
QString RutaAplicacion();
// "share/vedav" beside the executable's "bin" folder when it holds the
// definition, with a trailing "/"; empty when the program is not installed so.
QString AplicacionInstalada();
// Sets the application folder (an empty text puts back the default). A folder
// set here is a self-contained one: unless a data folder was set on its own,
// the user's data and state live in it too, as in earlier versions (tests,
// the tools' "--aplicacion").
void FijarRutaAplicacion(const QString& carpeta);

// The user's data folder, always with a trailing "/": the system record, its
// backups and "Temporales". Defaults to <XDG data>/Vedav, or to the
// application folder when that was set (see FijarRutaAplicacion).
QString CarpetaDatos();
void FijarCarpetaDatos(const QString& carpeta);
// True when the user's data live in the application folder itself.
bool DatosEnAplicacion();

// The user's state folder (the database error file). Defaults to
// <XDG state>/Vedav ($XDG_STATE_HOME, else ~/.local/state), or to the data
// folder when the application folder was set.
QString CarpetaEstado();
void FijarCarpetaEstado(const QString& carpeta);

// The application folder of an older per-user installation, whose system
// record a first start moves over. Defaults to ~/.local/lib/vedav.
QString InstalacionAnterior();
void FijarInstalacionAnterior(const QString& carpeta);

// The INI file of the per-user settings store. Defaults to
// <XDG config>/sisORVALEN/Vedav/RudoZuzez.ini.
QString ArchivoConfiguracion();
void FijarArchivoConfiguracion(const QString& archivo);

// The system-wide settings file an organisation edits once (support
// addresses, its name): Vedav/vedav.conf in the first folder of
// $XDG_CONFIG_DIRS (default /etc/xdg) that holds one. Values missing from the
// user's store are read from it.
QString ArchivoConfiguracionSistema();
void FijarArchivoConfiguracionSistema(const QString& archivo);

// Folder that holds single-instance lock files and the instance's socket.
// Defaults to the user's runtime folder ($XDG_RUNTIME_DIR, or a private one
// that Qt makes), so each user of the computer has an instance of his own.
QString CarpetaBloqueos();
void FijarCarpetaBloqueos(const QString& carpeta);

// The program's folder under the user's cache folder. Defaults to
// <XDG cache>/sisORVALEN/Vedav.
QString CarpetaCache();
void FijarCarpetaCache(const QString& carpeta);

// The user's documents folder (the home folder when there is none), where
// files the user must find by hand are left. Tests set their own.
QString CarpetaDocumentos();
void FijarCarpetaDocumentos(const QString& carpeta);

IReloj& Reloj();
std::unique_ptr<IReloj> FijarReloj(std::unique_ptr<IReloj> reloj);

IEnvioCorreo& Correo();
std::unique_ptr<IEnvioCorreo> FijarCorreo(std::unique_ptr<IEnvioCorreo> correo);

// Shows a folder in the desktop's file manager (xdg-open, started detached
// with the folder as its only argument); false when it could not be started.
using TAbrirCarpeta = std::function<bool(const QString& carpeta)>;
bool AbrirCarpeta(const QString& carpeta);
// Installs another opener (an empty one puts back xdg-open) and returns the
// previous one.
TAbrirCarpeta FijarAbrirCarpeta(TAbrirCarpeta abrir);

// Login name of the user and name of the computer.
QString NombreUsuario();
QString NombreEquipo();

}  // namespace Entorno
