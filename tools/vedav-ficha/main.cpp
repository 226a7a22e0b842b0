// vedav-ficha: checks, generates and optimises record files with the
// program's own code. See HerramientaFicha.h.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "ConsolidarFicha.h"
#include "HerramientaFicha.h"
#include "PuntoCaida.h"
#include "ReporteFicha.h"

int main(int argc, char** argv) {
  // The crash tests run the tool itself and stop it at a point of its writes.
  HabilitarPuntosCaida();
  if (int codigo = 0; CorrerConsolidarFicha(argc, argv, codigo)) return codigo;
  if (int codigo = 0; CorrerReporteFicha(argc, argv, codigo)) return codigo;
  QCoreApplication aplicacion(argc, argv);
  QTextStream salida(stdout), errores(stderr);
  return EjecutarHerramientaFicha(QCoreApplication::arguments().mid(1), salida, errores);
}
