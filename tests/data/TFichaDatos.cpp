/*
 * TFichaDatos is a test fixture. Its SetUp builds three databases from the source tree's SQL
 * scripts, activates the server and the session with two aliases, and opens the system record
 * folder. It then creates the module's own queries for activities, participants and books, the
 * last two linked to the activities data source. Helpers run parameterised SQL on the open
 * database and return the identity the script selects last. LineasErrores reads the error log,
 * which SetUp points at the test folder and TearDown clears.
 */
#include "TFichaDatos.h"

#include "TConsultaPrueba.h"

#include <QFile>

#include "TConsultaMotor.h"
#include "TDefinicionConsultaFicha.h"
#include "TErroresBD.h"

void TFichaDatos::SetUp() {
  TEntornoPrueba::SetUp();
  // Database errors are logged in the test folder, where LineasErrores reads them.
  ErroresBD::FijarCarpeta(Ruta());
  TBaseDatos::CrearDesdeGuion(Ruta() + QStringLiteral("SIS_40"), Guion(QStringLiteral("SIS_40.sql")));
  TBaseDatos::CrearDesdeGuion(Ruta() + QStringLiteral("Gestión"), Guion(QStringLiteral("Gestion.sql")));
  TBaseDatos::CrearDesdeGuion(Ruta() + QStringLiteral("Vedav del Sistema"), Guion(QStringLiteral("ficha.sql")));
  servidor_.Activar();
  sesion_.Activar();
  sesion_.AgregarAlias(QStringLiteral("SIS_40"), Ruta() + QStringLiteral("SIS_40"));
  // The SIS_ORVALEN alias resolves to the Gestión folder built above.
  sesion_.AgregarAlias(QStringLiteral("SIS_ORVALEN"), Ruta() + QStringLiteral("Gestión"));
  base_.FijarCarpeta(Ruta() + QStringLiteral("Vedav del Sistema"));
  base_.Abrir();

  // The module's own definitions, so that these tests run the real texts.
  actividades_ = &CrearConsultaFicha(DefinicionConsultaFicha(QStringLiteral("ActividadesInvestigacion")), modulo_,
                                     &base_, nullptr);
  // The activities data source is created as a named child of the module. It must exist before the
  // two queries below, which take it as their master.
  ndsActividades_ = modulo_.findChild<TFuenteDatos*>(QStringLiteral("ndsActividadesInvestigacion"));
  participantes_ = &CrearConsultaFicha(DefinicionConsultaFicha(QStringLiteral("InvestigadoresParticipantesCarrera")),
                                       modulo_, &base_, ndsActividades_);
  // Each new participant record starts with Participacion set to "Docente".
  participantes_->AlNuevoRegistro = [](TConjuntoDatos& c) {
    c.CampoPorNombre(QStringLiteral("Participacion")).FijarValor(QStringLiteral("Docente"));
  };
  libros_ = &CrearConsultaFicha(DefinicionConsultaFicha(QStringLiteral("PublicacionesLibrosAI")), modulo_, &base_,
                                ndsActividades_);
}

void TFichaDatos::TearDown() {
  ErroresBD::FijarCarpeta(QString());
  TEntornoPrueba::TearDown();
}

TnxMemQuery& TFichaDatos::CrearConsulta(const QString& nombre) {
  auto* consulta = new TnxMemQuery(&modulo_);  // owned by the module object
  consulta->FijarNombre(QStringLiteral("nxq") + nombre);
  consulta->FijarDatabase(&base_);
  // The data source also belongs to the module and is found later by its "nds" name.
  auto* fuente = new TFuenteDatos(&modulo_);
  fuente->FijarNombre(QStringLiteral("nds") + nombre);
  // Automatic editing is off, so a test must put the data into edit mode itself.
  fuente->FijarEdicionAutomatica(false);
  fuente->FijarConjuntoDatos(consulta);
  return *consulta;
}

QString TFichaDatos::Guion(const QString& nombre) {
  // When no source path is set at run time, the compile-time VEDAV_RAIZ_FUENTES is used.
  const QString raiz = RutaFuentes().isEmpty() ? QStringLiteral(VEDAV_RAIZ_FUENTES) : RutaFuentes();
  return raiz + QStringLiteral("/data/sql/") + nombre;
}

QVariant TFichaDatos::Ejecutar(const QString& sql, const QVariantMap& valores) {
  return prueba::Ejecutar(base_, sql, valores);
}

qint64 TFichaDatos::Filas(const QString& tabla, const QString& condicion) {
  return prueba::Filas(base_, tabla, condicion);
}

qint64 TFichaDatos::NuevaActividad(const QString& actividad) {
  // One script inserts the activity, then its investigation row using IDENTITY, then selects
  // LastAutoInc. Ejecutar returns that last value, converted to qint64.
  return Ejecutar(QStringLiteral(
                      "INSERT INTO Actividades (Actividad, idTipoActividad, idCarreras) VALUES (:a, 1, 7);"
                      "INSERT INTO ActividadesInvestigacion (idActividades, MontoFinanciado, "
                      "idTiposInstitucionFinanciadora) VALUES (IDENTITY, :m, 3);"
                      "SELECT TOP 1 LastAutoInc FROM ActividadesInvestigacion;"),
                  {{QStringLiteral("a"), actividad},
                   {QStringLiteral("m"), QVariant::fromValue(TImporte::DesdeDiezmilesimos(12345678))}})
      .toLongLong();
}

qint64 TFichaDatos::NuevoParticipante(qint64 idActividadesInvestigacion, const QString& apellido) {
  return Ejecutar(QStringLiteral("INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Participacion) "
                                 "VALUES (:id, :a, 'Docente'); SELECT TOP 1 LastAutoInc FROM Investigadores;"),
                  {{QStringLiteral("id"), idActividadesInvestigacion}, {QStringLiteral("a"), apellido}})
      .toLongLong();
}

qint64 TFichaDatos::NuevoLibro(qint64 idActividadesInvestigacion, const QString& titulo) {
  // The publication is linked to its product record through IDENTITY. The script returns
  // LastAutoInc of Publicaciones.
  return Ejecutar(QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, :id);"
                                 "INSERT INTO Publicaciones (idTipoPublicacion, Publicacion, "
                                 "IdPublicacionesProductosFichas) VALUES (3, :t, IDENTITY);"
                                 "SELECT TOP 1 LastAutoInc FROM Publicaciones;"),
                  {{QStringLiteral("id"), idActividadesInvestigacion}, {QStringLiteral("t"), titulo}})
      .toLongLong();
}

QStringList TFichaDatos::LineasErrores() const {
  QFile archivo(ErroresBD::Ruta());
  // Without a log file, the result is an empty list.
  if (!archivo.open(QIODevice::ReadOnly)) return {};
  QString texto = QString::fromUtf8(archivo.readAll());
  // One trailing newline is dropped so that split gives no empty last line: "a\nb\n" becomes {"a",
  // "b"}.
  if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
  return texto.split(QLatin1Char('\n'));
}
