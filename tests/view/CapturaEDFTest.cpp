// vedav-edf captura over the installation data staged by the fixture.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "CapturaEDF.h"
#include "TFichaModuloPrueba.h"

namespace {

// The installation data without a record module of the fixture's own: the
// capture connects one to a copy of the blank record.
class CapturaEDFTest : public TFichaModuloPrueba {
 protected:
  // The program's definition, as the build stages it (Windows-1252).
  QString Definicion() { return InstalarDefinicionPrograma(); }
  int Capturar(const QString& definicion, const QString& imagen) {
    errores_.clear();
    QTextStream errores(&errores_);
    return EjecutarCaptura({QStringLiteral("--aplicacion"), Ruta(), QStringLiteral("--ancho"), QStringLiteral("640"),
                            definicion, imagen},
                           errores);
  }
  QString errores_;
};

TEST_F(CapturaEDFTest, WritesTheWholeFormAsAPng) {
  const QString imagen = Ruta() + QStringLiteral("forma.png");
  ASSERT_EQ(Capturar(Definicion(), imagen), 0) << errores_.toStdString();
  const QImage leida(imagen, "PNG");
  ASSERT_FALSE(leida.isNull());
  // The window's width less its scroll bar, and the whole form, far beyond
  // the window's 700 pixels.
  EXPECT_GT(leida.width(), 600);
  EXPECT_LE(leida.width(), 640);
  EXPECT_GT(leida.height(), 1400);
}

TEST_F(CapturaEDFTest, AnInvalidDefinitionAnswersOneWithTheMessage) {
  QFile mala(Ruta() + QStringLiteral("mala.edf"));
  ASSERT_TRUE(mala.open(QIODevice::WriteOnly));
  mala.write("esto no es una definición\r\n");
  mala.close();
  const QString imagen = Ruta() + QStringLiteral("mala.png");
  EXPECT_EQ(Capturar(mala.fileName(), imagen), 1);
  EXPECT_FALSE(errores_.trimmed().isEmpty());
  EXPECT_FALSE(QFile::exists(imagen));
  QTextStream errores(&errores_);
  EXPECT_EQ(EjecutarCaptura({QStringLiteral("sola.edf")}, errores), 2);
}

}  // namespace
