// A PostgreSQL server of the test's own: a cluster made by initdb in a new
// temporary folder, listening only on a Unix socket in that folder (no TCP),
// run as an unprivileged user (the cluster tools refuse root: as root they
// run as "nobody", who owns the folder), and stopped and removed by the
// destructor. Header-only, for the tests and the benchmarks.
#pragma once

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <filesystem>

class TServidorPostgres {
 public:
  TServidorPostgres() {
    QStringList versiones = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versiones.begin(), versiones.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    if (versiones.isEmpty()) {
      error_ = QStringLiteral("PostgreSQL no está instalado (paquete postgresql).");
      return;
    }
    binarios_ = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(versiones.last());
    // A short path: a socket's path has a small limit.
    char plantilla[] = "/tmp/vpg-XXXXXX";
    if (!mkdtemp(plantilla)) {
      error_ = QStringLiteral("No se pudo crear la carpeta del servidor.");
      return;
    }
    carpeta_ = QString::fromLocal8Bit(plantilla);
    if (geteuid() == 0) {
      const passwd* nadie = getpwnam("nobody");
      if (!nadie || chown(plantilla, nadie->pw_uid, nadie->pw_gid) != 0) {
        error_ = QStringLiteral("No se pudo dar la carpeta del servidor al usuario nobody.");
        return;
      }
    }
    if (!Correr(QStringLiteral("initdb"), {QStringLiteral("-D"), Datos(), QStringLiteral("-A"), QStringLiteral("trust"),
                                           QStringLiteral("-U"), QStringLiteral("vedav"), QStringLiteral("--no-sync"),
                                           QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C")}))
      return;
    arrancado_ = Correr(QStringLiteral("pg_ctl"),
                        {QStringLiteral("-D"), Datos(), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                         QStringLiteral("-l"), carpeta_ + QStringLiteral("/registro"), QStringLiteral("-o"),
                         QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off -c synchronous_commit=off "
                                        "-c full_page_writes=off -c max_connections=40")
                             .arg(carpeta_),
                         QStringLiteral("start")});
  }
  ~TServidorPostgres() {
    if (arrancado_)
      Correr(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), Datos(), QStringLiteral("-w"), QStringLiteral("-m"),
                                        QStringLiteral("immediate"), QStringLiteral("stop")});
    std::error_code e;
    if (!carpeta_.isEmpty()) std::filesystem::remove_all(QFile::encodeName(carpeta_).constData(), e);
  }
  TServidorPostgres(const TServidorPostgres&) = delete;
  TServidorPostgres& operator=(const TServidorPostgres&) = delete;

  bool Listo() const { return arrancado_; }
  QString Error() const { return error_; }
  // A libpq connection string to the server's database "postgres".
  QString Conexion() const { return QStringLiteral("host=%1 dbname=postgres user=vedav").arg(carpeta_); }

 private:
  QString Datos() const { return carpeta_ + QStringLiteral("/datos"); }
  bool Correr(const QString& herramienta, const QStringList& argumentos) {
    QProcess proceso;
    proceso.setWorkingDirectory(QStringLiteral("/"));
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    if (geteuid() == 0) {
      proceso.start(QStringLiteral("runuser"),
                    QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), binarios_ + herramienta} +
                        argumentos);
    } else {
      proceso.start(binarios_ + herramienta, argumentos);
    }
    if (proceso.waitForFinished(120000) && proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0)
      return true;
    error_ = herramienta + QStringLiteral(": ") + QString::fromLocal8Bit(proceso.readAll());
    return false;
  }

  QString binarios_, carpeta_, error_;
  bool arrancado_ = false;
};
