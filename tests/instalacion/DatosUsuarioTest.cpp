// The user's data folder at start: where the system record comes from.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "FControlador.h"
#include "TDatosUsuario.h"
#include "TFichaMotor.h"

using DatosUsuario::TPreparacion;

namespace {

QByteArray Contenido(const QString& archivo) {
  QFile f(archivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class DatosUsuarioTest : public TFichaMotor {
 protected:
  void SetUp() override {
    TFichaMotor::SetUp();
    base_.Cerrar();
    controlador_.emplace();
    raiz_ = carpeta_.path() + QLatin1Char('/');
    datos_ = raiz_ + QStringLiteral("datos/Vedav/");
    anterior_ = raiz_ + QStringLiteral("home/.local/lib/vedav/");
    Entorno::FijarCarpetaDatos(datos_);
    Entorno::FijarInstalacionAnterior(anterior_);
  }
  void TearDown() override {
    base_.Cerrar();
    controlador_.reset();
    TFichaMotor::TearDown();
  }

  // The fixture's record (in the application folder) moved to `carpeta`.
  void MoverFicha(const QString& carpeta) {
    QDir().mkpath(carpeta);
    ASSERT_TRUE(QDir().rename(CarpetaFicha(), carpeta + QStringLiteral("Vedav del Sistema")));
  }
  QString Sistema() const { return datos_ + QStringLiteral("Vedav del Sistema"); }
  QString Tabla(const QString& ficha) const { return ficha + QStringLiteral("/datos.nx1"); }

  std::optional<TControlador> controlador_;
  QString raiz_, datos_, anterior_;
};

TEST_F(DatosUsuarioTest, LaFichaDeUnaInstalacionAnteriorSeTrasladaConTodasSusFilasYSusCopias) {
  Conectar(CarpetaFicha());
  const qint64 actividad = NuevaActividad(QStringLiteral("Proyecto de suelos"));
  NuevaActividad(QStringLiteral("Proyecto de aguas"));
  NuevoInvestigador(actividad, QStringLiteral("Pérez"));
  NuevoInvestigador(actividad, QStringLiteral("Gómez"), false);
  NuevaPublicacion(actividad, 1, QStringLiteral("Un artículo"));
  NuevoProducto(actividad, true, QStringLiteral("Una patente"));
  const QStringList tablas{QStringLiteral("Actividades"),   QStringLiteral("ActividadesInvestigacion"),
                           QStringLiteral("Investigadores"), QStringLiteral("PublicacionesProductosFichas"),
                           QStringLiteral("Publicaciones"),  QStringLiteral("Productos")};
  QList<qint64> filas;
  for (const QString& tabla : tablas) filas << Filas(tabla);
  base_.Cerrar();
  const QByteArray bytes = Contenido(Tabla(CarpetaFicha()));
  MoverFicha(anterior_);
  QFile respaldo(anterior_ + QStringLiteral("Vedav del Sistema-Backup.qlv06"));
  ASSERT_TRUE(respaldo.open(QIODevice::WriteOnly));
  respaldo.write("copia");
  respaldo.close();

  EXPECT_EQ(DatosUsuario::Preparar(), TPreparacion::Trasladada);

  EXPECT_EQ(Contenido(Tabla(Sistema())), bytes);
  EXPECT_FALSE(QFileInfo::exists(anterior_ + QStringLiteral("Vedav del Sistema")));
  EXPECT_EQ(Contenido(datos_ + QStringLiteral("Vedav del Sistema-Backup.qlv06")), "copia");
  EXPECT_TRUE(TextosBitacora().contains(QStringLiteral("TDatosUsuario.Preparar: Se trasladó la ficha del sistema de ") +
                                        anterior_ + QStringLiteral("Vedav del Sistema a ") + Sistema()));
  Conectar(Sistema());
  for (int i = 0; i < tablas.size(); ++i) EXPECT_EQ(Filas(tablas[i]), filas[i]) << tablas[i].toStdString();
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 2);

  // Later starts leave the record where it is.
  EXPECT_EQ(DatosUsuario::Preparar(), TPreparacion::Nada);
}

TEST_F(DatosUsuarioTest, DeDondeSaleLaFichaDelSistemaDelUsuario) {
  // The fixture's record, zipped, is the installation's blank record.
  cfComprimir(CarpetaFicha() + QStringLiteral("/*.nx1"), Ruta() + QStringLiteral("AddFiles.RudoZuzez"));
  const QByteArray blanco = Contenido(Tabla(CarpetaFicha()));
  const QString enAplicacion = CarpetaFicha();

  // The application folder of an earlier version: copied, the original stays
  // (the installation is never written).
  EXPECT_EQ(DatosUsuario::Preparar(), TPreparacion::Trasladada);
  EXPECT_EQ(Contenido(Tabla(Sistema())), blanco);
  EXPECT_TRUE(QFileInfo(enAplicacion).isDir());
  EXPECT_TRUE(TextosBitacora().last().startsWith(QStringLiteral("TDatosUsuario.Preparar: Se copió la ficha")));

  // None anywhere: a pristine one from the blank record; a working folder an
  // interrupted start left behind is thrown away first.
  cfEliminar(Sistema(), true);
  cfEliminar(enAplicacion, true);
  QDir().mkpath(datos_ + QStringLiteral("Vedav del Sistema.preparando/resto"));
  EXPECT_EQ(DatosUsuario::Preparar(), TPreparacion::Creada);
  EXPECT_EQ(Contenido(Tabla(Sistema())), blanco);
  EXPECT_FALSE(QFileInfo::exists(datos_ + QStringLiteral("Vedav del Sistema.preparando")));
  EXPECT_EQ(TextosBitacora().last(), QStringLiteral("TDatosUsuario.Preparar: Se creó la ficha del sistema ") + Sistema() +
                                         QStringLiteral(" a partir de la ficha en blanco"));

  // Without the blank record nothing can be made: the installation check says so.
  cfEliminar(Sistema(), true);
  QFile::remove(Ruta() + QStringLiteral("AddFiles.RudoZuzez"));
  EXPECT_EQ(DatosUsuario::Preparar(), TPreparacion::Imposible);
  EXPECT_FALSE(QFileInfo::exists(Sistema()));

  // Data kept in the application folder itself (tests, the tools'
  // "--aplicacion"): nothing is made.
  Entorno::FijarCarpetaDatos(QString());
  EXPECT_EQ(DatosUsuario::Preparar(), TPreparacion::Nada);
  EXPECT_FALSE(QFileInfo::exists(Ruta() + QStringLiteral("Vedav del Sistema")));
}
