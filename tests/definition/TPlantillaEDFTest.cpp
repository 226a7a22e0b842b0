/*
 * Tests TPlantillaEDF, whose setters copy into a shared set of template values read through
 * ValoresPlantilla. Values reach that set only once Cargado has been called, and never while
 * design mode is on. After loading, a setter whose value really changes notifies the registered
 * IAdministradorPlantilla once. The fixture resets the shared values before and after each test
 * because they outlive any one template object.
 */
#include <gtest/gtest.h>

#include "TPlantillaEDF.h"

namespace {

// Counts each kind of notification, so tests can check that repeated values and a removed
// administrator produce none.
struct TAdministradorPrueba : IAdministradorPlantilla {
  int apariencia = 0;
  int fondo = 0;
  void AlCambiarApariencia() override { ++apariencia; }
  void AlCambiarFondo() override { ++fondo; }
};

class TPlantillaEDFTest : public ::testing::Test {
 protected:
  void SetUp() override { ReiniciarValoresPlantilla(); }
  void TearDown() override { ReiniciarValoresPlantilla(); }
};

// The main window's configuration of its template.
void ConfigurarComoVentanaPrincipal(TPlantillaEDF& plantilla) {
  plantilla.BotonAyuda().FijarAlto(26);
  plantilla.BotonAyuda().FijarAncho(30);
  plantilla.Memo().FijarAlto(46);
  plantilla.FuenteGeneral().FijarNombre(QStringLiteral("Tahoma"));
  plantilla.FuenteGeneral().FijarSize(8);
  plantilla.FuenteGeneral().FijarColor(0);
  plantilla.FijarColorFondo(0);
  plantilla.Cargado();
}

TEST_F(TPlantillaEDFTest, AntesDeCargarseNoHayPlantillaNiMedidas) {
  // With nothing loaded, the shared values hold their defaults: no template, zero sizes, black
  // font and the forms' background.
  const auto& v = ValoresPlantilla();
  EXPECT_FALSE(v.Presente);
  EXPECT_EQ(v.BotonAyudaAlto, 0);
  EXPECT_EQ(v.BotonAyudaAncho, 0);
  EXPECT_EQ(v.MemoAlto, 0);
  EXPECT_EQ(v.ColorFondo, 14215660u);
  EXPECT_EQ(v.FuenteColor, 0u);
}

TEST_F(TPlantillaEDFTest, CargarCopiaLasMedidasYElFondoNegroNoSeAplica) {
  TPlantillaEDF plantilla;
  ConfigurarComoVentanaPrincipal(plantilla);
  const auto& v = ValoresPlantilla();
  EXPECT_TRUE(v.Presente);
  EXPECT_EQ(v.BotonAyudaAlto, 26);
  EXPECT_EQ(v.BotonAyudaAncho, 30);
  EXPECT_EQ(v.MemoAlto, 46);
  EXPECT_EQ(v.FuenteNombre, QStringLiteral("Tahoma"));
  EXPECT_EQ(v.FuenteSize, 8);
  // Black equals the property's initial value: the forms keep D8E9EC.
  EXPECT_EQ(v.ColorFondo, 14215660u);
  EXPECT_EQ(plantilla.AVersion(), QStringLiteral("5.00 (SQLite 3)"));
}

TEST_F(TPlantillaEDFTest, SoloUnCambioRealPropagaYSoloUnaVez) {
  TPlantillaEDF plantilla;
  ConfigurarComoVentanaPrincipal(plantilla);
  TAdministradorPrueba administrador;
  plantilla.FijarAdministrador(&administrador);

  // A change after Cargado is copied at once and notifies appearance. Setting the same size again
  // is not a change, so the count stays at 1.
  plantilla.FuenteGeneral().FijarSize(10);
  EXPECT_EQ(administrador.apariencia, 1);
  EXPECT_EQ(ValoresPlantilla().FuenteSize, 10);
  plantilla.FuenteGeneral().FijarSize(10);
  EXPECT_EQ(administrador.apariencia, 1);

  // The colour is already 0 from the configuration, so this is not a change and fondo stays 0. The
  // shared background also keeps its default. White is a real change and is both copied and
  // notified.
  plantilla.FijarColorFondo(0);
  EXPECT_EQ(administrador.fondo, 0);
  EXPECT_EQ(ValoresPlantilla().ColorFondo, 14215660u);
  plantilla.FijarColorFondo(0x00FFFFFF);
  EXPECT_EQ(administrador.fondo, 1);
  EXPECT_EQ(ValoresPlantilla().ColorFondo, 0x00FFFFFFu);

  // Once the administrator is removed, a setter still updates the shared values but no longer
  // notifies it.
  plantilla.QuitarAdministrador(&administrador);
  plantilla.Memo().FijarAlto(60);
  EXPECT_EQ(administrador.apariencia, 1);
  EXPECT_EQ(ValoresPlantilla().MemoAlto, 60);
}

TEST_F(TPlantillaEDFTest, MientrasSeDisenaNadaCambia) {
  TPlantillaEDF plantilla;
  TAdministradorPrueba administrador;
  plantilla.FijarAdministrador(&administrador);
  // With design mode on, neither the setters nor Cargado reach the shared values. Nothing is
  // notified, even though an administrator is registered.
  plantilla.FijarDisenando(true);
  plantilla.FuenteGeneral().FijarNombre(QStringLiteral("Verdana"));
  plantilla.FijarColorFondo(255);
  plantilla.Cargado();
  EXPECT_FALSE(ValoresPlantilla().Presente);
  EXPECT_EQ(ValoresPlantilla().FuenteNombre, QStringLiteral("Tahoma"));
  EXPECT_EQ(ValoresPlantilla().ColorFondo, 14215660u);
  EXPECT_EQ(administrador.apariencia + administrador.fondo, 0);
}

}  // namespace
