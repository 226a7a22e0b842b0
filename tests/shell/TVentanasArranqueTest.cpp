/*
 * Checks the splash and debug windows on their own, under the controller fixture. The splash keeps
 * a capped status list, and it is a frameless, always-on-top, centred window with a wait cursor.
 * Its strip pulses through greys only while the window is shown. The debug window is a read-only,
 * unwrapped, fixed-font text area that mirrors the controller's log.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include "TBitacora.h"
#include "TControladorPrueba.h"
#include "TfrmDebug.h"
#include "TfrmSplash.h"

namespace {

using TfrmSplashTest = TControladorPrueba;
using TfrmDebugTest = TControladorPrueba;

// Each status line gets an ellipsis and 11 are kept: a twelfth drops the oldest, and an empty text
// clears the whole list.
TEST_F(TfrmSplashTest, ElAreaDeEstadoGuardaLasUltimas11LineasConPuntosSuspensivos) {
  TfrmSplash splash;
  EXPECT_EQ(TfrmSplash::Actual(), &splash);
  for (int i = 1; i <= 11; ++i) splash.AgregarEstado(QStringLiteral("Paso %1").arg(i));
  ASSERT_EQ(splash.Estado().size(), 11);
  EXPECT_EQ(splash.Estado().first(), QStringLiteral("Paso 1..."));
  splash.AgregarEstado(QStringLiteral("Paso 12"));
  ASSERT_EQ(splash.Estado().size(), 11);
  EXPECT_EQ(splash.Estado().first(), QStringLiteral("Paso 2..."));
  EXPECT_EQ(splash.Estado().last(), QStringLiteral("Paso 12..."));
  splash.AgregarEstado(QString());
  EXPECT_TRUE(splash.Estado().isEmpty());
}

TEST_F(TfrmSplashTest, EsUnaVentanaSinBordeSiempreEncimaCentradaConSuVersion) {
  TfrmSplash splash;
  splash.show();
  EXPECT_EQ(splash.Version(), QStringLiteral("Versión 2.0.0.6"));
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(splash.cursor().shape(), Qt::WaitCursor);
  const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
  // The window's centre must lie within two pixels of the available screen area's centre, allowing
  // for rounding.
  EXPECT_LE((splash.frameGeometry().center() - pantalla.center()).manhattanLength(), 2);
}

// Pulsando follows visibility: off before show, on after it, and off again after hide or close.
TEST_F(TfrmSplashTest, LaFranjaPulsaSoloMientrasLaVentanaSeVe) {
  TfrmSplash splash;
  EXPECT_FALSE(splash.Pulsando());
  splash.show();
  EXPECT_TRUE(splash.Pulsando());
  splash.hide();
  EXPECT_FALSE(splash.Pulsando());
  splash.show();
  splash.close();
  EXPECT_FALSE(splash.Pulsando());

  // Starting black and falling, the first tick turns it to rising; it turns at
  // 250 and again at 0.
  EXPECT_EQ(splash.ColorFranja(), QColor(0, 0, 0));
  std::vector<int> rojos;
  // All three channels move together by 10 per Pulso. The first tick gives 10 and index 24 reaches
  // 250. Index 25 turns down to 240, index 49 reaches 0 after 24 more steps, and index 50 turns up
  // to 10 again.
  for (int i = 0; i < 52; ++i) {
    splash.Pulso();
    rojos.push_back(splash.ColorFranja().red());
    EXPECT_EQ(splash.ColorFranja().green(), rojos.back());
    EXPECT_EQ(splash.ColorFranja().blue(), rojos.back());
  }
  EXPECT_EQ(rojos[0], 10);
  EXPECT_EQ(rojos[24], 250);
  EXPECT_EQ(rojos[25], 240);
  EXPECT_EQ(rojos[49], 0);
  EXPECT_EQ(rojos[50], 10);
}

// The window starts empty; on the next logged line it shows every line of the log, not only the
// new one.
TEST_F(TfrmDebugTest, MuestraTodaLaBitacoraDesdeLaLineaSiguiente) {
  {
    TfrmDebug debug;
    EXPECT_EQ(debug.windowTitle(), QStringLiteral("Debug"));
    EXPECT_TRUE(debug.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(debug.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(debug.windowFlags() & Qt::WindowMinMaxButtonsHint);
    const QPlainTextEdit* area = debug.AreaTexto();
    EXPECT_TRUE(area->isReadOnly());
    EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(area->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(debug.Texto().isEmpty());

    cfRegistrar(QStringLiteral("Prueba: una línea más"));
    const QStringList lineas = debug.Texto().split(QLatin1Char('\n'));
    EXPECT_EQ(lineas, TControlador::Actual().Bitacora().Lineas());
    EXPECT_EQ(lineas.size(), 5);
  }
  // Gone, the window no longer listens.
  cfRegistrar(QStringLiteral("Prueba: sin ventana"));
}

}  // namespace
