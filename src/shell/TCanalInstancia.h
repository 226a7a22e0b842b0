// The channel between two starts of the program by the same user: the running
// instance listens on a local socket beside its lock (in the user's runtime
// folder); a second start with a record file hands the file's path over and
// ends, and the running window opens it.
//
// Protocol: one line, the file's absolute path in UTF-8; the answer is one
// line, "ok" when the path was taken, "no" otherwise.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

class TCanalInstancia : public QObject {
  Q_OBJECT

 public:
  explicit TCanalInstancia(QObject* padre = nullptr);
  ~TCanalInstancia() override;

  // The socket's full name for the instance name (a file in
  // Entorno::CarpetaBloqueos()).
  static QString Nombre(const QString& instancia);

  // Starts listening; run only while holding the instance's lock (a socket a
  // crashed run left behind is removed first). False when it cannot listen.
  bool Escuchar(const QString& instancia);

  // Hands `archivo` to the running instance; true once it confirmed. Waits at
  // most `esperaMs` for each step.
  static bool Entregar(const QString& instancia, const QString& archivo, int esperaMs = 5000);

 signals:
  // An existing file handed over by a second start.
  void ArchivoRecibido(const QString& archivo);

 private:
  void Atender(QLocalSocket* conexion);

  QLocalServer* servidor_;
};
