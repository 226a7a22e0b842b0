// What the program takes from the machine it runs on, gathered in one place so
// that tests can set each piece: the application folder, where the settings
// store lives, the folder of the single-instance lock, the user's cache folder,
// the clock, the mail hand-off and the opening of a folder in the desktop's
// file manager. Each piece has a real default.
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

// The application folder, always with a trailing "/". Defaults to the folder of
// the executable.
QString RutaAplicacion();
void FijarRutaAplicacion(const QString& carpeta);

// The INI file of the per-user settings store. Defaults to
// <XDG config>/sisORVALEN/Vedav/RudoZuzez.ini.
QString ArchivoConfiguracion();
void FijarArchivoConfiguracion(const QString& archivo);

// Folder that holds single-instance lock files. Defaults to the system
// temporary folder.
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
