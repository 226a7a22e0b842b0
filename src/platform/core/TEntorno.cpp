/*
 * Resolves every machine-dependent location and service the program uses, with the overrides kept
 * in one function-local static TEstado reached through Estado(). Each getter returns its override
 * when one is set; otherwise it builds a default from Qt's standard locations, environment
 * variables or the executable's folder. RutaAplicacion, ArchivoConfiguracion, CarpetaCache, Reloj
 * and Correo store that default on their first call, so it stays fixed until a setter clears it;
 * the other getters recompute it on every call. Setting the application folder also moves the data
 * and state defaults into it.
 */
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

// Appends "/" only when it is missing, so "a" and "a/" both give "a/" and callers can build paths
// by plain concatenation; the setters check for empty text first, because empty text would become
// "/".
QString ConBarra(QString carpeta) {
  if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
  return carpeta;
}

class TRelojSistema : public IReloj {
 public:
  // The steady clock does not jump when the wall clock is changed; the 32-bit cast wraps the count
  // after about 49.7 days, and an unsigned subtraction of two ticks stays right across the wrap.
  std::uint32_t Tick() override {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
  }
  QDateTime Ahora() override { return QDateTime::currentDateTime(); }
};

// False when xdg-open is not found on PATH or cannot be started; it is started detached, so the
// program does not wait for it.
bool AbrirConXdgOpen(const QString& carpeta) {
  const QString programa = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  return !programa.isEmpty() && QProcess::startDetached(programa, {carpeta});
}

// The installation's data: "share/vedav" beside "bin" when it holds the
// definition, otherwise the executable's folder.
QString AplicacionPorDefecto() {
  const QString instalada = Entorno::AplicacionInstalada();
  return instalada.isEmpty() ? QCoreApplication::applicationDirPath() : instalada;
}

// $XDG_STATE_HOME when it is an absolute path, otherwise ~/.local/state.
QString EstadoXdg() {
  const QString variable = qEnvironmentVariable("XDG_STATE_HOME");
  if (!variable.isEmpty() && QDir::isAbsolutePath(variable)) return variable;
  return QDir::homePath() + QStringLiteral("/.local/state");
}

// An empty string, null pointer or empty function in a field means "use the default".
// AplicacionFijada records that the application folder was set explicitly, which is what sends the
// data and state defaults there.
struct TEstado {
  QString RutaAplicacion;
  bool AplicacionFijada = false;
  QString CarpetaDatos;
  QString CarpetaEstado;
  QString InstalacionAnterior;
  QString ArchivoConfiguracion;
  QString ArchivoConfiguracionSistema;
  QString CarpetaBloqueos;
  QString CarpetaCache;
  QString CarpetaDocumentos;
  std::unique_ptr<IReloj> Reloj;
  std::unique_ptr<IEnvioCorreo> Correo;
  Entorno::TAbrirCarpeta AbrirCarpeta;
};

// Built on first use and shared by every Entorno function for the rest of the run.
TEstado& Estado() {
  static TEstado estado;
  return estado;
}

}  // namespace

