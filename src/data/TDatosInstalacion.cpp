/*
 * Builds the installation data from SQL scripts. Preparar rebuilds each of the two lookup
 * databases whose database file is missing or older than its script, and rebuilds the blank record
 * archive on the same test. It creates the system record only when that record has no database
 * file at all. CrearArchivoEnBlanco builds a blank record in a temporary folder beside the target,
 * zips its .nx1 tables into a partial archive there, and renames that archive over the target.
 */
#include "TDatosInstalacion.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

#include "EZip.h"
#include "TBaseDatos.h"
#include "TCompresorZip.h"

namespace {

// Resolves a script name inside the scripts folder, which is the built-in resource path by
// default.
QString Guion(const QString& carpetaGuiones, const char* nombre) {
  return QDir(carpetaGuiones).filePath(QString::fromUtf8(nombre));
}

// True when `archivo` is missing or older than the script it is built from.
bool Desactualizado(const QString& archivo, const QString& guion) {
  const QFileInfo destino(archivo);
  return !destino.exists() || destino.lastModified() < QFileInfo(guion).lastModified();
}

}  // namespace

namespace DatosInstalacion {

void CrearFichaEnBlanco(const QString& carpeta, const QString& carpetaGuiones) {
  TBaseDatos::CrearDesdeGuion(carpeta, Guion(carpetaGuiones, GuionFicha));
}

void CrearArchivoEnBlanco(const QString& archivo, const QString& carpetaGuiones) {
  const QFileInfo destino(archivo);
  // mkpath also returns true when the folder already exists, so only a real failure to create it
  // throws.
  if (!QDir().mkpath(destino.absolutePath()))
    throw EZip(QStringLiteral("No se pudo crear la carpeta ") + destino.absolutePath());
  // Built beside the target, so the final rename stays on one file system.
  QTemporaryDir temporal(destino.absoluteDir().filePath(QStringLiteral(".archivo-XXXXXX")));
  // The temporary folder is removed with all it holds when the function returns or throws, so the
  // unpacked blank record never outlives the call, and on failure neither does the partial
  // archive.
  if (!temporal.isValid()) throw EZip(QStringLiteral("No se pudo crear una carpeta temporal junto a ") + archivo);
  const QString ficha = temporal.filePath(QStringLiteral("ficha"));
  CrearFichaEnBlanco(ficha, carpetaGuiones);
  // The partial archive already has the target's file name, so the rename below only moves it to
  // the target's folder.
  const QString parcial = temporal.filePath(destino.fileName());
  TCompresorZip compresor;
  // Only the .nx1 table files of the blank record go into the archive, under their bare names.
  compresor.ListaArchivos() << ficha + QStringLiteral("/*.nx1");
  compresor.FijarNombreArchivo(parcial);
  compresor.Comprimir();
  std::error_code error;
  // rename replaces an existing target file; the error_code form reports a failure instead of
  // throwing, and the failure is turned into EZip.
  std::filesystem::rename(QFile::encodeName(parcial).toStdString(),
                          QFile::encodeName(destino.absoluteFilePath()).toStdString(), error);
  if (error) throw EZip(archivo + QStringLiteral(": ") + QString::fromStdString(error.message()));
}

QStringList Preparar(const QString& carpetaAplicacion, const QString& carpetaGuiones) {
  const QDir aplicacion(carpetaAplicacion);
  QStringList escritos;
  const struct {
    const char* carpeta;
    const char* guion;
  } consultas[] = {{Instalacion::kSis40, GuionSis40}, {Instalacion::kGestion, GuionGestion}};
  for (const auto& consulta : consultas) {
    const QString carpeta = aplicacion.filePath(QString::fromUtf8(consulta.carpeta));
    const QString guion = Guion(carpetaGuiones, consulta.guion);
    // Dates are taken from the database file inside the folder, not from the folder. An entry that
    // is up to date is neither rebuilt nor listed in the result.
    if (!Desactualizado(TBaseDatos::ArchivoDe(carpeta), guion)) continue;
    TBaseDatos::CrearDesdeGuion(carpeta, guion);
    escritos << QString::fromUtf8(consulta.carpeta);
  }
  const QString archivo = aplicacion.filePath(QString::fromUtf8(Instalacion::kFichaBlanco));
  if (Desactualizado(archivo, Guion(carpetaGuiones, GuionFicha))) {
    CrearArchivoEnBlanco(archivo, carpetaGuiones);
    escritos << QString::fromUtf8(Instalacion::kFichaBlanco);
  }
  const QString sistema = aplicacion.filePath(QString::fromUtf8(Instalacion::kFichaSistema));
  // Unlike the entries above, no script date is compared here, only whether the database file
  // exists.
  if (!QFileInfo::exists(TBaseDatos::ArchivoDe(sistema))) {
    CrearFichaEnBlanco(sistema, carpetaGuiones);
    escritos << QString::fromUtf8(Instalacion::kFichaSistema);
  }
  return escritos;
}

}  // namespace DatosInstalacion
