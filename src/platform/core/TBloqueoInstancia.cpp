#include "TBloqueoInstancia.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "TEntorno.h"

std::unique_ptr<TBloqueoInstancia> TBloqueoInstancia::Tomar(const QString& nombre) {
  const QString carpeta = Entorno::CarpetaBloqueos();
  QDir().mkpath(carpeta);
  const QString archivo = QDir(carpeta).filePath(nombre);
  const QByteArray ruta = QFile::encodeName(archivo);
  // The folder is the user's own: each user of the computer has a lock of his
  // own. A file left by someone else opens read-only, which flock() accepts.
  int descriptor = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) descriptor = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::unique_ptr<TBloqueoInstancia>(new TBloqueoInstancia(-1, archivo));
  int resultado;
  do {
    resultado = ::flock(descriptor, LOCK_EX | LOCK_NB);
  } while (resultado != 0 && errno == EINTR);
  if (resultado != 0) {
    const bool ocupado = errno == EWOULDBLOCK;
    ::close(descriptor);
    if (ocupado) return nullptr;
    return std::unique_ptr<TBloqueoInstancia>(new TBloqueoInstancia(-1, archivo));
  }
  return std::unique_ptr<TBloqueoInstancia>(new TBloqueoInstancia(descriptor, archivo));
}

TBloqueoInstancia::~TBloqueoInstancia() {
  if (descriptor_ >= 0) ::close(descriptor_);
}
