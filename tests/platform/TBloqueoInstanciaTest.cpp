/*
 * Tests of the per-name instance lock. TBloqueoInstancia::Tomar returns a holder that is truthy
 * only when it got the lock file under Entorno::CarpetaBloqueos(). Releasing the holder frees the
 * name, and so does the death of whatever process holds it; a forked child holding flock stands in
 * for another instance.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TBloqueoInstancia.h"
#include "TEntornoPrueba.h"

using TBloqueoInstanciaTest = TEntornoPrueba;

TEST_F(TBloqueoInstanciaTest, UnSegundoTitularNoObtieneElBloqueoHastaQueElPrimeroLoSuelta) {
  auto primero = TBloqueoInstancia::Tomar(QStringLiteral("RudoZuzez"));
  ASSERT_TRUE(primero);
  EXPECT_EQ(primero->Archivo(), Entorno::CarpetaBloqueos() + QStringLiteral("/RudoZuzez"));
  EXPECT_TRUE(QFile::exists(primero->Archivo()));
  // While the first holder lives, a second Tomar on the same name gives an empty holder, but a
  // different name is taken on its own.
  EXPECT_FALSE(TBloqueoInstancia::Tomar(QStringLiteral("RudoZuzez")));
  EXPECT_TRUE(TBloqueoInstancia::Tomar(QStringLiteral("OtroNombre")));
  // Dropping the holder releases the lock, so the same name can be taken again.
  primero.reset();
  EXPECT_TRUE(TBloqueoInstancia::Tomar(QStringLiteral("RudoZuzez")));
}

// A process that dies holding the lock, even killed, leaves it free.
TEST_F(TBloqueoInstanciaTest, ElBloqueoDeUnProcesoQueMuereQuedaLibre) {
  const QByteArray ruta = QFile::encodeName(Entorno::CarpetaBloqueos() + QStringLiteral("/RudoZuzez"));
  int tubo[2];
  // The pipe makes the parent wait until the child really holds the lock; without it Tomar could
  // run first and win.
  ASSERT_EQ(::pipe(tubo), 0);
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    const int descriptor = ::open(ruta.constData(), O_RDWR | O_CREAT, 0666);
    const char listo = (descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) ? 1 : 0;
    (void)!::write(tubo[1], &listo, 1);
    // The child never returns, so its descriptor and its flock stay alive until SIGKILL.
    for (;;) ::pause();
  }
  char listo = 0;
  // Blocks until the child's one-byte report arrives, where 1 means both open and flock succeeded.
  ASSERT_EQ(::read(tubo[0], &listo, 1), 1);
  ::close(tubo[0]);
  ::close(tubo[1]);
  ASSERT_EQ(listo, 1);
  EXPECT_FALSE(TBloqueoInstancia::Tomar(QStringLiteral("RudoZuzez")));
  ::kill(hijo, SIGKILL);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  // After waitpid the child is reaped and its descriptors are closed, so its flock is gone and
  // Tomar succeeds.
  EXPECT_TRUE(TBloqueoInstancia::Tomar(QStringLiteral("RudoZuzez")));
}
