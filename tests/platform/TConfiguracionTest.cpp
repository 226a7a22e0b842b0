/*
 * Tests of TConfiguracion, a store of values by section and key in the file that
 * Entorno::ArchivoConfiguracion() names. Reads take a default, which comes back when the key is
 * missing or holds another type. Writes report failure by returning false. Values the user never
 * wrote fall back to the file from Entorno::ArchivoConfiguracionSistema(), which writes never
 * touch.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TConfiguracion.h"
#include "TEntornoPrueba.h"

using TConfiguracionTest = TEntornoPrueba;

TEST_F(TConfiguracionTest, UnValorQueFaltaDaElValorPorDefecto) {
  const TConfiguracion configuracion;
  EXPECT_EQ(configuracion.LeerEntero(QStringLiteral("Formulario"), QStringLiteral("AlturaCuadro"), 46), 46);
  EXPECT_TRUE(configuracion.LeerBooleano(QStringLiteral("AyudaRapida"), QStringLiteral("MostrarAbrirFicha"), true));
  EXPECT_EQ(configuracion.LeerCadena(QStringLiteral("Formulario"), QStringLiteral("Fuente"), QStringLiteral("Tahoma")),
            QStringLiteral("Tahoma"));
  EXPECT_FALSE(configuracion.ExisteValor(QStringLiteral("Formulario"), QStringLiteral("Fuente")));
  // Reading alone never creates the settings file.
  EXPECT_FALSE(QFile::exists(Entorno::ArchivoConfiguracion()));
}

TEST_F(TConfiguracionTest, LosValoresEscritosSeLeenConSuTipoYCadaSeccionGuardaLosSuyos) {
  TConfiguracion configuracion;
  ASSERT_TRUE(configuracion.EscribirEntero(QStringLiteral("Formulario"), QStringLiteral("FuenteSize"), -12));
  ASSERT_TRUE(configuracion.EscribirBooleano(QStringLiteral("General"), QStringLiteral("Transparencias"), true));
  ASSERT_TRUE(configuracion.EscribirCadena(QStringLiteral("Formulario"), QStringLiteral("Fuente"),
                                           QStringLiteral("Times New Roman, cursiva; «ñ»")));

  // A second store object reads the same file.
  const TConfiguracion otra;
  // A separately built object sees the first one's writes, so values do not live only in the
  // object that wrote them.
  EXPECT_EQ(otra.LeerEntero(QStringLiteral("Formulario"), QStringLiteral("FuenteSize"), 8), -12);
  EXPECT_TRUE(otra.LeerBooleano(QStringLiteral("General"), QStringLiteral("Transparencias"), false));
  EXPECT_EQ(otra.LeerCadena(QStringLiteral("Formulario"), QStringLiteral("Fuente"), QString()),
            QStringLiteral("Times New Roman, cursiva; «ñ»"));
  // Keys are kept per section: FuenteSize exists only in Formulario, so General gives the default
  // 8.
  EXPECT_EQ(otra.LeerEntero(QStringLiteral("General"), QStringLiteral("FuenteSize"), 8), 8);

  // Booleans are kept as integers, so they read back as 0 or 1.
  EXPECT_EQ(otra.LeerEntero(QStringLiteral("General"), QStringLiteral("Transparencias"), 7), 1);
  configuracion.EscribirBooleano(QStringLiteral("General"), QStringLiteral("Transparencias"), false);
  // otra sees the rewrite without being rebuilt, so its reads follow the store after it was made.
  EXPECT_EQ(otra.LeerEntero(QStringLiteral("General"), QStringLiteral("Transparencias"), 7), 0);
}

TEST_F(TConfiguracionTest, UnValorDeOtroTipoDaElValorPorDefecto) {
  TConfiguracion configuracion;
  configuracion.EscribirCadena(QStringLiteral("General"), QStringLiteral("E_EstiloVisual"), QStringLiteral("cuatro"));
  // "cuatro" reads neither as an integer nor as a boolean; the two boolean reads pass opposite
  // defaults to show that the default itself comes back.
  EXPECT_EQ(configuracion.LeerEntero(QStringLiteral("General"), QStringLiteral("E_EstiloVisual"), 4), 4);
  EXPECT_TRUE(configuracion.LeerBooleano(QStringLiteral("General"), QStringLiteral("E_EstiloVisual"), true));
  EXPECT_FALSE(configuracion.LeerBooleano(QStringLiteral("General"), QStringLiteral("E_EstiloVisual"), false));
}

TEST_F(TConfiguracionTest, UnaEscrituraEnUnLugarQueNoSePuedeEscribirInformaElFallo) {
  // A file where the settings folder should be: nothing can be created under
  // it, whoever runs the test.
  EscribirArchivo(QStringLiteral("ocupado"), "no es una carpeta");
  // The path lies under a plain file, so its folder cannot be created and every write must fail.
  Entorno::FijarArchivoConfiguracion(Ruta() + QStringLiteral("ocupado/RudoZuzez.ini"));
  TConfiguracion configuracion;
  EXPECT_FALSE(configuracion.EscribirEntero(QStringLiteral("Formulario"), QStringLiteral("FuenteSize"), 9));
  EXPECT_FALSE(configuracion.EscribirBooleano(QStringLiteral("General"), QStringLiteral("Transparencias"), true));
  EXPECT_FALSE(configuracion.EscribirCadena(QStringLiteral("Formulario"), QStringLiteral("Fuente"), QStringLiteral("x")));
  // A failed write leaves nothing that a read could find.
  EXPECT_EQ(configuracion.LeerEntero(QStringLiteral("Formulario"), QStringLiteral("FuenteSize"), 8), 8);

  // A folder where the settings file should be.
  QDir().mkpath(Ruta() + QStringLiteral("carpeta.ini"));
  // Now the path names an existing folder, which cannot be written as a settings file.
  Entorno::FijarArchivoConfiguracion(Ruta() + QStringLiteral("carpeta.ini"));
  EXPECT_FALSE(configuracion.EscribirEntero(QStringLiteral("Formulario"), QStringLiteral("FuenteSize"), 9));
}

TEST_F(TConfiguracionTest, LoQueElUsuarioNoGuardoSeLeeDelArchivoDeLaOrganizacion) {
  const QString sistema = Entorno::ArchivoConfiguracionSistema();
  QDir().mkpath(QFileInfo(sistema).absolutePath());
  QFile archivo(sistema);
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
  archivo.write("[Soporte]\nDireccion=soporte@orvalen.org\n[Organizacion]\nNombre=Universidad del Sur\n");
  archivo.close();

  TConfiguracion configuracion;
  EXPECT_EQ(configuracion.LeerCadena(QStringLiteral("Soporte"), QStringLiteral("Direccion"), {}),
            QStringLiteral("soporte@orvalen.org"));
  // ExisteValor looks only at the user's own values, so a value from the organisation's file
  // counts as absent.
  EXPECT_FALSE(configuracion.ExisteValor(QStringLiteral("Soporte"), QStringLiteral("Direccion")));
  // The user's own value wins; the organisation's file is never written.
  ASSERT_TRUE(configuracion.EscribirCadena(QStringLiteral("Soporte"), QStringLiteral("Direccion"),
                                           QStringLiteral("mesa@facultad.edu")));
  EXPECT_EQ(configuracion.LeerCadena(QStringLiteral("Soporte"), QStringLiteral("Direccion"), {}),
            QStringLiteral("mesa@facultad.edu"));
  EXPECT_EQ(configuracion.LeerCadena(QStringLiteral("Organizacion"), QStringLiteral("Nombre"), {}),
            QStringLiteral("Universidad del Sur"));
  ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
  // Rereading the organisation's file shows that the user's value went only to the user's file.
  EXPECT_FALSE(archivo.readAll().contains("mesa@"));
}
