// The channel a second start hands its file over: only an existing file's
// absolute path is taken.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <future>

#include "TCanalInstancia.h"
#include "TEntornoPrueba.h"

using TCanalInstanciaTest = TEntornoPrueba;

TEST_F(TCanalInstanciaTest, SoloSeEntregaUnArchivoQueExiste) {
  TCanalInstancia canal;
  ASSERT_TRUE(canal.Escuchar(QStringLiteral("RudoZuzez")));
  QSignalSpy recibidos(&canal, &TCanalInstancia::ArchivoRecibido);
  EscribirArchivo(QStringLiteral("Mi ficha.qlv06"), "x");
  const QString ficha = Ruta() + QStringLiteral("Mi ficha.qlv06");

  // The client blocks, as a second start does; the server answers from this
  // thread's event loop.
  const auto entregar = [&](const QString& archivo) {
    auto resultado = std::async(std::launch::async, [archivo] {
      return TCanalInstancia::Entregar(QStringLiteral("RudoZuzez"), archivo, 20000);
    });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return resultado.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
    return resultado.get();
  };
  EXPECT_TRUE(entregar(ficha));
  EXPECT_FALSE(entregar(Ruta() + QStringLiteral("no existe.qlv06")));
  EXPECT_FALSE(entregar(Ruta()));  // a folder
  ASSERT_EQ(recibidos.size(), 1);
  EXPECT_EQ(recibidos.at(0).at(0).toString(), ficha);

  // Nobody listening: the second start shows its box instead.
  EXPECT_FALSE(TCanalInstancia::Entregar(QStringLiteral("OtraInstancia"), ficha, 1000));
}
