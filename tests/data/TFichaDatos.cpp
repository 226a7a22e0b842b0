#include "TFichaDatos.h"

#include <QFile>

#include "TConsultaMotor.h"
#include "TErroresBD.h"

namespace {

struct TDefinicionCampo {
  const char* nombre;
  TTipoDato tipo;
  int tamano;
};

void DefinirCampos(TnxMemQuery& consulta, std::initializer_list<TDefinicionCampo> campos) {
  for (const auto& c : campos) consulta.AgregarCampo(QString::fromLatin1(c.nombre), c.tipo, c.tamano);
}

}  // namespace

void TFichaDatos::SetUp() {
  TEntornoPrueba::SetUp();
  ErroresBD::FijarCarpeta(Ruta());
  TBaseDatos::CrearDesdeGuion(Ruta() + QStringLiteral("SIS_40"), Guion(QStringLiteral("SIS_40.sql")));
  TBaseDatos::CrearDesdeGuion(Ruta() + QStringLiteral("Gestión"), Guion(QStringLiteral("Gestion.sql")));
  TBaseDatos::CrearDesdeGuion(Ruta() + QStringLiteral("Vedav del Sistema"), Guion(QStringLiteral("ficha.sql")));
  servidor_.Activar();
  sesion_.Activar();
  sesion_.AgregarAlias(QStringLiteral("SIS_40"), Ruta() + QStringLiteral("SIS_40"));
  sesion_.AgregarAlias(QStringLiteral("SIS_ORVALEN"), Ruta() + QStringLiteral("Gestión"));
  base_.FijarCarpeta(Ruta() + QStringLiteral("Vedav del Sistema"));
  base_.Abrir();

  using T = TTipoDato;
  actividades_ = &CrearConsulta(QStringLiteral("ActividadesInvestigacion"));
  ndsActividades_ = modulo_.findChild<TFuenteDatos*>(QStringLiteral("ndsActividadesInvestigacion"));
  DefinirCampos(*actividades_, {{"idCarreras", T::Entero, 0},
                                {"idActividades", T::Entero, 0},
                                {"idActividadesInvestigacion", T::Entero, 0},
                                {"Actividad", T::Cadena, 150},
                                {"Objetivos", T::Cadena, 500},
                                {"DirectorApellido", T::Cadena, 35},
                                {"DirectorNombre", T::Cadena, 40},
                                {"AgenciaEvaluadora", T::Cadena, 100},
                                {"InstitucionFinanciadora", T::Cadena, 100},
                                {"MontoFinanciado", T::Moneda, 0},
                                {"FechaInicio", T::Fecha, 0},
                                {"FechaFinalizacion", T::Fecha, 0},
                                {"OtraInformacion", T::Cadena, 1600},
                                {"TipoInstitucionFinanciadora", T::Cadena, 50},
                                {"idTiposInstitucionFinanciadora", T::Entero, 0}});
  actividades_->FijarIdentityField(QStringLiteral("idActividadesInvestigacion"));
  actividades_->FijarSQL(QStringLiteral(
      "SELECT A.idCarreras, A.idActividades, AI.idActividadesInvestigacion, A.Actividad, A.Objetivos,\n"
      "  AI.DirectorApellido, AI.DirectorNombre, AI.AgenciaEvaluadora, AI.InstitucionFinanciadora,\n"
      "  AI.MontoFinanciado, A.FechaInicio, A.FechaFinalizacion, A.OtraInformacion,\n"
      "  TIF.TipoInstitucionFinanciadora, AI.idTiposInstitucionFinanciadora\n"
      "FROM Actividades A INNER JOIN ActividadesInvestigacion AI ON (A.idActividades=AI.idActividades)\n"
      "  LEFT OUTER JOIN SIS_MODELO.TiposInstitucionFinanciadora TIF\n"
      "    ON (AI.idTiposInstitucionFinanciadora=TIF.idTiposInstitucionFinanciadora)\n"
      "WHERE (A.idTipoActividad = 1)\n"
      "ORDER BY Actividad"));
  actividades_->FijarSQLInsert(QStringLiteral(
      "INSERT INTO Actividades\n"
      "  (Actividad, FechaFinalizacion, FechaInicio, idCarreras, idTipoActividad, Objetivos, OtraInformacion)\n"
      "  VALUES (:Actividad, :FechaFinalizacion, :FechaInicio, :idCarreras, 1, :Objetivos, :OtraInformacion);\n"
      "INSERT INTO ActividadesInvestigacion\n"
      "  (AgenciaEvaluadora, DirectorApellido, DirectorNombre, idActividades, InstitucionFinanciadora,\n"
      "   MontoFinanciado, idTiposInstitucionFinanciadora)\n"
      "  VALUES (:AgenciaEvaluadora, :DirectorApellido, :DirectorNombre, IDENTITY, :InstitucionFinanciadora,\n"
      "   :MontoFinanciado, :idTiposInstitucionFinanciadora);"));
  actividades_->FijarSQLUpdate(QStringLiteral(
      "UPDATE Actividades SET Actividad = :Actividad, FechaFinalizacion = :FechaFinalizacion,\n"
      "  FechaInicio = :FechaInicio, idCarreras = :idCarreras, Objetivos = :Objetivos,\n"
      "  OtraInformacion = :OtraInformacion\n"
      "WHERE idActividades = :OLD_idActividades;\n"
      "UPDATE ActividadesInvestigacion SET AgenciaEvaluadora = :AgenciaEvaluadora,\n"
      "  DirectorApellido = :DirectorApellido, DirectorNombre = :DirectorNombre,\n"
      "  InstitucionFinanciadora = :InstitucionFinanciadora, MontoFinanciado = :MontoFinanciado,\n"
      "  idTiposInstitucionFinanciadora = :idTiposInstitucionFinanciadora\n"
      "WHERE idActividades = :OLD_idActividades;"));
  actividades_->FijarSQLDelete(QStringLiteral(
      "DELETE FROM Actividades WHERE idActividades = :idActividades;\n"
      "DELETE FROM ActividadesInvestigacion WHERE idActividades = :idActividades;"));

  participantes_ = &CrearConsulta(QStringLiteral("InvestigadoresParticipantesCarrera"));
  DefinirCampos(*participantes_, {{"idActividadesInvestigacion", T::Entero, 0},
                                  {"idInvestigadores", T::Entero, 0},
                                  {"Apellido", T::Cadena, 35},
                                  {"Nombre", T::Cadena, 40},
                                  {"Participacion", T::Cadena, 10}});
  participantes_->FijarIdentityField(QStringLiteral("idInvestigadores"));
  participantes_->FijarFuenteMaestra(ndsActividades_);
  participantes_->FijarMasterFields(QStringLiteral("idActividadesInvestigacion"));
  participantes_->FijarDetailFields(QStringLiteral("idActividadesInvestigacion"));
  participantes_->FijarSQL(QStringLiteral(
      "SELECT I.idActividadesInvestigacion, I.idInvestigadores, I.Apellido, I.Nombre, I.Participacion\n"
      "FROM Investigadores I\n"
      "WHERE (I.idActividadesInvestigacion = :idActividadesInvestigacion) AND (I.Participacion IS NOT NULL)"));
  participantes_->FijarSQLInsert(QStringLiteral(
      "INSERT INTO Investigadores\n"
      "  (Apellido, idActividadesInvestigacion, Nombre, Participacion)\n"
      "  VALUES (:Apellido, :idActividadesInvestigacion, :Nombre, :Participacion);"));
  participantes_->FijarSQLUpdate(QStringLiteral(
      "UPDATE Investigadores SET idActividadesInvestigacion = :idActividadesInvestigacion, Apellido = :Apellido,\n"
      "  Nombre = :Nombre, Participacion = :Participacion\n"
      "WHERE idInvestigadores = :OLD_idInvestigadores;"));
  participantes_->FijarSQLDelete(QStringLiteral("DELETE FROM Investigadores WHERE idInvestigadores = :idInvestigadores;"));
  participantes_->AlNuevoRegistro = [](TConjuntoDatos& c) {
    c.CampoPorNombre(QStringLiteral("Participacion")).FijarValor(QStringLiteral("Docente"));
  };

  libros_ = &CrearConsulta(QStringLiteral("PublicacionesLibrosAI"));
  DefinirCampos(*libros_, {{"IdPublicacionesProductosFichas", T::Entero, 0},
                           {"idTiposFicha", T::Entero, 0},
                           {"idFicha", T::Entero, 0},
                           {"idPublicaciones", T::Entero, 0},
                           {"Autores", T::Cadena, 200},
                           {"AnioPublicacion", T::Cadena, 4},
                           {"Publicacion", T::Cadena, 200},
                           {"Editorial", T::Cadena, 100},
                           {"LugarImpresion", T::Cadena, 50},
                           {"Paginas", T::Cadena, 9},
                           {"PalabrasClave", T::Cadena, 100}});
  libros_->FijarIdentityField(QStringLiteral("idPublicaciones"));
  libros_->FijarFuenteMaestra(ndsActividades_);
  libros_->FijarMasterFields(QStringLiteral("idActividadesInvestigacion"));
  libros_->FijarDetailFields(QStringLiteral("idFicha"));
  libros_->FijarSQL(QStringLiteral(
      "SELECT PPF.IdPublicacionesProductosFichas, PPF.idTiposFicha, PPF.idFicha, P.idPublicaciones, P.Autores,\n"
      "  P.AnioPublicacion, P.Publicacion, P.Editorial, P.LugarImpresion, P.Paginas, P.PalabrasClave\n"
      "FROM Publicaciones P INNER JOIN SIS_MODELO.TiposPublicacion TP ON (P.idTipoPublicacion=TP.idTiposPublicacion)\n"
      "  LEFT OUTER JOIN PublicacionesProductosFichas PPF\n"
      "    ON (PPF.IdPublicacionesProductosFichas=P.IdPublicacionesProductosFichas)\n"
      "WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (TP.idTiposPublicacion = 3)"));
  libros_->FijarSQLInsert(QStringLiteral(
      "INSERT INTO PublicacionesProductosFichas\n"
      "  (idTiposFicha, idFicha) VALUES (2, :idFicha);\n"
      "INSERT INTO Publicaciones\n"
      "  (idTipoPublicacion, PalabrasClave, Publicacion, AnioPublicacion, Autores, Editorial, LugarImpresion,\n"
      "   Paginas, IdPublicacionesProductosFichas)\n"
      "  VALUES (3, :PalabrasClave, :Publicacion, :AnioPublicacion, :Autores, :Editorial, :LugarImpresion,\n"
      "   :Paginas, IDENTITY);"));
  libros_->FijarSQLUpdate(QStringLiteral(
      "UPDATE PublicacionesProductosFichas SET idFicha = :idFicha\n"
      "WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;\n"
      "UPDATE Publicaciones SET Autores = :Autores, AnioPublicacion = :AnioPublicacion,\n"
      "  Publicacion = :Publicacion, Editorial = :Editorial, LugarImpresion = :LugarImpresion,\n"
      "  Paginas = :Paginas, PalabrasClave = :PalabrasClave\n"
      "WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;"));
  libros_->FijarSQLDelete(QStringLiteral(
      "DELETE FROM PublicacionesProductosFichas\n"
      "WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;\n"
      "DELETE FROM Publicaciones WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;"));
}