namespace Entorno {

QString AplicacionInstalada() {
  const QString compartida = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vedav"));
  // Requires the definition file, so a "share/vedav" folder without it does not count; cleanPath
  // turns "/usr/bin/../share/vedav" into "/usr/share/vedav".
  return QFileInfo::exists(compartida + QStringLiteral("/Vedav.edf")) ? ConBarra(compartida) : QString();
}

QString RutaAplicacion() {
  auto& e = Estado();
  // Cached on first use; FijarRutaAplicacion("") empties it, so the next call computes the default
  // again.
  if (e.RutaAplicacion.isEmpty()) e.RutaAplicacion = ConBarra(AplicacionPorDefecto());
  return e.RutaAplicacion;
}

void FijarRutaAplicacion(const QString& carpeta) {
  auto& e = Estado();
  // The flag follows the text, so clearing the folder also returns the data and state folders to
  // their XDG defaults.
  e.AplicacionFijada = !carpeta.isEmpty();
  e.RutaAplicacion = carpeta.isEmpty() ? QString() : ConBarra(carpeta);
}

QString CarpetaDatos() {
  const auto& e = Estado();
  if (!e.CarpetaDatos.isEmpty()) return e.CarpetaDatos;
  // With the application folder set and no data folder of its own, the data live in the
  // application folder, and DatosEnAplicacion then returns true.
  if (e.AplicacionFijada) return RutaAplicacion();
  return ConBarra(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Vedav"));
}

void FijarCarpetaDatos(const QString& carpeta) {
  Estado().CarpetaDatos = carpeta.isEmpty() ? QString() : ConBarra(carpeta);
}

// cleanPath on both sides drops the trailing "/" and resolves "..", so "/a/b/../c/" and "/a/c/"
// count as equal.
bool DatosEnAplicacion() { return QDir::cleanPath(CarpetaDatos()) == QDir::cleanPath(RutaAplicacion()); }

QString CarpetaEstado() {
  const auto& e = Estado();
  if (!e.CarpetaEstado.isEmpty()) return e.CarpetaEstado;
  // Goes through CarpetaDatos, so a data folder set on its own also holds the state.
  if (e.AplicacionFijada) return CarpetaDatos();
  return ConBarra(EstadoXdg() + QStringLiteral("/Vedav"));
}

void FijarCarpetaEstado(const QString& carpeta) {
  Estado().CarpetaEstado = carpeta.isEmpty() ? QString() : ConBarra(carpeta);
}

QString InstalacionAnterior() {
  const auto& e = Estado();
  if (!e.InstalacionAnterior.isEmpty()) return e.InstalacionAnterior;
  // Not passed through ConBarra because the literal already ends in "/".
  return QDir::homePath() + QStringLiteral("/.local/lib/vedav/");
}

void FijarInstalacionAnterior(const QString& carpeta) {
  Estado().InstalacionAnterior = carpeta.isEmpty() ? QString() : ConBarra(carpeta);
}

QString ArchivoConfiguracion() {
  auto& e = Estado();
  if (e.ArchivoConfiguracion.isEmpty()) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    e.ArchivoConfiguracion = base + QStringLiteral("/sisORVALEN/Vedav/RudoZuzez.ini");
  }
  return e.ArchivoConfiguracion;
}

void FijarArchivoConfiguracion(const QString& archivo) { Estado().ArchivoConfiguracion = archivo; }

QString ArchivoConfiguracionSistema() {
  const auto& e = Estado();
  if (!e.ArchivoConfiguracionSistema.isEmpty()) return e.ArchivoConfiguracionSistema;
  const QString relativo = QStringLiteral("/Vedav/vedav.conf");
  QString carpetas = qEnvironmentVariable("XDG_CONFIG_DIRS");
  if (carpetas.isEmpty()) carpetas = QStringLiteral("/etc/xdg");
  // The first absolute entry that holds the file wins; relative entries are skipped, as in
  // EstadoXdg.
  for (const QString& carpeta : carpetas.split(QLatin1Char(':'), Qt::SkipEmptyParts))
    if (QDir::isAbsolutePath(carpeta) && QFileInfo(carpeta + relativo).isFile()) return carpeta + relativo;
  // Returned even when no such file exists, so callers always get one path to try.
  return QStringLiteral("/etc/xdg") + relativo;
}

void FijarArchivoConfiguracionSistema(const QString& archivo) { Estado().ArchivoConfiguracionSistema = archivo; }

QString CarpetaBloqueos() {
  auto& e = Estado();
  if (!e.CarpetaBloqueos.isEmpty()) return e.CarpetaBloqueos;
  const QString propia = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  // Without a runtime location, this falls back to "<temp>/vedav-<login name>" so that each user
  // gets a separate folder.
  return propia.isEmpty() ? QDir::tempPath() + QStringLiteral("/vedav-") + NombreUsuario() : propia;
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
  // The documents location can be reported without existing on disk; the home folder is used then.
  if (!documentos.isEmpty() && QFileInfo(documentos).isDir()) return documentos;
  return QDir::homePath();
}

void FijarCarpetaDocumentos(const QString& carpeta) { Estado().CarpetaDocumentos = carpeta; }

IReloj& Reloj() {
  auto& e = Estado();
  // Created lazily; FijarReloj(nullptr) makes the next call create a system clock again.
  if (!e.Reloj) e.Reloj = std::make_unique<TRelojSistema>();
  return *e.Reloj;
}

std::unique_ptr<IReloj> FijarReloj(std::unique_ptr<IReloj> reloj) {
  // The current clock is moved out before the new one goes in; handing the returned one back to
  // FijarReloj restores the earlier state.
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
  // An empty function falls back to xdg-open.
  const auto& abrir = Estado().AbrirCarpeta;
  return abrir ? abrir(carpeta) : AbrirConXdgOpen(carpeta);
}

TAbrirCarpeta FijarAbrirCarpeta(TAbrirCarpeta abrir) {
  auto anterior = std::move(Estado().AbrirCarpeta);
  Estado().AbrirCarpeta = std::move(abrir);
  return anterior;
}

QString NombreUsuario() {
  // USER is tried first, then LOGNAME; the result is empty when neither is set.
  QString nombre = qEnvironmentVariable("USER");
  if (nombre.isEmpty()) nombre = qEnvironmentVariable("LOGNAME");
  return nombre;
}

QString NombreEquipo() { return QSysInfo::machineHostName(); }

}  // namespace Entorno
