#include "TFichaModuloPrueba.h"

#include "TConsultaPrueba.h"

#include <QDir>

#include "TBaseDatos.h"
#include "TConsultaMotor.h"
#include "TDatosInstalacion.h"
#include "TErroresBD.h"

void TFichaModuloPrueba::SetUp() {
  TControladorPrueba::SetUp();
  ErroresBD::FijarCarpeta(Ruta());
  DatosInstalacion::Preparar(Ruta(), CarpetaGuiones());
  modulo_ = std::make_unique<TdmFicha>();
}

void TFichaModuloPrueba::TearDown() {
  modulo_.reset();
  ErroresBD::FijarCarpeta(QString());
  TControladorPrueba::TearDown();
}

QString TFichaModuloPrueba::CarpetaGuiones() { return QString::fromLatin1(DatosInstalacion::CarpetaGuiones); }

QString TFichaModuloPrueba::FichaSistema() const { return Ruta() + QStringLiteral("Vedav del Sistema"); }

void TFichaModuloPrueba::Conectar() {
  modulo_->ConectarFichaSistema();
  modulo_->AbrirConsultas();
}

// The module's database, opened on the system record when nothing is open.
static TBaseDatos& BaseAbierta(TdmFicha& modulo, const QString& fichaSistema) {
  TBaseDatos& base = modulo.ndbFicha();
  if (!base.Abierta()) {
    if (base.ObtenerCarpeta().isEmpty()) base.FijarCarpeta(fichaSistema);
    base.Abrir();
  }
  return base;
}

QVariant TFichaModuloPrueba::Ejecutar(const QString& sql, const QVariantMap& valores) {
  return prueba::Ejecutar(BaseAbierta(*modulo_, FichaSistema()), sql, valores);
}

qint64 TFichaModuloPrueba::Filas(const QString& tabla, const QString& condicion) {
  return prueba::Filas(BaseAbierta(*modulo_, FichaSistema()), tabla, condicion);
}

qint64 TFichaModuloPrueba::NuevaActividad(const QString& actividad) {
  return Ejecutar(QStringLiteral("INSERT INTO Actividades (Actividad, idTipoActividad) VALUES (:a, 1);"
                                 "INSERT INTO ActividadesInvestigacion (idActividades, idTiposInstitucionFinanciadora) "
                                 "VALUES (IDENTITY, 3);"
                                 "SELECT TOP 1 LastAutoInc FROM ActividadesInvestigacion;"),
                  {{QStringLiteral("a"), actividad}})
      .toLongLong();
}

qint64 TFichaModuloPrueba::NuevaPublicacion(qint64 idActividadesInvestigacion, int tipo, const QString& titulo) {
  return Ejecutar(QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, :id);"
                                 "INSERT INTO Publicaciones (idTipoPublicacion, Publicacion, "
                                 "IdPublicacionesProductosFichas) VALUES (:tipo, :t, IDENTITY);"
                                 "SELECT TOP 1 LastAutoInc FROM PublicacionesProductosFichas;"),
                  {{QStringLiteral("id"), idActividadesInvestigacion},
                   {QStringLiteral("tipo"), tipo},
                   {QStringLiteral("t"), titulo}})
      .toLongLong();
}

qint64 TFichaModuloPrueba::NuevoProducto(qint64 idActividadesInvestigacion, bool protegido, const QString& producto) {
  return Ejecutar(QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, :id);"
                                 "INSERT INTO Productos (Producto, Protegido, IdPublicacionesProductosFichas) "
                                 "VALUES (:p, :protegido, IDENTITY);"
                                 "SELECT TOP 1 LastAutoInc FROM PublicacionesProductosFichas;"),
                  {{QStringLiteral("id"), idActividadesInvestigacion},
                   {QStringLiteral("p"), producto},
                   {QStringLiteral("protegido"), protegido}})
      .toLongLong();
}

qint64 TFichaModuloPrueba::NuevoInvestigador(qint64 idActividadesInvestigacion, const QString& apellido,
                                              bool participante) {
  return Ejecutar(QStringLiteral("INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Participacion, "
                                 "idTiposTitulo) VALUES (:id, :a, :p, 4);"
                                 "SELECT TOP 1 LastAutoInc FROM Investigadores;"),
                  {{QStringLiteral("id"), idActividadesInvestigacion},
                   {QStringLiteral("a"), apellido},
                   {QStringLiteral("p"), participante ? QVariant(QStringLiteral("Docente")) : QVariant()}})
      .toLongLong();
}
