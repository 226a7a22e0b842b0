/*
 * Checks that each image name the program uses can be drawn: at 16 by 16 logical pixels for device
 * ratios 1 and 2, and as an icon that follows the size and ratio it is asked for. Unknown names
 * give null pixmaps and icons. PixelesPintados counts the pixels with any opacity, which shows
 * that something was really drawn.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "TImagenes.h"

namespace {

// How many pixels of the image are not fully transparent.
int PixelesPintados(const QPixmap& imagen) {
  // The image is converted to ARGB32 so that qAlpha reads a real alpha channel, whatever format
  // toImage returns.
  const QImage pixeles = imagen.toImage().convertToFormat(QImage::Format_ARGB32);
  int pintados = 0;
  // Each comparison adds 1 when the pixel has some opacity and 0 when it is fully transparent.
  for (int y = 0; y < pixeles.height(); ++y)
    for (int x = 0; x < pixeles.width(); ++x) pintados += qAlpha(pixeles.pixel(x, y)) > 0;
  return pintados;
}

TEST(TImagenesTest, CadaImagenQueElProgramaNombraSeDibujaAUnoYADosPorUno) {
  const QStringList nombres{"AGREGAR",   "MODIFICAR",  "ELIMINAR",      "VISUALIZAR",      "AYUDARAPIDA",
                            "PRIMERO",   "ANTERIOR",   "SIGUIENTE",     "ULTIMO",          "OCULTAR",
                            "BORDE_VISTA", "RZCOMMON_OK", "RZCOMMON_CANCEL", "ARBOL_FICHA", "ARBOL_PUNTO",
                            "ARBOL_SUBPUNTO"};
  for (const QString& nombre : nombres) {
    SCOPED_TRACE(nombre.toStdString());
    ASSERT_TRUE(ExisteImagen(nombre));
    const QPixmap simple = PixmapImagen(nombre);
    // A ratio of 2.0 asks for 32 by 32 device pixels, while the logical size stays at 16 by 16.
    const QPixmap doble = PixmapImagen(nombre, QSize(16, 16), 2.0);
    EXPECT_EQ(simple.size(), QSize(16, 16));
    EXPECT_EQ(doble.size(), QSize(32, 32));  // device pixels: drawn anew, not scaled up
    EXPECT_EQ(doble.deviceIndependentSize(), QSizeF(16, 16));
    EXPECT_GT(PixelesPintados(simple), 20);
    // Twice the side gives four times the area, so more than three times the painted pixels of the
    // 1x drawing leaves some margin below the exact factor of four.
    EXPECT_GT(PixelesPintados(doble), 3 * PixelesPintados(simple));
    // The icon draws itself at the size and ratio shown, greyed when disabled.
    const QIcon icono = IconoImagen(nombre);
    ASSERT_FALSE(icono.isNull());
    const QPixmap boton = icono.pixmap(QSize(24, 24), 2.0);
    EXPECT_EQ(boton.size(), QSize(48, 48));
    EXPECT_EQ(boton.deviceIndependentSize(), QSizeF(24, 24));
    // 48 by 48 has 2.25 times the area of 32 by 32, so more than twice the painted pixels of the
    // 2x pixmap is expected.
    EXPECT_GT(PixelesPintados(boton), 2 * PixelesPintados(doble));
    // At 16 by 16 and the default ratio, the icon must give the same pixels as PixmapImagen, so
    // both ways of getting the image agree.
    EXPECT_EQ(icono.pixmap(QSize(16, 16)).toImage(), simple.toImage());
    EXPECT_NE(icono.pixmap(QSize(16, 16), QIcon::Disabled).toImage(), simple.toImage());
  }
  // NombresImagenes lists names beyond the ones drawn above; GUARDAR is one of them.
  EXPECT_TRUE(NombresImagenes().contains(QStringLiteral("GUARDAR")));
}

TEST(TImagenesTest, UnNombreDesconocidoNoDaImagen) {
  EXPECT_FALSE(ExisteImagen(QStringLiteral("NO_EXISTE")));
  EXPECT_FALSE(ExisteImagen(QString()));
  EXPECT_TRUE(PixmapImagen(QStringLiteral("NO_EXISTE")).isNull());
  // A name shaped like a relative path gives no icon either.
  EXPECT_TRUE(IconoImagen(QStringLiteral("../ficha")).isNull());
}

}  // namespace
