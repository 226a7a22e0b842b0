#include "ImportacionFicha.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "FControlador.h"
#include "Instalacion.h"
#include "OperacionesFicha.h"
#include "PuntoCaida.h"
#include "TEntorno.h"
#include "TdmFicha.h"

namespace {

QString Sistema() { return cfRutaDatos() + QString::fromUtf8(Instalacion::kFichaSistema); }
QString Importando() { return Sistema() + QStringLiteral(".importando"); }
QString Anterior() { return Sistema() + QStringLiteral(".anterior"); }
QString Respaldo() { return Sistema() + QStringLiteral("-Backup.qlv06"); }

// The name under which the previous backup is kept: the backup's name with
// the date and time it is put aside, never one that exists.
QString RespaldoFechado() {
  const QString base = Sistema() + QStringLiteral("-Backup ") +
                       Entorno::Reloj().Ahora().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
  QString nombre = base + QStringLiteral(".qlv06");
  for (int n = 2; QFileInfo::exists(nombre); ++n) nombre = base + QStringLiteral(" (%1).qlv06").arg(n);
  return nombre;
}

bool MismoArchivo(const QString& a, const QString& b) {
  const QString canonico = QFileInfo(a).canonicalFilePath();
  return !canonico.isEmpty() && canonico == QFileInfo(b).canonicalFilePath();
}

bool Renombrar(const QString& de, const QString& a) {
  return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(a).constData()) == 0;
}

void Reconectar(TdmFicha& modulo) {
  modulo.Desconectar();
  modulo.ConectarFichaSistema();
  modulo.AbrirConsultas();
}

}  // namespace

void RecuperarFichaSistema() {
  const bool sistema = QFileInfo(Sistema()).isDir();
  const bool anterior = QFileInfo(Anterior()).isDir();
  if (!sistema && anterior) {
    // Cut short between the two renames: the old record goes back.
    Renombrar(Anterior(), Sistema());
  } else if (anterior) {
    cfEliminar(Anterior(), true);
  }
  if (QFileInfo(Importando()).exists()) cfEliminar(Importando(), true);
}

TResultadoImportacion ImportarFichaSistema(TdmFicha& modulo, const QString& archivo) {
  ComprobarCarpetaPrograma();
  RecuperarFichaSistema();
  modulo.Desconectar();
  // The backup before anything is replaced; the previous one is put aside
  // under a dated name first, so that importing the backup itself (or any
  // later import) never destroys an earlier state.
  QString origen = archivo;
  QString fechado;
  try {
    if (QFileInfo::exists(Respaldo())) {
      const bool esRespaldo = MismoArchivo(archivo, Respaldo());
      fechado = RespaldoFechado();
      if (!Renombrar(Respaldo(), fechado))
        throw EControlador(QStringLiteral("No se pudo conservar la copia de seguridad anterior de la ficha del "
                                          "sistema."));
      if (esRespaldo) origen = fechado;
    }
    PuntoCaida();
    cfComprimir(Sistema() + QStringLiteral("/*.nx1"), Respaldo());
  } catch (...) {
    if (!fechado.isEmpty() && !QFileInfo::exists(Respaldo())) Renombrar(fechado, Respaldo());
    Reconectar(modulo);
    throw;
  }
  PuntoCaida();

  // The file, unpacked beside the system record.
  try {
    cfDescomprimir(origen, Importando());
    if (QDir(Importando()).isEmpty(QDir::Files)) throw EControlador(QStringLiteral("El archivo está vacío."));
  } catch (const EControlador&) {
    cfEliminar(Importando(), true);
    Reconectar(modulo);
    return TResultadoImportacion::NoValida;
  }
  PuntoCaida();

  // Connected and opened where it is.
  try {
    modulo.Conectar(Importando());
    modulo.AbrirConsultas();
    modulo.Desconectar();
  } catch (...) {
    modulo.Desconectar();
    cfEliminar(Importando(), true);
    Reconectar(modulo);
    return TResultadoImportacion::Danada;
  }

  // The swap.
  PuntoCaida();
  if (!Renombrar(Sistema(), Anterior())) {
    cfEliminar(Importando(), true);
    Reconectar(modulo);
    throw EControlador(QStringLiteral("No se pudo reemplazar la ficha del sistema."));
  }
  PuntoCaida();
  if (!Renombrar(Importando(), Sistema())) {
    Renombrar(Anterior(), Sistema());
    cfEliminar(Importando(), true);
    Reconectar(modulo);
    throw EControlador(QStringLiteral("No se pudo reemplazar la ficha del sistema."));
  }
  PuntoCaida();
  cfEliminar(Anterior(), true);
  modulo.ConectarFichaSistema();
  modulo.AbrirConsultas();
  return TResultadoImportacion::Importada;
}
