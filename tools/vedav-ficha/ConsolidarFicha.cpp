#include "ConsolidarFicha.h"
#include "OrdenFicha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cmath>
#include <memory>
#include <unistd.h>
#include <optional>

#include "Consolidacion.h"
#include "ConsolidacionResumen.h"
#include "FControlador.h"
#include "Instalacion.h"
#include "TEntorno.h"

namespace {

const char* const uso =
    "Uso: vedav-ficha [--aplicacion CARPETA] consolidar [--definicion DEFINICION.edf] [--salida DESTINO.xlsx|.csv|.sqlite]\n"
    "                 [--resumen RESUMEN.pdf] [--sin-progreso] ENTRADA...\n";

struct TOrdenConsolidar {
  QString aplicacion, definicion, salida = QStringLiteral("consolidado.xlsx"), resumen;
  bool progreso = true;
  QStringList entradas;
};

std::optional<TOrdenConsolidar> Leer(const QStringList& argumentos) {
  TOrdenConsolidar orden;
  bool comando = false, salidaDada = false;
  for (int i = 0; i < argumentos.size(); ++i) {
    const QString& a = argumentos[i];
    if (a == u"--aplicacion" || a == u"--definicion" || a == u"--salida" || a == u"--resumen") {
      if (i + 1 >= argumentos.size() || argumentos[i + 1].isEmpty()) return std::nullopt;
      QString& destino = a == u"--aplicacion" ? orden.aplicacion
                         : a == u"--definicion" ? orden.definicion
                         : a == u"--salida"     ? orden.salida
                                                : orden.resumen;
      if (a == u"--salida" ? salidaDada : !destino.isEmpty()) return std::nullopt;
      if (a == u"--salida") salidaDada = true;
      destino = argumentos[++i];
    } else if (a == u"--sin-progreso") {
      orden.progreso = false;
    } else if (!comando && a == u"consolidar") {
      comando = true;
    } else if (a.startsWith(u'-') || a.isEmpty() || !comando) {
      return std::nullopt;
    } else {
      orden.entradas << a;
    }
  }
  if (!comando || orden.entradas.isEmpty() || TConsolidacion::Formato(orden.salida).isEmpty()) return std::nullopt;
  if (!orden.resumen.isEmpty() && QFileInfo(orden.resumen).suffix().toLower() != u"pdf") return std::nullopt;
  return orden;
}

int Consolidar(const TOrdenConsolidar& orden, QTextStream& salida, QTextStream& errores, bool terminal) {
  TOpcionesConsolidacion opciones;
  opciones.entradas = orden.entradas;
  opciones.destino = orden.salida;
  opciones.aplicacion = Entorno::RutaAplicacion();
  opciones.definicion = orden.definicion.isEmpty()
                            ? QDir(opciones.aplicacion).filePath(QString::fromUtf8(Instalacion::kFormulario))
                            : QFileInfo(orden.definicion).absoluteFilePath();
  bool lineaAbierta = false;
  const auto progreso = [&](const TProgresoConsolidacion& p) {
    if (!orden.progreso) return true;
    if (terminal) {
      errores << "\r\x1b[K";
      if (!p.problema.isEmpty()) errores << p.archivo << ": " << p.problema << '\n';
      errores << p.Texto();
      lineaAbierta = true;
    } else if (!p.problema.isEmpty()) {
      errores << p.archivo << ": " << p.problema << '\n';
    }
    errores.flush();
    return true;
  };
  const TResultadoConsolidacion r = TConsolidacion::Ejecutar(opciones, progreso);
  if (lineaAbierta) errores << '\n';
  errores.flush();
  if (!orden.resumen.isEmpty()) EscribirResumenConsolidacion(r, QFileInfo(orden.resumen).absoluteFilePath());
  salida << QStringLiteral("Fichas encontradas: %1; consolidadas: %2; duplicadas: %3; omitidas: %4.\n")
                .arg(r.encontradas)
                .arg(r.consolidadas)
                .arg(r.duplicadas)
                .arg(r.problemas.size());
  salida << QStringLiteral("Destino: %1\n").arg(QDir::toNativeSeparators(r.destino));
  if (!orden.resumen.isEmpty()) salida << QStringLiteral("Resumen: %1\n").arg(QDir::toNativeSeparators(orden.resumen));
  return r.problemas.empty() ? 0 : 3;
}

}  // namespace

bool EsOrdenConsolidar(const QStringList& argumentos) {
  for (int i = 0; i < argumentos.size(); ++i) {
    if (argumentos[i] == u"--aplicacion") {
      ++i;
      continue;
    }
    return argumentos[i] == u"consolidar";
  }
  return false;
}

int EjecutarConsolidar(const QStringList& argumentos, QTextStream& salida, QTextStream& errores, bool terminal) {
  const auto orden = Leer(argumentos);
  if (!orden) {
    errores << uso;
    errores.flush();
    return 2;
  }
  return EjecutarOrdenFicha(orden->aplicacion, salida, errores,
                            [&] { return Consolidar(*orden, salida, errores, terminal); });
}

bool CorrerConsolidarFicha(int argc, char** argv, int& codigo) {
  QStringList argumentos;
  for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
  if (!EsOrdenConsolidar(argumentos)) return false;
  std::unique_ptr<QCoreApplication> aplicacion;
  if (argumentos.contains(QStringLiteral("--resumen"))) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    aplicacion = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    aplicacion = std::make_unique<QCoreApplication>(argc, argv);
  }
  QTextStream salida(stdout), errores(stderr);
  codigo = EjecutarConsolidar(QCoreApplication::arguments().mid(1), salida, errores, isatty(STDERR_FILENO) != 0);
  return true;
}
