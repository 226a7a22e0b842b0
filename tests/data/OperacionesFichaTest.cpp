#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "EAbortoSilencioso.h"
#include "FControlador.h"
#include "OperacionesFicha.h"
#include "TBaseDatos.h"
#include "TFichaModuloPrueba.h"
#include "TnxMemQuery.h"

namespace {

// The entry names of an archive, sorted.
QStringList EntradasZip(const QString& archivo) {
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
  if (!zip) return {};
  QStringList nombres;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) nombres << QString::fromUtf8(zip_get_name(zip, i, 0));
  zip_discard(zip);
  nombres.sort();
  return nombres;
}

class OperacionesFichaTest : public TFichaModuloPrueba {
 protected:
  // Reports received, in order.
  std::vector<std::pair<int, QString>> informes_;
  TProgresoFicha Progreso() {
    return [this](int porcentaje, const QString& texto) { informes_.emplace_back(porcentaje, texto); };
  }
  QStringList Textos() const {
    QStringList textos;
    for (const auto& informe : informes_) textos << informe.second;
    return textos;
  }
  QString Destino(const QString& nombre) const { return Ruta() + nombre; }
};

TEST(PorcentajeSegmentoTest, RedondeaLasMitadesAlParYUnaSolaTablaEsCero) {
  std::vector<int> ocho;
  for (int i = 0; i < 8; ++i) ocho.push_back(PorcentajeSegmento(i, 8));
  EXPECT_EQ(ocho, (std::vector<int>{0, 14, 29, 43, 57, 71, 86, 100}));
  EXPECT_EQ(PorcentajeSegmento(0, 1), 0);
  EXPECT_EQ(PorcentajeSegmento(1, 5), 25);
  EXPECT_EQ(PorcentajeSegmento(1, 9), 12);  // 12.5 goes to the even 12
  EXPECT_EQ(PorcentajeSegmento(3, 9), 38);  // 37.5 goes to the even 38
}

TEST_F(OperacionesFichaTest, LaCarpetaDeTrabajoEsElNombreHastaSuPrimerPunto) {
  const QString temporales = Ruta() + QStringLiteral("Temporales/");
  EXPECT_EQ(CarpetaOptimizacion(QStringLiteral("/x/Informe.parcial.qlv06")), temporales + QStringLiteral("Informe"));
  EXPECT_EQ(CarpetaOptimizacion(QStringLiteral("/x/Ficha")), temporales + QStringLiteral("Ficha"));
  // Never "Temporales" itself, which holds every open record's folder.
  EXPECT_EQ(CarpetaOptimizacion(QStringLiteral("/x/.qlv06")), temporales + QStringLiteral("ficha"));
}

TEST_F(OperacionesFichaTest, GenerarEscribeLasTablasDeLaFichaYVuelveAConectarla) {
  Conectar();
  NuevaActividad(QStringLiteral("Genética de poblaciones"));
  const QString destino = Destino(QStringLiteral("Nueva.qlv06"));

  EXPECT_TRUE(cfGenerarFicha(*modulo_, destino, Progreso()));

  EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Desconectando la ficha actual..."),
                                   QStringLiteral("Generando el código de integridad..."),
                                   QStringLiteral("Generando la Vedav del Sistema..."),
                                   QStringLiteral("Restaurando al estado anterior..."),
                                   QStringLiteral("Operación finalizada.")}));
  EXPECT_EQ(informes_.back().first, 100);
  EXPECT_EQ(EntradasZip(destino), QDir(FichaSistema()).entryList({QStringLiteral("*.nx1")}, QDir::Files));
  EXPECT_EQ(modulo_->ndbFicha().ObtenerCarpeta(), FichaSistema());
  EXPECT_TRUE(modulo_->nxqActividadesInvestigacion().Activo());

  // The archive opens as a record with the activity in it.
  EXPECT_EQ(ActividadesEnArchivo(destino), 1);
}

