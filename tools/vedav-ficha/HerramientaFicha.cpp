/*
 * Runs the verificar, generar, optimizar and importar commands on record files, and passes
 * consolidar and requeridos to their own parsers. Leer checks each command's operands.
 * EjecutarOrdenFicha then runs the chosen function with the application folder, console boxes and
 * controller in place. An error thrown by a command becomes its message on the error stream and
 * exit 1.
 */
#include "HerramientaFicha.h"
#include "OrdenFicha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "ConsolidarFicha.h"
#include "EAbortoSilencioso.h"
#include "FControlador.h"
#include "Instalacion.h"
#include "ImportacionFicha.h"
#include "OperacionesFicha.h"
#include "RequeridosFicha.h"
#include "TBaseDatos.h"
#include "TConsultaMotor.h"
#include "TDescompresorZip.h"
#include "TEntorno.h"
#include "TInteraccionConsola.h"
#include "TServicioInteraccion.h"
#include "TdmFicha.h"

namespace {

const char* const uso =
    "Uso: vedav-ficha [--aplicacion CARPETA] verificar FICHA|--sistema\n"
    "     vedav-ficha [--aplicacion CARPETA] generar --sistema DESTINO\n"
    "     vedav-ficha [--aplicacion CARPETA] optimizar FICHA\n"
    "     vedav-ficha [--aplicacion CARPETA] importar FICHA\n";

struct TOrden {
  QString aplicacion;
  QString nombre;
  QStringList operandos;
};

// Only the first argument may be --aplicacion, and it needs a non-empty value. After the command
// the operand counts are exact: "generar --sistema -x" fails because the destination starts with
// '-', and optimizar and importar refuse --sistema while verificar takes it.
std::optional<TOrden> Leer(const QStringList& argumentos) {
  TOrden orden;
  int i = 0;
  if (argumentos.value(0) == u"--aplicacion") {
    if (argumentos.size() < 2 || argumentos[1].isEmpty()) return std::nullopt;
    orden.aplicacion = argumentos[1];
    i = 2;
  }
  orden.nombre = argumentos.value(i);
  orden.operandos = argumentos.mid(i + 1);
  const QStringList& o = orden.operandos;
  const bool valida = (orden.nombre == u"verificar" && o.size() == 1) ||
                      (orden.nombre == u"generar" && o.size() == 2 && o[0] == u"--sistema" && !o[1].startsWith(u'-')) ||
                      ((orden.nombre == u"optimizar" || orden.nombre == u"importar") && o.size() == 1 &&
                       o[0] != u"--sistema");
  if (!valida) return std::nullopt;
  return orden;
}

// A table name as an SQL identifier: in double quotes, inner quotes doubled,
// since the names come from the file being checked.
QString Identificador(const QString& tabla) {
  // Example: a"b becomes "a""b".
  QString citado = tabla;
  citado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + citado + QLatin1Char('"');
}

int Verificar(const QString& ficha, QTextStream& salida) {
  // privada holds the unpacked copy until this function returns, when the temporary folder is
  // removed.
  std::unique_ptr<QTemporaryDir> privada;
  TdmFicha modulo;
  AbrirFichaLectura(ficha, modulo, privada);
  QStringList tablas;
  modulo.ObtenerTablas(tablas);
  // Tables print sorted case-insensitively, with one COUNT(*) per table read from the first
  // column.
  tablas.sort(Qt::CaseInsensitive);
  for (const QString& tabla : tablas) {
    TConsultaMotor cuenta(&modulo.ndbFicha());
    cuenta.FijarSQL(QStringLiteral("SELECT COUNT(*) FROM ") + Identificador(tabla));
    cuenta.Abrir();
    salida << tabla << ": " << cuenta.Entero(0) << " filas\n";
  }
  modulo.Desconectar();
  return 0;
}

int Generar(const QString& destino) {
  TdmFicha modulo;
  modulo.ConectarFichaSistema();
  modulo.AbrirConsultas();
  cfGenerarFicha(modulo, QFileInfo(destino).absoluteFilePath());
  // The module is disconnected before the written file is optimised; the sizes the optimisation
  // reports are not printed here.
  modulo.Desconectar();
  double antes = 0, despues = 0;
  cfOptimizarFicha(QFileInfo(destino).absoluteFilePath(), antes, despues);
  return 0;
}

int Importar(const QString& ficha) {
  TdmFicha modulo;
  modulo.ConectarFichaSistema();
  modulo.AbrirConsultas();
  const TResultadoImportacion resultado = ImportarFichaSistema(modulo, QFileInfo(ficha).absoluteFilePath());
  modulo.Desconectar();
  // An invalid file and a damaged one throw the program's two messages, which EjecutarOrdenFicha
  // prints with exit 1; any other result counts as success.
  if (resultado == TResultadoImportacion::NoValida)
    throw EControlador(QStringLiteral("El archivo seleccionado no es válido o no pudo ser leído. Por favor verifique "
                                      "que sea un archivo de Vedav 2006 y que su disco local disponga de espacio "
                                      "libre."));
  if (resultado == TResultadoImportacion::Danada)
    throw EControlador(QString::fromUtf8(kPareceDanado));
  return 0;
}

int Optimizar(const QString& ficha, QTextStream& salida) {
  double antes = 0, despues = 0;
  cfOptimizarFicha(QFileInfo(ficha).absoluteFilePath(), antes, despues);
  // The sizes print in KB with two decimals and the default locale's decimal separator.
  const QLocale local;
  salida << "Tamaño anterior: " << local.toString(antes, 'f', 2) << " KB\n";
  salida << "Tamaño actual: " << local.toString(despues, 'f', 2) << " KB\n";
  return 0;
}

}  // namespace

int EjecutarHerramientaFicha(const QStringList& argumentos, QTextStream& salida, QTextStream& errores) {
  // consolidar runs with terminal false, so its progress never redraws a line here.
  if (EsOrdenConsolidar(argumentos)) return EjecutarConsolidar(argumentos, salida, errores, false);
  if (EsOrdenRequeridos(argumentos)) return EjecutarRequeridos(argumentos, salida, errores);
  const auto orden = Leer(argumentos);
  if (!orden) {
    errores << uso;
    errores.flush();
    return 2;
  }
  return EjecutarOrdenFicha(orden->aplicacion, salida, errores, [&] {
    if (orden->nombre == u"verificar") return Verificar(orden->operandos[0], salida);
    if (orden->nombre == u"importar") return Importar(orden->operandos[0]);
    if (orden->nombre == u"generar") return Generar(orden->operandos[1]);
    // Leer admits only four names, so the remaining one is optimizar.
    return Optimizar(orden->operandos[0], salida);
  });
}
