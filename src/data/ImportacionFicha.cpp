#include "ImportacionFicha.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "FControlador.h"
#include "Instalacion.h"
#include "PuntoCaida.h"
#include "TdmFicha.h"

namespace {

QString Sistema() { return cfRutaSistema() + QString::fromUtf8(Instalacion::kFichaSistema); }
QString Importando() { return Sistema() + QStringLiteral(".importando"); }
QString Anterior() { return Sistema() + QStringLiteral(".anterior"); }
QString Respaldo() { return Sistema() + QStringLiteral("-Backup.qlv06"); }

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
  RecuperarFichaSistema();
  modulo.Desconectar();
  try {
    cfComprimir(Sistema() + QStringLiteral("/*.nx1"), Respaldo());
  } catch (...) {
    Reconectar(modulo);
    throw;
  }
  PuntoCaida();

  // The file, unpacked beside the system record.
  try {
    cfDescomprimir(archivo, Importando());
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
