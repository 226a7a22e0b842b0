/*
 * Parses and runs the consolidar command. Leer turns the arguments into a TOrdenConsolidar, and
 * ProblemaServidor rejects a bad server destination before any record is read. Consolidar then
 * hands the order to TConsolidacion::Ejecutar inside EjecutarOrdenFicha, which has already set the
 * application folder that Consolidar reads back through Entorno::RutaAplicacion. Progress and
 * per-file problems go to the error stream, and the counts go to the output stream.
 * CorrerConsolidarFicha is main's entry and makes a GUI application only when a PDF summary is
 * asked for.
 */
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
#include "ConsolidacionPostgres.h"
#include "ConsolidacionPostgresConexion.h"
#include "ConsolidacionResumen.h"
#include "FControlador.h"
#include "Instalacion.h"
#include "TEntorno.h"

namespace {

const char* const uso =
    "Uso: vedav-ficha [--aplicacion CARPETA] consolidar [--definicion DEFINICION.edf] [--salida DESTINO.xlsx|.csv|.sqlite]\n"
    "                 [--resumen RESUMEN.pdf] [--sin-progreso] ENTRADA...\n"
    "     vedav-ficha [--aplicacion CARPETA] consolidar [--definicion DEFINICION.edf] --salida postgresql://USUARIO@SERVIDOR/BASE\n"
    "                 [--esquema ESQUEMA] [--conexiones N] [--recargar] [--sin-progreso] ENTRADA...\n"
    "     (la contraseña del servidor, en PGPASSWORD o en ~/.pgpass)\n";

// A null esquema and a conexiones of 0 both mean the option was not given, which is how the
// server-only options are detected once parsing ends; salida starts with the default destination.
struct TOrdenConsolidar {
  QString aplicacion, definicion, salida = QStringLiteral("consolidado.xlsx"), resumen, esquema;
  int conexiones = 0;
  bool progreso = true, recargar = false;
  QStringList entradas;
};

std::optional<TOrdenConsolidar> Leer(const QStringList& argumentos) {
  TOrdenConsolidar orden;
  bool comando = false, salidaDada = false;
  // Options may stand before or after "consolidar", but an entry is accepted only after it; a
  // second "consolidar" is taken as an entry.
  for (int i = 0; i < argumentos.size(); ++i) {
    const QString& a = argumentos[i];
    if (a == u"--aplicacion" || a == u"--definicion" || a == u"--salida" || a == u"--resumen") {
      if (i + 1 >= argumentos.size() || argumentos[i + 1].isEmpty()) return std::nullopt;
      QString& destino = a == u"--aplicacion" ? orden.aplicacion
                         : a == u"--definicion" ? orden.definicion
                         : a == u"--salida"     ? orden.salida
                                                : orden.resumen;
      // Each valued option may be given once. --salida already holds its default, so a flag rather
      // than emptiness detects a repeat: "--salida a.csv --salida b.csv" fails on the second.
      if (a == u"--salida" ? salidaDada : !destino.isEmpty()) return std::nullopt;
      if (a == u"--salida") salidaDada = true;
      destino = argumentos[++i];
    } else if (a == u"--esquema") {
      // isNull, not isEmpty, marks the schema as not yet given.
      if (i + 1 >= argumentos.size() || !orden.esquema.isNull()) return std::nullopt;
      orden.esquema = argumentos[++i];
    } else if (a == u"--conexiones") {
      bool numero = false;
      // A missing value leaves numero false, so "--conexiones" alone, "--conexiones x" and a count
      // outside 1..64 such as 65 all fail.
      orden.conexiones = i + 1 < argumentos.size() ? argumentos[++i].toInt(&numero) : 0;
      if (!numero || orden.conexiones < 1 || orden.conexiones > 64) return std::nullopt;
    } else if (a == u"--recargar") {
      orden.recargar = true;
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
  // Formato answers empty for a destination it does not recognise, so an unknown extension is a
  // usage error.
  if (!comando || orden.entradas.isEmpty() || TConsolidacion::Formato(orden.salida).isEmpty()) return std::nullopt;
  if (!orden.resumen.isEmpty() && QFileInfo(orden.resumen).suffix().toLower() != u"pdf") return std::nullopt;
  // The server's options go with a server only.
  const bool servidor = TConsolidacion::Formato(orden.salida) == u"postgresql";
  if (!servidor && (!orden.esquema.isNull() || orden.conexiones > 0 || orden.recargar)) return std::nullopt;
  if (servidor && !orden.resumen.isEmpty()) return std::nullopt;  // the summary is made from the rows read in a run
  return orden;
}

// What is wrong with a server destination before anything is read, or empty.
QString ProblemaServidor(const TOrdenConsolidar& orden) {
  // Only a PostgreSQL destination is checked: the connection string first, then the schema when
  // one was given.
  if (TConsolidacion::Formato(orden.salida) != u"postgresql") return {};
  if (const QString problema = ProblemaCadenaPostgres(orden.salida); !problema.isEmpty()) return problema;
  return orden.esquema.isNull() ? QString() : ProblemaEsquemaPostgres(orden.esquema);
}

int Consolidar(const TOrdenConsolidar& orden, QTextStream& salida, QTextStream& errores, bool terminal) {
  TOpcionesConsolidacion opciones;
  opciones.entradas = orden.entradas;
  opciones.destino = orden.salida;
  if (!orden.esquema.isNull()) opciones.esquema = orden.esquema;
  opciones.conexiones = orden.conexiones;
  opciones.recargar = orden.recargar;
  // This runs inside EjecutarOrdenFicha, so this is the folder it set from --aplicacion or from
  // the default.
  opciones.aplicacion = Entorno::RutaAplicacion();
  // Without --definicion the form definition is the installation's one in the application folder;
  // a given one is made absolute.
  opciones.definicion = orden.definicion.isEmpty()
                            ? QDir(opciones.aplicacion).filePath(QString::fromUtf8(Instalacion::kFormulario))
                            : QFileInfo(orden.definicion).absoluteFilePath();
  bool lineaAbierta = false;
  // Always answers true. On a terminal, "\r\x1b[K" returns to the start of the line and erases it,
  // a problem is printed on its own line, and the progress text is left without a newline so the
  // next call redraws it; lineaAbierta records that such a line is open. Elsewhere only problems
  // are written, one line each.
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
  // Ends the open progress line so the results start on a fresh line.
  if (lineaAbierta) errores << '\n';
  errores.flush();
  // The summary is written from the run's result, after the progress line is closed.
  if (!orden.resumen.isEmpty()) EscribirResumenConsolidacion(r, QFileInfo(orden.resumen).absoluteFilePath());
  salida << QStringLiteral("Fichas encontradas: %1; consolidadas: %2; duplicadas: %3; omitidas: %4.\n")
                .arg(r.encontradas)
                .arg(r.consolidadas)
                .arg(r.duplicadas)
                .arg(r.problemas.size());
  // The already-loaded and history counts are printed only for a server destination.
  if (TConsolidacion::Formato(orden.salida) == u"postgresql")
    salida << QStringLiteral("Ya cargadas antes: %1; versiones anteriores al historial: %2.\n")
                  .arg(r.yaCargadas)
                  .arg(r.reemplazadas);
  salida << QStringLiteral("Destino: %1\n").arg(QDir::toNativeSeparators(r.destino));
  if (!orden.resumen.isEmpty()) salida << QStringLiteral("Resumen: %1\n").arg(QDir::toNativeSeparators(orden.resumen));
  // Exit 3 when any file was skipped, 0 otherwise; the counts are printed either way.
  return r.problemas.empty() ? 0 : 3;
}

}  // namespace

// Skips each "--aplicacion" with its value and lets the first other argument decide.
// ["--aplicacion", "X", "consolidar"] is a consolidation, while ["--definicion", "D",
// "consolidar"] is not, so only --aplicacion may stand before the command for it to be recognised
// here.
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
  // A bad server destination ends with 2 before any record is read or any controller is made.
  if (const QString problema = ProblemaServidor(*orden); !problema.isEmpty()) {
    errores << "vedav-ficha: " << problema << '\n';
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
  // Only with --resumen is a QGuiApplication made; offscreen is set only when no platform and no
  // X11 or Wayland display is given.
  if (argumentos.contains(QStringLiteral("--resumen"))) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    aplicacion = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    aplicacion = std::make_unique<QCoreApplication>(argc, argv);
  }
  QTextStream salida(stdout), errores(stderr);
  // The progress line is redrawn only when stderr is a terminal.
  codigo = EjecutarConsolidar(QCoreApplication::arguments().mid(1), salida, errores, isatty(STDERR_FILENO) != 0);
  return true;
}
