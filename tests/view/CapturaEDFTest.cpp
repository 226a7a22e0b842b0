// vedav-edf captura over the installation data staged by the fixture.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "CapturaEDF.h"
#include "TGrillaDatos.h"
#include "TFichaModuloPrueba.h"

namespace {

// The installation data without a record module of the fixture's own: the
// capture connects one to a copy of the blank record.
class CapturaEDFTest : public TFichaModuloPrueba {
 protected:
  // The program's definition, as the build stages it (Windows-1252).
  QString Definicion() { return InstalarDefinicionPrograma(); }
  int Capturar(const QString& definicion, const QString& imagen, const QStringList& opciones = {}) {
    errores_.clear();
    QTextStream errores(&errores_);
    return EjecutarCaptura(QStringList{QStringLiteral("--aplicacion"), Ruta(), QStringLiteral("--ancho"),
                                       QStringLiteral("640")} +
                               opciones + QStringList{definicion, imagen},
                           errores);
  }
  static QString Guia(const char* nombre) {
    return RutaFuentes() + QStringLiteral("/tests/definition/fixtures/") + QString::fromLatin1(nombre);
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

// Grids far below the window's sight are drawn with their titles as well:
// the picture wires every grid of the form to its rows.
TEST_F(CapturaEDFTest, TheGridsOutOfTheWindowsSightAreWiredInThePicture) {
  Conectar();
  const auto formulario = ConstruirFormulario(Definicion(), *modulo_, 640);
  EXPECT_FALSE(formulario->Imagen().isNull());
  const auto grillas = formulario->Ventana->findChildren<TGrillaDatos*>();
  ASSERT_GT(grillas.size(), 5);
  for (const TGrillaDatos* grilla : grillas) EXPECT_TRUE(grilla->Conectada()) << grilla->objectName().toStdString();
}

TEST_F(CapturaEDFTest, RendersTheGuidesExamplesAndAHiddenPointAlone) {
  for (const char* nombre : {"guia_minima.edf", "guia_ejemplo.edf", "guia_tipos.edf"}) {
    SCOPED_TRACE(nombre);
    const QString imagen = Ruta() + QStringLiteral("guia.png");
    ASSERT_EQ(Capturar(Guia(nombre), imagen), 0) << errores_.toStdString();
    EXPECT_FALSE(QImage(imagen, "PNG").isNull());
  }
  // The example's dialog (point 2, hidden): its three boxes alone, not the
  // form.
  const QString forma = Ruta() + QStringLiteral("forma.png"), dialogo = Ruta() + QStringLiteral("dialogo.png");
  ASSERT_EQ(Capturar(Guia("guia_ejemplo.edf"), forma), 0) << errores_.toStdString();
  ASSERT_EQ(Capturar(Guia("guia_ejemplo.edf"), dialogo, {QStringLiteral("--punto"), QStringLiteral("2")}), 0)
      << errores_.toStdString();
  const QImage entera(forma, "PNG"), sola(dialogo, "PNG");
  ASSERT_FALSE(sola.isNull());
  EXPECT_NE(sola, entera);

  EXPECT_EQ(Capturar(Guia("guia_ejemplo.edf"), dialogo, {QStringLiteral("--punto"), QStringLiteral("3")}), 1);
  EXPECT_EQ(errores_, QStringLiteral("La definición no tiene el punto 3: tiene 3 puntos, de 0 a 2.\n"));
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
