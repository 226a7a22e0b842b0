/*
 * Shows pop-up help in a real window over a button. Checks its text, the 300-pixel width cap,
 * wrapping over several lines, the Tahoma font and a frameless window. Also checks that the
 * pointer tip sits at the middle of the button's bottom edge, in screen coordinates.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "TAyudaEmergente.h"
#include "TEntornoPrueba.h"

using TAyudaEmergenteTest = TEntornoPrueba;

TEST_F(TAyudaEmergenteTest, MuestraElTextoSinPasarDe300PixelesYApuntaAlControl) {
  QWidget ventana;
  ventana.setGeometry(100, 100, 300, 200);
  auto* boton = new QPushButton(QStringLiteral("Enlace"), &ventana);
  boton->setGeometry(20, 20, 120, 24);
  ventana.show();

  TAyudaEmergente ayuda;
  const QString texto = QStringLiteral("La compresión y optimización mejorará la velocidad de lectura y escritura de "
                                       "la información. Además permitirá disminuir el tamaño en disco de la ficha.");
  ayuda.Mostrar(texto, boton);
  EXPECT_TRUE(ayuda.isVisible());
  EXPECT_EQ(ayuda.Texto(), texto);
  EXPECT_LE(ayuda.width(), TAyudaEmergente::kAnchoMaximo);
  EXPECT_GT(ayuda.height(), 40);  // the long text wraps over several lines
  EXPECT_EQ(ayuda.font().family(), QStringLiteral("Tahoma"));
  EXPECT_TRUE(ayuda.windowFlags() & Qt::FramelessWindowHint);
  // The pointer points up to the control. For the 120 x 24 button, the tip is at button point (60,
  // 24) mapped to the screen.
  EXPECT_TRUE(ayuda.PunteroArriba());
  EXPECT_EQ(ayuda.Punta(), boton->mapToGlobal(QPoint(boton->width() / 2, boton->height())));
}
