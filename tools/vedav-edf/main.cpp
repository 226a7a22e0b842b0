// vedav-edf: checks, lists and rewrites form definitions with the program's
// own reader and writer. See HerramientaEDF.h.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "HerramientaEDF.h"

int main(int argc, char** argv) {
  QCoreApplication aplicacion(argc, argv);
  QTextStream salida(stdout), errores(stderr);
  return EjecutarHerramientaEDF(QCoreApplication::arguments().mid(1), salida, errores);
}
