/*
 * Handles the "requeridos" command: it parses the command line, opens the record for reading,
 * builds the missing-information report against a form definition and prints it line by line.
 * EsOrdenRequeridos spots the command by skipping option pairs. EjecutarRequeridos parses with
 * Leer and answers 2 with the usage line on failure. Otherwise it runs Informar through
 * EjecutarOrdenFicha, which gets the application folder.
 */
#include "RequeridosFicha.h"
#include "OrdenFicha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "ConsolidacionRequeridos.h"
#include "EAbortoSilencioso.h"
#include "EedfError.h"
#include "FControlador.h"
#include "ImportacionFicha.h"
#include "Instalacion.h"
#include "TDescompresorZip.h"
#include "TEntorno.h"
#include "TInteraccionConsola.h"
#include "TServicioInteraccion.h"
#include "TdmFicha.h"

namespace {

const char* const uso = "Uso: vedav-ficha [--aplicacion CARPETA] requeridos [--definicion DEFINICION.edf] FICHA|--sistema\n";

struct TOrdenRequeridos {
  QString aplicacion;
  QString definicion;
  QString ficha;
};

// Options may stand before or after the command word.
std::optional<TOrdenRequeridos> Leer(const QStringList& argumentos) {
  TOrdenRequeridos orden;
  QStringList resto;
  for (int i = 0; i < argumentos.size(); ++i) {
    const QString& a = argumentos[i];
    if (a == u"--aplicacion" || a == u"--definicion") {
      // Each option needs a non-empty value and may appear once, so "--definicion a --definicion
      // b" is rejected.
      if (i + 1 >= argumentos.size() || argumentos[i + 1].isEmpty()) return std::nullopt;
      QString& destino = a == u"--aplicacion" ? orden.aplicacion : orden.definicion;
      if (!destino.isEmpty()) return std::nullopt;
      destino = argumentos[++i];
    } else {
      resto << a;
    }
  }
  // After the options are removed, exactly "requeridos" and one record must remain, so "requeridos
  // x y" fails.
  if (resto.size() != 2 || resto[0] != u"requeridos" || resto[1].isEmpty()) return std::nullopt;
  // Other dash words are refused rather than taken as a record file name.
  if (resto[1].startsWith(u'-') && resto[1] != u"--sistema") return std::nullopt;
  orden.ficha = resto[1];
  return orden;
}

int Informar(const TOrdenRequeridos& orden, QTextStream& salida) {
  // A relative --definicion path is made absolute against the current directory.
  const QString definicion =
      orden.definicion.isEmpty() ? QDir(Entorno::RutaAplicacion()).filePath(QString::fromUtf8(Instalacion::kFormulario))
                                 : QFileInfo(orden.definicion).absoluteFilePath();
  std::unique_ptr<QTemporaryDir> privada;
  TdmFicha modulo;
  AbrirFichaLectura(orden.ficha, modulo, privada);
  const QStringList lineas = InformeRequeridos(modulo, definicion);
  modulo.Desconectar();
  for (const QString& linea : lineas) salida << linea << '\n';
  return lineas.isEmpty() ? 0 : 3;
}

}  // namespace

bool EsOrdenRequeridos(const QStringList& argumentos) {
  for (int i = 0; i < argumentos.size(); ++i) {
    if (argumentos[i] == u"--aplicacion" || argumentos[i] == u"--definicion") {
      // The option's value is skipped, so a value spelled "requeridos" is not read as the command.
      ++i;
      continue;
    }
    // Only the first non-option word decides.
    return argumentos[i] == u"requeridos";
  }
  return false;
}

int EjecutarRequeridos(const QStringList& argumentos, QTextStream& salida, QTextStream& errores) {
  const auto orden = Leer(argumentos);
  if (!orden) {
    errores << uso;
    errores.flush();
    return 2;
  }
  return EjecutarOrdenFicha(orden->aplicacion, salida, errores, [&] { return Informar(*orden, salida); });
}
