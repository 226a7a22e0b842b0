// vedav-edf: checks, lists and rewrites form definitions with the program's
// own reader and writer (see HerramientaEDF.h), and captures a definition's
// form as an image (see CapturaEDF.h).
#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>

#include "CapturaEDF.h"
#include "HerramientaEDF.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "captura") == 0) {
    // No display is needed for an image.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    QTextStream errores(stderr);
    return EjecutarCaptura(QCoreApplication::arguments().mid(2), errores);
  }
  QCoreApplication aplicacion(argc, argv);
  QTextStream salida(stdout), errores(stderr);
  return EjecutarHerramientaEDF(QCoreApplication::arguments().mid(1), salida, errores);
}
