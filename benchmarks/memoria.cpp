// Memory curve: a long scripted session on the main window (the shell tests'
// random session: typing, navigator moves, grid rows through their dialogs,
// every command including generating record files), its resident memory
// sampled along the way, beside a bare Qt program that shows an empty main
// window with a menu bar. Run it under a virtual display:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build-rel/benchmarks/bench_memoria
// VEDAV_BANCO_MEMORIA_PASOS sets the length of the session (3,000 steps by
// default; about an hour of use is 12,000), VEDAV_BANCO_MEMORIA_MUESTREO how
// often it is sampled (every 250 steps).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <vector>

#include "RutasBanco.h"
#include "VentanaDesnuda.h"

namespace {

// Resident memory of a running process, in MB; negative when unreadable.
double ResidenteMB(qint64 pid) {
  QFile estado(QStringLiteral("/proc/%1/status").arg(pid));
  if (!estado.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linea : estado.readAll().split('\n'))
    if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return -1;
}

// The bare window's resident memory once it has painted.
double MemoriaDesnuda() {
  QProcess proceso;
  proceso.setStandardErrorFile(QProcess::nullDevice());
  proceso.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--desnudo")});
  QByteArray salida;
  double mb = -1;
  for (int intento = 0; intento < 600 && proceso.state() != QProcess::NotRunning; ++intento) {
    if (!proceso.waitForReadyRead(100)) continue;
    salida += proceso.readAllStandardOutput();
    if (salida.contains("visible\n")) {
      mb = ResidenteMB(proceso.processId());
      break;
    }
  }
  proceso.kill();
  proceso.waitForFinished(10000);
  return mb;
}

struct TMuestra {
  int paso;
  double mb;
};

// The session's samples, from the lines "memoria: paso N, S s, R MB (...)".
std::vector<TMuestra> Sesion(int pasos, int muestreo, QString& error) {
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  entorno.insert(QStringLiteral("VEDAV_MONO_SEMILLA"), QStringLiteral("7"));
  entorno.insert(QStringLiteral("VEDAV_MONO_PASOS"), QString::number(pasos));
  entorno.insert(QStringLiteral("VEDAV_MONO_MEMORIA"), QString::number(muestreo));
  QProcess proceso;
  proceso.setProcessEnvironment(entorno);
  proceso.setStandardErrorFile(QProcess::nullDevice());
  proceso.start(QString::fromUtf8(PruebaShellBanco()), {QStringLiteral("--gtest_filter=TfrmPrincipalMonoTest.*")});
  std::vector<TMuestra> muestras;
  if (!proceso.waitForStarted(10000) || !proceso.waitForFinished(-1) || proceso.exitCode() != 0) {
    error = QStringLiteral("the scripted session failed (exit code %1)").arg(proceso.exitCode());
    return muestras;
  }
  static const QRegularExpression patron(QStringLiteral("^memoria: paso (\\d+), \\d+ s, (\\d+) MB"));
  for (const QByteArray& linea : proceso.readAllStandardOutput().split('\n')) {
    const auto coincidencia = patron.match(QString::fromUtf8(linea));
    if (coincidencia.hasMatch()) muestras.push_back({coincidencia.captured(1).toInt(), coincidencia.captured(2).toDouble()});
  }
  if (muestras.size() < 2) error = QStringLiteral("the scripted session printed no memory samples");
  return muestras;
}

int Entero(const char* variable, int omision) {
  const int valor = qEnvironmentVariableIntValue(variable);
  return valor > 0 ? valor : omision;
}

void BM_MemoriaSesion(benchmark::State& estado) {
  const int pasos = Entero("VEDAV_BANCO_MEMORIA_PASOS", 3000);
  const int muestreo = Entero("VEDAV_BANCO_MEMORIA_MUESTREO", 250);
  for (auto _ : estado) {
    const double desnudo = MemoriaDesnuda();
    QString error;
    const auto muestras = Sesion(pasos, muestreo, error);
    if (desnudo < 0 || !error.isEmpty()) {
      estado.SkipWithError(error.isEmpty() ? "the bare window did not show (is there a display?)" : qPrintable(error));
      return;
    }
    std::printf("Curva (paso: MB residentes):");
    for (const auto& m : muestras) std::printf(" %d: %.0f;", m.paso, m.mb);
    std::printf("\n");
    const TMuestra& primera = muestras.front();
    const TMuestra& ultima = muestras.back();
    // Growth over the second half of the session, past the warm-up.
    const TMuestra& mitad = muestras[muestras.size() / 2];
    estado.counters["Inicio_MB"] = primera.mb;
    estado.counters["Final_MB"] = ultima.mb;
    estado.counters["MB_por_1000_pasos"] =
        ultima.paso > mitad.paso ? (ultima.mb - mitad.mb) * 1000.0 / (ultima.paso - mitad.paso) : 0;
    estado.counters["Desnudo_MB"] = desnudo;
    estado.counters["Proporcion"] = ultima.mb / desnudo;
  }
}
BENCHMARK(BM_MemoriaSesion)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && qstrcmp(argv[1], "--desnudo") == 0) return Desnudo(argc, argv);
  QCoreApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
