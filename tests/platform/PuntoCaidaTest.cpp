// The crash points end only a process that enabled them: a VEDAV_CAIDA_EN
// left in a user's environment must not kill the program in the middle of a
// write. The test binary runs itself as the child that passes the points.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "PuntoCaida.h"

namespace {

constexpr char kHabilitar[] = "VEDAV_PRUEBA_HABILITAR_CAIDAS";

TEST(PuntoCaidaTest, DISABLED_Hijo) {
  if (qEnvironmentVariableIntValue(kHabilitar) == 1) HabilitarPuntosCaida();
  for (int i = 0; i < 5; ++i) PuntoCaida();
}

TEST(PuntoCaidaTest, SoloTerminaUnProcesoQueLosHabilito) {
  for (const bool habilitar : {false, true}) {
    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("VEDAV_CAIDA_EN"), QStringLiteral("3"));
    entorno.insert(QString::fromLatin1(kHabilitar), habilitar ? QStringLiteral("1") : QStringLiteral("0"));
    hijo.setProcessEnvironment(entorno);
    hijo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                         QStringLiteral("--gtest_filter=PuntoCaidaTest.DISABLED_Hijo")});
    ASSERT_TRUE(hijo.waitForFinished(60000));
    if (habilitar) {
      EXPECT_EQ(hijo.exitStatus(), QProcess::CrashExit);
    } else {
      EXPECT_EQ(hijo.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(hijo.exitCode(), 0);
    }
  }
}

}  // namespace
