// vedav-ficha: checks, generates and optimises record files with the
// program's own code. See HerramientaFicha.h.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "HerramientaFicha.h"

int main(int argc, char** argv) {
  QCoreApplication aplicacion(argc, argv);
  QTextStream salida(stdout), errores(stderr);
  return EjecutarHerramientaFicha(QCoreApplication::arguments().mid(1), salida, errores);
}
