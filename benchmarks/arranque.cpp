// Launch time: the program started as a user starts it, up to its main window
// on screen with a blank record, beside a bare Qt program (this benchmark run
// with --desnudo) that shows an empty main window with a menu bar. The two
// start alternately in the same iteration on the same display; each says
// "visible" on standard output at its window's first paint. Run it under a
// virtual display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build-rel/benchmarks/bench_arranque
// The program's own half-second wait before it hides the splash window comes
// after its first paint, so it is outside the time measured here.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "RutasBanco.h"
#include "TiemposBenchmark.h"
#include "VentanaDesnuda.h"

namespace {

// Private folders for the program's data, settings, locks and temporary
// files, so every start sees the same installed user and no other instance.
struct TUsuario {
  QTemporaryDir carpeta;
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  TUsuario() {
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR",
                          "TMPDIR"}) {
      const QString ruta = carpeta.filePath(QString::fromLatin1(v));
      QDir().mkpath(ruta);
      QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      entorno.insert(QString::fromLatin1(v), ruta);
    }
    entorno.insert(QStringLiteral("VEDAV_AVISAR_VISIBLE"), QStringLiteral("1"));
  }
};

// Milliseconds from starting the process to its "visible" line; the process
// is killed then. Negative when it never showed.
double Lanzar(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& entorno) {
  QProcess proceso;
  proceso.setProcessEnvironment(entorno);
  proceso.setProcessChannelMode(QProcess::SeparateChannels);
  proceso.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer reloj;
  reloj.start();
  proceso.start(programa, argumentos);
  double ms = -1;
  QByteArray salida;
  while (reloj.elapsed() < 60000 && proceso.state() != QProcess::NotRunning) {
    if (!proceso.waitForReadyRead(100)) continue;
    salida += proceso.readAllStandardOutput();
    if (salida.contains("visible\n")) {
      ms = double(reloj.nsecsElapsed()) / 1e6;
      break;
    }
  }
  proceso.kill();
  proceso.waitForFinished(10000);
  return ms;
}

QString Propio() { return QCoreApplication::applicationFilePath(); }

void BM_Arranque(benchmark::State& estado) {
  TUsuario usuario;
  const QStringList desnudo{QStringLiteral("--desnudo")};
  // The first start installs the user's record; neither run is timed.
  if (Lanzar(QString::fromUtf8(ProgramaBanco()), {}, usuario.entorno) < 0 ||
      Lanzar(Propio(), desnudo, usuario.entorno) < 0) {
    estado.SkipWithError("a program did not show its window (is there a display?)");
    return;
  }
  double vedav = 0, peer = 0;
  for (auto _ : estado) {
    const double a = Lanzar(QString::fromUtf8(ProgramaBanco()), {}, usuario.entorno);
    const double b = Lanzar(Propio(), desnudo, usuario.entorno);
    if (a < 0 || b < 0) {
      estado.SkipWithError("a program did not show its window");
      return;
    }
    estado.SetIterationTime(a / 1000.0);
    vedav += a;
    peer += b;
  }
  const double n = double(estado.iterations());
  estado.counters["Vedav_ms"] = vedav / n;
  estado.counters["Desnudo_ms"] = peer / n;
  estado.counters["Proporcion"] = peer > 0 ? vedav / peer : 0;
}
BENCHMARK(BM_Arranque)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && qstrcmp(argv[1], "--desnudo") == 0) return Desnudo(argc, argv);
  QCoreApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::printf("Plataforma: %s\n", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "xcb" : qgetenv("QT_QPA_PLATFORM").constData());
  TTiemposBenchmark tiempos;
  benchmark::RunSpecifiedBenchmarks(&tiempos);
  benchmark::Shutdown();
  return 0;
}