void TFichaDatos::TearDown() {
  ErroresBD::FijarCarpeta(QString());
  TEntornoPrueba::TearDown();
}

TnxMemQuery& TFichaDatos::CrearConsulta(const QString& nombre) {
  auto* consulta = new TnxMemQuery(&modulo_);  // owned by the module object
  consulta->FijarNombre(QStringLiteral("nxq") + nombre);
  consulta->FijarDatabase(&base_);
  auto* fuente = new TFuenteDatos(&modulo_);
  fuente->FijarNombre(QStringLiteral("nds") + nombre);
  fuente->FijarEdicionAutomatica(false);
  fuente->FijarConjuntoDatos(consulta);
  return *consulta;
}

QString TFichaDatos::Guion(const QString& nombre) {
  const QString raiz = RutaFuentes().isEmpty() ? QStringLiteral(VEDAV_RAIZ_FUENTES) : RutaFuentes();
  return raiz + QStringLiteral("/data/sql/") + nombre;
}

QVariant TFichaDatos::Ejecutar(const QString& sql, const QVariantMap& valores) {
  TConsultaMotor consulta(&base_);
  consulta.FijarSQL(sql);
  for (auto v = valores.begin(); v != valores.end(); ++v) consulta.FijarParametro(v.key(), v.value());
  consulta.Abrir();
  return consulta.NumeroCampos() && !consulta.Eof() ? consulta.Valor(0) : QVariant();
}