TEST_F(OperacionesFichaTest, UnaGeneracionFallidaDejaElArchivoAnteriorYLaFichaConectada) {
  Conectar();
  const QString destino = Destino(QStringLiteral("Anterior.qlv06"));
  EscribirArchivo(QStringLiteral("Anterior.qlv06"), "no es un zip");
  EXPECT_THROW(cfGenerarFicha(*modulo_, destino, Progreso()), EControlador);
  QFile archivo(destino);
  ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
  EXPECT_EQ(archivo.readAll(), QByteArray("no es un zip"));
  EXPECT_TRUE(modulo_->nxqActividadesInvestigacion().Activo());
  EXPECT_EQ(Textos().last(), QStringLiteral("Restaurando al estado anterior..."));
}

TEST_F(OperacionesFichaTest, OptimizarCompactaCadaTablaConservaLosDatosYBorraLaCarpetaDeTrabajo) {
  Conectar();
  // Texts that deflate poorly, most of them deleted again: free pages to compact.
  quint32 semilla = 7;
  for (int i = 0; i < 60; ++i) {
    QString texto;
    for (int j = 0; j < 200; ++j) texto += QChar(u'a' + (semilla = semilla * 1103515245u + 12345u) % 26);
    NuevaActividad(texto);
  }
  Ejecutar(QStringLiteral("DELETE FROM ActividadesInvestigacion WHERE idActividadesInvestigacion > 2"));
  Ejecutar(QStringLiteral("DELETE FROM Actividades WHERE idActividades NOT IN "
                          "(SELECT idActividades FROM ActividadesInvestigacion)"));
  const QString destino = Destino(QStringLiteral("Informe.parcial.qlv06"));
  cfGenerarFicha(*modulo_, destino);
  informes_.clear();

  double antes = 0, despues = 0;
  cfOptimizarFicha(destino, antes, despues, Progreso());

  EXPECT_DOUBLE_EQ(despues, QFileInfo(destino).size() / 1024.0);
  EXPECT_LT(despues, antes);  // the deleted rows' pages are gone
  EXPECT_EQ(informes_.front().second, QStringLiteral("Obteniendo estructura de la ficha..."));
  EXPECT_EQ(informes_.back(), std::make_pair(100, QStringLiteral("Guardando y eliminando archivos temporales...")));
  const QStringList textos = Textos();
  EXPECT_TRUE(textos.contains(QStringLiteral("Optimizando segmento 1 de %1...").arg(textos.size() - 2)));
  EXPECT_FALSE(QFileInfo::exists(Ruta() + QStringLiteral("Temporales/Informe")));
  EXPECT_TRUE(QDir(QFileInfo(destino).absolutePath()).entryList({QStringLiteral(".*vedav-nuevo")}, QDir::Hidden | QDir::Files).isEmpty());
  const QStringList bitacora = TextosBitacora();
  EXPECT_TRUE(bitacora.contains(
      QStringLiteral("FControlador.cfOptimizarFicha: Se está creando un módulo paralelo para la operación requerida")));
  EXPECT_TRUE(bitacora.contains(QStringLiteral("FControlador.cfOptimizarFicha: Se está compactando la tabla Actividades")));

  EXPECT_EQ(ActividadesEnArchivo(destino), 2);
}

TEST_F(OperacionesFichaTest, OptimizarUnArchivoQueNoEsUnaFichaLoDejaIntacto) {
  const QString destino = Destino(QStringLiteral("Roto.qlv06"));
  // A valid zip holding a file that is not a database.
  EscribirArchivo(QStringLiteral("origen/datos.nx1"), QByteArray(8192, 'x'));
  cfComprimir(Ruta() + QStringLiteral("origen/*.nx1"), destino);
  QFile archivo(destino);
  ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
  const QByteArray antesBytes = archivo.readAll();
  archivo.close();

  double antes = 0, despues = 0;
  EXPECT_ANY_THROW(cfOptimizarFicha(destino, antes, despues));
  ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
  EXPECT_EQ(archivo.readAll(), antesBytes);
}

TEST_F(OperacionesFichaTest, OptimizarUnArchivoQueNoExisteEsUnaOperacionInvalida) {
  double antes = 0, despues = 0;
  try {
    cfOptimizarFicha(Destino(QStringLiteral("no.qlv06")), antes, despues);
    FAIL();
  } catch (const EOperacionInvalida& error) {
    EXPECT_EQ(error.Mensaje(), QStringLiteral("No se pudo encontrar el archivo especificado. Por favor verifique la "
                                              "información y vuelva a intentar la operación"));
  }
}

}  // namespace
