#include "TEntorno.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include <chrono>

namespace {

QString ConBarra(QString carpeta) {
  if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
  return carpeta;
}

class TRelojSistema : public IReloj {
 public:
  std::uint32_t Tick() override {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
  }
  QDateTime Ahora() override { return QDateTime::currentDateTime(); }
};

// Hands the message to the desktop's mail client through xdg-email.
class TCorreoXdg : public IEnvioCorreo {
 public:
  bool Enviar(const TCorreo& correo) override {
    QStringList argumentos{QStringLiteral("--utf8"), QStringLiteral("--subject"), correo.Asunto,
                           QStringLiteral("--body"), correo.Cuerpo};
    for (const auto& adjunto : correo.Adjuntos) argumentos << QStringLiteral("--attach") << adjunto;
    if (!correo.Destinatario.isEmpty()) argumentos << correo.Destinatario;
    QProcess proceso;
    proceso.start(QStringLiteral("xdg-email"), argumentos);
    if (!proceso.waitForStarted()) return false;
    proceso.waitForFinished(-1);
    return proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0;
  }
};

struct TEstado {
  QString RutaAplicacion;
  QString ArchivoConfiguracion;
  QString CarpetaBloqueos;
  std::unique_ptr<IReloj> Reloj;
  std::unique_ptr<IEnvioCorreo> Correo;
};

TEstado& Estado() {
  static TEstado estado;
  return estado;
}

}  // namespace

namespace Entorno {

QString RutaAplicacion() {
  auto& e = Estado();
  if (e.RutaAplicacion.isEmpty()) e.RutaAplicacion = ConBarra(QCoreApplication::applicationDirPath());
  return e.RutaAplicacion;
}

void FijarRutaAplicacion(const QString& carpeta) { Estado().RutaAplicacion = ConBarra(carpeta); }

QString ArchivoConfiguracion() {
  auto& e = Estado();
  if (e.ArchivoConfiguracion.isEmpty()) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    e.ArchivoConfiguracion = base + QStringLiteral("/sisORVALEN/Vedav/RudoZuzez.ini");
  }
  return e.ArchivoConfiguracion;
}

void FijarArchivoConfiguracion(const QString& archivo) { Estado().ArchivoConfiguracion = archivo; }

QString CarpetaBloqueos() {
  auto& e = Estado();
  return e.CarpetaBloqueos.isEmpty() ? QDir::tempPath() : e.CarpetaBloqueos;
}

void FijarCarpetaBloqueos(const QString& carpeta) { Estado().CarpetaBloqueos = carpeta; }

IReloj& Reloj() {
  auto& e = Estado();
  if (!e.Reloj) e.Reloj = std::make_unique<TRelojSistema>();
  return *e.Reloj;
}

std::unique_ptr<IReloj> FijarReloj(std::unique_ptr<IReloj> reloj) {
  auto anterior = std::move(Estado().Reloj);
  Estado().Reloj = std::move(reloj);
  return anterior;
}

IEnvioCorreo& Correo() {
  auto& e = Estado();
  if (!e.Correo) e.Correo = std::make_unique<TCorreoXdg>();
  return *e.Correo;
}

std::unique_ptr<IEnvioCorreo> FijarCorreo(std::unique_ptr<IEnvioCorreo> correo) {
  auto anterior = std::move(Estado().Correo);
  Estado().Correo = std::move(correo);
  return anterior;
}

QString NombreUsuario() {
  QString nombre = qEnvironmentVariable("USER");
  if (nombre.isEmpty()) nombre = qEnvironmentVariable("LOGNAME");
  return nombre;
}

QString NombreEquipo() { return QSysInfo::machineHostName(); }

}  // namespace Entorno
