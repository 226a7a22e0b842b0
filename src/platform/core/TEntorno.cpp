#include "TEntorno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include <chrono>

#include "TCorreoEscritorio.h"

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

bool AbrirConXdgOpen(const QString& carpeta) {
  const QString programa = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  return !programa.isEmpty() && QProcess::startDetached(programa, {carpeta});
}

struct TEstado {
  QString RutaAplicacion;
  QString ArchivoConfiguracion;
  QString CarpetaBloqueos;
  QString CarpetaCache;
  QString CarpetaDocumentos;
  std::unique_ptr<IReloj> Reloj;
  std::unique_ptr<IEnvioCorreo> Correo;
  Entorno::TAbrirCarpeta AbrirCarpeta;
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

QString CarpetaCache() {
  auto& e = Estado();
  if (e.CarpetaCache.isEmpty()) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    e.CarpetaCache = base + QStringLiteral("/sisORVALEN/Vedav");
  }
  return e.CarpetaCache;
}

void FijarCarpetaCache(const QString& carpeta) { Estado().CarpetaCache = carpeta; }

QString CarpetaDocumentos() {
  const auto& e = Estado();
  if (!e.CarpetaDocumentos.isEmpty()) return e.CarpetaDocumentos;
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documentos.isEmpty() && QFileInfo(documentos).isDir()) return documentos;
  return QDir::homePath();
}

void FijarCarpetaDocumentos(const QString& carpeta) { Estado().CarpetaDocumentos = carpeta; }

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
  if (!e.Correo) e.Correo = std::make_unique<TCorreoEscritorio>();
  return *e.Correo;
}

std::unique_ptr<IEnvioCorreo> FijarCorreo(std::unique_ptr<IEnvioCorreo> correo) {
  auto anterior = std::move(Estado().Correo);
  Estado().Correo = std::move(correo);
  return anterior;
}

bool AbrirCarpeta(const QString& carpeta) {
  const auto& abrir = Estado().AbrirCarpeta;
  return abrir ? abrir(carpeta) : AbrirConXdgOpen(carpeta);
}

TAbrirCarpeta FijarAbrirCarpeta(TAbrirCarpeta abrir) {
  auto anterior = std::move(Estado().AbrirCarpeta);
  Estado().AbrirCarpeta = std::move(abrir);
  return anterior;
}

QString NombreUsuario() {
  QString nombre = qEnvironmentVariable("USER");
  if (nombre.isEmpty()) nombre = qEnvironmentVariable("LOGNAME");
  return nombre;
}

QString NombreEquipo() { return QSysInfo::machineHostName(); }

}  // namespace Entorno
