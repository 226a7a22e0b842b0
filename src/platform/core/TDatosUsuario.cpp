#include "TDatosUsuario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "FControlador.h"
#include "Instalacion.h"
#include "TEntorno.h"

namespace {

const QString kPrefijo = QStringLiteral("TDatosUsuario.Preparar: ");

QString FichaSistema() { return QString::fromUtf8(Instalacion::kFichaSistema); }

// The working name under which a record is put together before it takes its
// own; what an interrupted start left there is thrown away.
QString EnPreparacion() { return cfRutaDatos() + FichaSistema() + QStringLiteral(".preparando"); }

bool Renombrar(const QString& de, const QString& a) {
  return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(a).constData()) == 0;
}

// Copies the folder's files and subfolders into `destino`, which must not exist.
bool CopiarCarpeta(const QString& origen, const QString& destino) {
  if (!QDir().mkpath(destino)) return false;
  const QDir dir(origen);
  for (const QFileInfo& entrada : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QString copia = QDir(destino).filePath(entrada.fileName());
    if (entrada.isSymLink()) continue;
    if (entrada.isDir() ? !CopiarCarpeta(entrada.filePath(), copia) : !QFile::copy(entrada.filePath(), copia))
      return false;
  }
  return true;
}

bool TieneTablas(const QString& carpeta) {
  return QFileInfo(carpeta).isDir() && !QDir(carpeta).entryList({QStringLiteral("*.nx1")}, QDir::Files).isEmpty();
}

// Puts the record folder `origen` in place as the user's system record: a
// rename when `mover` and the two share a disk, a copy renamed into place
// otherwise (then the original goes only when `mover`).
bool Traer(const QString& origen, const QString& destino, bool mover) {
  if (mover && Renombrar(origen, destino)) return true;
  const QString parcial = EnPreparacion();
  if (!CopiarCarpeta(origen, parcial) || !Renombrar(parcial, destino)) {
    cfEliminar(parcial, true);
    return false;
  }
  if (mover) cfEliminar(origen, true);
  return true;
}

// The backups an older installation kept beside its record go with it; one
// that cannot be moved stays where it is.
void TraerRespaldos(const QString& anterior) {
  const QDir dir(anterior);
  const QStringList respaldos =
      dir.entryList({FichaSistema() + QStringLiteral("-Backup*.qlv06")}, QDir::Files | QDir::Hidden);
  for (const QString& nombre : respaldos) {
    const QString destino = cfRutaDatos() + nombre;
    if (QFileInfo::exists(destino)) continue;
    if (Renombrar(dir.filePath(nombre), destino)) continue;
    if (QFile::copy(dir.filePath(nombre), destino + QStringLiteral(".preparando")) &&
        Renombrar(destino + QStringLiteral(".preparando"), destino))
      QFile::remove(dir.filePath(nombre));
  }
}

}  // namespace

namespace DatosUsuario {

using enum TPreparacion;

TPreparacion Preparar() {
  if (Entorno::DatosEnAplicacion()) return Nada;
  const QString datos = cfRutaDatos();
  const QString sistema = datos + FichaSistema();
  QDir().mkpath(datos);
  if (QFileInfo::exists(EnPreparacion())) cfEliminar(EnPreparacion(), true);
  if (QFileInfo(sistema).isDir()) return Nada;

  struct TOrigen {
    QString Carpeta;
    bool Mover;
  };
  const TOrigen origenes[] = {{Entorno::InstalacionAnterior(), true}, {cfRutaSistema(), false}};
  for (const TOrigen& origen : origenes) {
    const QString anterior = origen.Carpeta + FichaSistema();
    if (QDir::cleanPath(origen.Carpeta) == QDir::cleanPath(datos) || !TieneTablas(anterior)) continue;
    if (!Traer(anterior, sistema, origen.Mover)) {
      cfRegistrar(kPrefijo + QStringLiteral("No se pudo trasladar la ficha del sistema de ") + anterior);
      continue;
    }
    if (origen.Mover) TraerRespaldos(origen.Carpeta);
    cfRegistrar(kPrefijo + (origen.Mover ? QStringLiteral("Se trasladó la ficha del sistema de ")
                                         : QStringLiteral("Se copió la ficha del sistema de ")) +
                anterior + QStringLiteral(" a ") + sistema);
    return Trasladada;
  }

  const QString blanco = cfRutaSistema() + QString::fromUtf8(Instalacion::kFichaBlanco);
  if (!QFileInfo(blanco).isFile()) return Imposible;
  try {
    cfDescomprimir(blanco, EnPreparacion());
  } catch (const std::exception&) {
    cfEliminar(EnPreparacion(), true);
    return Imposible;
  }
  if (!Renombrar(EnPreparacion(), sistema)) {
    cfEliminar(EnPreparacion(), true);
    return Imposible;
  }
  cfRegistrar(kPrefijo + QStringLiteral("Se creó la ficha del sistema ") + sistema +
              QStringLiteral(" a partir de la ficha en blanco"));
  return Creada;
}

}  // namespace DatosUsuario