qint64 TFichaDatos::Filas(const QString& tabla, const QString& condicion) {
  return Ejecutar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                  (condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion))
      .toLongLong();
}

qint64 TFichaDatos::NuevaActividad(const QString& actividad) {
  return Ejecutar(QStringLiteral(
                      "INSERT INTO Actividades (Actividad, idTipoActividad, idCarreras) VALUES (:a, 1, 7);"
                      "INSERT INTO ActividadesInvestigacion (idActividades, MontoFinanciado, "
                      "idTiposInstitucionFinanciadora) VALUES (IDENTITY, :m, 3);"
                      "SELECT TOP 1 LastAutoInc FROM ActividadesInvestigacion;"),
                  {{QStringLiteral("a"), actividad},
                   {QStringLiteral("m"), QVariant::fromValue(TMoneda::DesdeDiezmilesimos(12345678))}})
      .toLongLong();
}

qint64 TFichaDatos::NuevoParticipante(qint64 idActividadesInvestigacion, const QString& apellido) {
  return Ejecutar(QStringLiteral("INSERT INTO Investigadores (idActividadesInvestigacion, Apellido, Participacion) "
                                 "VALUES (:id, :a, 'Docente'); SELECT TOP 1 LastAutoInc FROM Investigadores;"),
                  {{QStringLiteral("id"), idActividadesInvestigacion}, {QStringLiteral("a"), apellido}})
      .toLongLong();
}

qint64 TFichaDatos::NuevoLibro(qint64 idActividadesInvestigacion, const QString& titulo) {
  return Ejecutar(QStringLiteral("INSERT INTO PublicacionesProductosFichas (idTiposFicha, idFicha) VALUES (2, :id);"
                                 "INSERT INTO Publicaciones (idTipoPublicacion, Publicacion, "
                                 "IdPublicacionesProductosFichas) VALUES (3, :t, IDENTITY);"
                                 "SELECT TOP 1 LastAutoInc FROM Publicaciones;"),
                  {{QStringLiteral("id"), idActividadesInvestigacion}, {QStringLiteral("t"), titulo}})
      .toLongLong();
}

QStringList TFichaDatos::LineasErrores() const {
  QFile archivo(ErroresBD::Ruta());
  if (!archivo.open(QIODevice::ReadOnly)) return {};
  QString texto = QString::fromUtf8(archivo.readAll());
  if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
  return texto.split(QLatin1Char('\n'));
}
