#include "TControladorPrueba.h"

#include <QDir>

#include "TBitacora.h"

void TControladorPrueba::SetUp() {
  TEntornoPrueba::SetUp();
  controlador_ = std::make_unique<TControlador>();
}

void TControladorPrueba::TearDown() {
  controlador_.reset();
  TEntornoPrueba::TearDown();
}

void TControladorPrueba::CrearInstalacion(const QStringList& faltan) {
  const auto falta = [&](const char* entrada) { return faltan.contains(QString::fromUtf8(entrada)); };
  if (!falta(Instalacion::kFichaSistema)) QDir().mkpath(Ruta() + QString::fromUtf8(Instalacion::kFichaSistema));
  for (const char* archivo : {Instalacion::kFichaBlanco, Instalacion::kFormulario, Instalacion::kAyuda})
    if (!falta(archivo)) EscribirArchivo(QString::fromUtf8(archivo), "x");
}

QStringList TControladorPrueba::TextosBitacora() {
  QStringList textos;
  for (const QString& linea : TControlador::Actual().Bitacora().Lineas()) textos << linea.mid(linea.indexOf(QStringLiteral("] ")) + 2);
  return textos;
}
