// vedav-datos: stages the installation data of an application folder from the
// record's SQL scripts built into it (data/sql). Run by the build's data step.
//
//   vedav-datos <application folder>
//
// Exits 0 when everything is in place (nothing rebuilt that was up to date),
// 1 on a failure, 2 on wrong arguments.
#include <QCoreApplication>
#include <QTextStream>
#include <exception>

#include "TDatosInstalacion.h"

int main(int argc, char* argv[]) {
  QCoreApplication aplicacion(argc, argv);
  const QStringList argumentos = QCoreApplication::arguments();
  QTextStream salida(stdout);
  QTextStream errores(stderr);
  if (argumentos.size() != 2) {
    errores << "Uso: vedav-datos <carpeta de la aplicación>\n";
    return 2;
  }
  try {
    const QStringList escritos = DatosInstalacion::Preparar(argumentos.at(1));
    for (const QString& entrada : escritos) salida << "vedav-datos: " << entrada << '\n';
    return 0;
  } catch (const std::exception& error) {
    errores << "vedav-datos: " << QString::fromUtf8(error.what()) << '\n';
    return 1;
  }
}
