/*
 * Runs the local-socket hand-over between two starts of the program. Escuchar binds the server
 * under the name Nombre builds, and each incoming connection goes to Atender. Atender reads one
 * path line, answers "ok" or "no", closes the connection and emits ArchivoRecibido for an absolute
 * path to an existing file. Entregar is the client side: it writes the line and waits for that
 * answer.
 */
#include "TCanalInstancia.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include "TEntorno.h"

namespace {
// A path longer than this is not a path: the connection is dropped.
constexpr qsizetype kLargoMaximo = 8192;
}  // namespace

TCanalInstancia::TCanalInstancia(QObject* padre) : QObject(padre), servidor_(new QLocalServer(this)) {
  // UserAccessOption restricts the socket to the user that runs this process.
  servidor_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(servidor_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* conexion = servidor_->nextPendingConnection()) Atender(conexion);
  });
}

TCanalInstancia::~TCanalInstancia() = default;

QString TCanalInstancia::Nombre(const QString& instancia) {
  return QDir(Entorno::CarpetaBloqueos()).filePath(instancia + QStringLiteral(".socket"));
}

bool TCanalInstancia::Escuchar(const QString& instancia) {
  const QString nombre = Nombre(instancia);
  QDir().mkpath(QFileInfo(nombre).absolutePath());
  // listen fails while a socket of that name still exists, so a leftover one is removed first.
  QLocalServer::removeServer(nombre);
  return servidor_->listen(nombre);
}

void TCanalInstancia::Atender(QLocalSocket* conexion) {
  connect(conexion, &QLocalSocket::disconnected, conexion, &QObject::deleteLater);
  connect(conexion, &QLocalSocket::readyRead, this, [this, conexion] {
    if (!conexion->canReadLine()) {
      // Without a full line yet, more than kLargoMaximo buffered bytes end the connection instead
      // of letting the buffer keep growing.
      if (conexion->bytesAvailable() > kLargoMaximo) conexion->abort();
      return;
    }
    // chopped(1) drops the trailing newline that canReadLine guarantees is there.
    const QString archivo = QString::fromUtf8(conexion->readLine()).chopped(1);
    const QFileInfo info(archivo);
    const bool valido = info.isAbsolute() && info.isFile();
    conexion->write(valido ? "ok\n" : "no\n");
    conexion->flush();
    conexion->disconnectFromServer();
    if (valido) emit ArchivoRecibido(info.absoluteFilePath());
  });
}

bool TCanalInstancia::Entregar(const QString& instancia, const QString& archivo, int esperaMs) {
  QLocalSocket conexion;
  conexion.connectToServer(Nombre(instancia));
  if (!conexion.waitForConnected(esperaMs)) return false;
  conexion.write(QFileInfo(archivo).absoluteFilePath().toUtf8() + '\n');
  if (!conexion.waitForBytesWritten(esperaMs)) return false;
  // The answer may arrive in pieces, so this loops until a whole line is buffered, each wait
  // bounded by esperaMs.
  while (!conexion.canReadLine())
    if (!conexion.waitForReadyRead(esperaMs)) return false;
  return conexion.readLine() == "ok\n";
}
