/*
 * Holds the record's data module. It owns an embedded engine server, a session on that server and
 * a database on that session, and builds one memory query with its data source for each entry of a
 * static definition table. Detail queries follow the first query's source through
 * idActividadesInvestigacion. Event hooks give new rows default values, empty the details before
 * an activity is deleted and keep the lookup lists read-only. One instance exists at a time,
 * reached through dmFicha(). Callers connect to a folder, open the queries, and later close them
 * and disconnect; the folder and open state can be captured and restored around other work.
 */
#include "TdmFicha.h"

#include <QCoreApplication>
#include <QPointer>
#include <stdexcept>
#include <vector>

#include "EConjuntoDatos.h"
#include "FControlador.h"
#include "TBaseDatos.h"
#include "TEntorno.h"
#include "TFuenteDatos.h"
#include "TServidorMotor.h"
#include "TSesion.h"
#include "TnxMemQuery.h"

namespace {

// QPointer resets itself to null when the module is destroyed by any route, including
// DestruirInstancia or the application object deleting its children. dmFicha() then returns null,
// and CrearInstancia may create a new module.
QPointer<TdmFicha> instancia;

// Alias names that Conectar registers on the session and Desconectar removes; the TiposTitulo
// selects reach their table through the SIS_ORVALEN prefix.
const QString kSis40 = QStringLiteral("SIS_40");
const QString kSisOrvalen = QStringLiteral("SIS_ORVALEN");

// tamano is set only for text fields (through Cad) and is 0 for every other type.
struct TDefinicionCampo {
  const char* nombre;
  TTipoDato tipo;
  int tamano;
};

// Shorthands that keep each field in the definition lists to one call.
TDefinicionCampo Ent(const char* nombre) { return {nombre, TTipoDato::Entero, 0}; }
TDefinicionCampo Cad(const char* nombre, int tamano) { return {nombre, TTipoDato::Cadena, tamano}; }
TDefinicionCampo Fec(const char* nombre) { return {nombre, TTipoDato::Fecha, 0}; }
TDefinicionCampo Mon(const char* nombre) { return {nombre, TTipoDato::Moneda, 0}; }
TDefinicionCampo Logico(const char* nombre) { return {nombre, TTipoDato::Logico, 0}; }

// One query of the module: its name after the prefix, its detail link field
// (none for the master and the lookup lists), identity field, fields in
// order, and the select, insert, update and delete texts in the line layout
// the query needs (see TnxMemQuery.h).
struct TDefinicionConsulta {
  // The query name without its prefix: CrearConsultas names the query "nxq" plus this name and its
  // data source "nds" plus this name.
  const char* nombre;
  // The detail field linked to the master's idActividadesInvestigacion; nullptr marks a query
  // without a master.
  const char* detalle;
  // Passed to FijarIdentityField; it is empty for the lookup lists.
  const char* identidad;
  // Fields are added to the query in this order, and each select lists its columns in the same
  // order.
  std::vector<TDefinicionCampo> campos;
  // Detail selects receive the master's value as the :idActividadesInvestigacion parameter.
  QString select;
  // Insert, update and delete texts, empty for the lookup lists. Update texts find the row through
  // :OLD_ parameters on the key, and delete texts use the plain key parameter.
  QString insert;
  QString update;
  QString eliminar;
};

// The product and publication queries share their link-row statements.
const QString kInsertarVinculo = QStringLiteral(
    "INSERT INTO PublicacionesProductosFichas\n"
    "  (idTiposFicha, idFicha) VALUES (2, :idFicha);\n");
// Moves an existing link row, found through its old key, to the current idFicha. It is placed
// before the row's own update in the texts that use it.
const QString kActualizarVinculo = QStringLiteral(
    "UPDATE PublicacionesProductosFichas SET idFicha = :idFicha\n"
    "WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;\n");
// Deletes the link row through the key the row carries; it is placed before the product or
// publication delete that follows it.
const QString kEliminarVinculo = QStringLiteral(
    "DELETE FROM PublicacionesProductosFichas\n"
    "WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;\n");

// Built once, on the first call, as a function-local static. Order matters: CrearConsultas takes
// the first entry's data source as the master of every detail. ActividadesInvestigacion must
// therefore stay first and come before any entry with a detail field.
const std::vector<TDefinicionConsulta>& Definiciones() {
  // Details link to the master in one of two ways. The investigator and project entries name
  // idActividadesInvestigacion as their detail field. The product and publication entries name
  // idFicha and filter PPF.idFicha by :idActividadesInvestigacion. Where a text inserts a link
  // row, that row goes first with idTiposFicha 2, and the product or publication insert passes
  // IDENTITY for IdPublicacionesProductosFichas. Each publication insert fixes idTipoPublicacion
  // to the number its select filters on (5, 2, 1, 3 and 4 in table order).
  static const std::vector<TDefinicionConsulta> definiciones = {
      {"ActividadesInvestigacion", nullptr, "idActividadesInvestigacion",
       {Ent("idCarreras"), Ent("idActividades"), Ent("idActividadesInvestigacion"), Cad("Actividad", 150),
        Cad("Objetivos", 500), Cad("DirectorApellido", 35), Cad("DirectorNombre", 40), Cad("AgenciaEvaluadora", 100),
        Cad("InstitucionFinanciadora", 100), Mon("MontoFinanciado"), Fec("FechaInicio"), Fec("FechaFinalizacion"),
        Cad("OtraInformacion", 1600), Cad("TipoInstitucionFinanciadora", 50), Ent("idTiposInstitucionFinanciadora")},
       "SELECT A.idCarreras, A.idActividades, AI.idActividadesInvestigacion, A.Actividad, A.Objetivos,\n"
       "  AI.DirectorApellido, AI.DirectorNombre, AI.AgenciaEvaluadora, AI.InstitucionFinanciadora,\n"
       "  AI.MontoFinanciado, A.FechaInicio, A.FechaFinalizacion, A.OtraInformacion,\n"
       "  TIF.TipoInstitucionFinanciadora, AI.idTiposInstitucionFinanciadora\n"
       "FROM Actividades A\n"
       "  INNER JOIN ActividadesInvestigacion AI ON (A.idActividades=AI.idActividades)\n"
       "  LEFT OUTER JOIN SIS_MODELO.TiposInstitucionFinanciadora TIF\n"
       "    ON (AI.idTiposInstitucionFinanciadora=TIF.idTiposInstitucionFinanciadora)\n"
       "WHERE (A.idTipoActividad = 1)\n"
       "ORDER BY Actividad",
       "INSERT INTO Actividades\n"
       "  (Actividad, FechaFinalizacion, FechaInicio, idCarreras, idTipoActividad, Objetivos, OtraInformacion)\n"
       "  VALUES (:Actividad, :FechaFinalizacion, :FechaInicio, :idCarreras, 1, :Objetivos, :OtraInformacion);\n"
       "INSERT INTO ActividadesInvestigacion\n"
       "  (AgenciaEvaluadora, DirectorApellido, DirectorNombre, idActividades, InstitucionFinanciadora,\n"
       "   MontoFinanciado, idTiposInstitucionFinanciadora)\n"
       "  VALUES (:AgenciaEvaluadora, :DirectorApellido, :DirectorNombre, IDENTITY, :InstitucionFinanciadora,\n"
       "   :MontoFinanciado, :idTiposInstitucionFinanciadora);",
       "UPDATE Actividades SET Actividad = :Actividad, FechaFinalizacion = :FechaFinalizacion,\n"
       "  FechaInicio = :FechaInicio, idCarreras = :idCarreras, Objetivos = :Objetivos,\n"
       "  OtraInformacion = :OtraInformacion\n"
       "WHERE idActividades = :OLD_idActividades;\n"
       "UPDATE ActividadesInvestigacion SET AgenciaEvaluadora = :AgenciaEvaluadora,\n"
       "  DirectorApellido = :DirectorApellido, DirectorNombre = :DirectorNombre,\n"
       "  InstitucionFinanciadora = :InstitucionFinanciadora, MontoFinanciado = :MontoFinanciado,\n"
       "  idTiposInstitucionFinanciadora = :idTiposInstitucionFinanciadora\n"
       "WHERE idActividades = :OLD_idActividades;",
       "DELETE FROM Actividades WHERE idActividades = :idActividades;\n"
       "DELETE FROM ActividadesInvestigacion WHERE idActividades = :idActividades;"},

      {"InvestigadoresParticipantesCarrera", "idActividadesInvestigacion", "idInvestigadores",
       {Ent("idActividadesInvestigacion"), Ent("idInvestigadores"), Cad("Apellido", 35), Cad("Nombre", 40),
        Cad("Participacion", 10)},
       "SELECT I.idActividadesInvestigacion, I.idInvestigadores, I.Apellido, I.Nombre, I.Participacion\n"
       "FROM Investigadores I\n"
       "WHERE (I.idActividadesInvestigacion = :idActividadesInvestigacion) AND (I.Participacion IS NOT NULL)",
       "INSERT INTO Investigadores\n"
       "  (Apellido, idActividadesInvestigacion, Nombre, Participacion)\n"
       "  VALUES (:Apellido, :idActividadesInvestigacion, :Nombre, :Participacion);",
       "UPDATE Investigadores SET idActividadesInvestigacion = :idActividadesInvestigacion, Apellido = :Apellido,\n"
       "  Nombre = :Nombre, Participacion = :Participacion\n"
       "WHERE idInvestigadores = :OLD_idInvestigadores;",
       "DELETE FROM Investigadores\n"
       "WHERE idInvestigadores = :idInvestigadores;"},

      {"InvestigadoresNoParticipantesCarrera", "idActividadesInvestigacion", "idInvestigadores",
       {Ent("idActividadesInvestigacion"), Ent("idInvestigadores"), Cad("Apellido", 35), Cad("Nombre", 40),
        Cad("Participacion", 10), Cad("Categoria", 30), Cad("InstitucionPrincipal", 100),
        Cad("PaisInstitucion", 40), Ent("idTiposTitulo"), Cad("TipoTitulo", 20)},
       "SELECT I.idActividadesInvestigacion, I.idInvestigadores, I.Apellido, I.Nombre, I.Participacion,\n"
       "  I.Categoria, I.InstitucionPrincipal, I.PaisInstitucion, I.idTiposTitulo, TT.TipoTitulo\n"
       "FROM Investigadores I\n"
       "  LEFT OUTER JOIN SIS_ORVALEN.TiposTitulo TT ON (I.idTiposTitulo=TT.idTiposTitulo)\n"
       "WHERE (I.idActividadesInvestigacion = :idActividadesInvestigacion) AND (I.Participacion IS NULL)",
       "INSERT INTO Investigadores\n"
       "  (idActividadesInvestigacion, Apellido, Categoria, idTiposTitulo, InstitucionPrincipal, Nombre,\n"
       "   PaisInstitucion, Participacion)\n"
       "  VALUES (:idActividadesInvestigacion, :Apellido, :Categoria, :idTiposTitulo, :InstitucionPrincipal,\n"
       "   :Nombre, :PaisInstitucion, NULL);",
       "UPDATE Investigadores SET Apellido = :Apellido, Categoria = :Categoria, idTiposTitulo = :idTiposTitulo,\n"
       "  idActividadesInvestigacion = :idActividadesInvestigacion, InstitucionPrincipal = :InstitucionPrincipal,\n"
       "  Nombre = :Nombre, PaisInstitucion = :PaisInstitucion\n"
       "WHERE idInvestigadores = :OLD_idInvestigadores;",
       "DELETE FROM Investigadores\n"
       "WHERE idInvestigadores = :idInvestigadores;"},

      {"VinculacionOtrosProyectos", "idActividadesInvestigacion", "idVinculacionOtrosProyectos",
       {Ent("idActividadesInvestigacion"), Ent("idVinculacionOtrosProyectos"), Cad("Proyecto", 50),
        Fec("FechaInicio"), Cad("Institucion", 90), Cad("DirectorApellido", 35), Cad("DirectorNombre", 40)},
       "SELECT VOP.idActividadesInvestigacion, VOP.idVinculacionOtrosProyectos, VOP.Proyecto, VOP.FechaInicio,\n"
       "  VOP.Institucion, VOP.DirectorApellido, VOP.DirectorNombre\n"
       "FROM VinculacionOtrosProyectos VOP\n"
       "WHERE (VOP.idActividadesInvestigacion = :idActividadesInvestigacion)",
       "INSERT INTO VinculacionOtrosProyectos\n"
       "  (DirectorApellido, DirectorNombre, FechaInicio, idActividadesInvestigacion, Institucion, Proyecto)\n"
       "  VALUES (:DirectorApellido, :DirectorNombre, :FechaInicio, :idActividadesInvestigacion, :Institucion,\n"
       "   :Proyecto);",
       "UPDATE VinculacionOtrosProyectos SET DirectorApellido = :DirectorApellido,\n"
       "  DirectorNombre = :DirectorNombre, FechaInicio = :FechaInicio,\n"
       "  idActividadesInvestigacion = :idActividadesInvestigacion, Institucion = :Institucion,\n"
       "  Proyecto = :Proyecto\n"
       "WHERE idVinculacionOtrosProyectos = :OLD_idVinculacionOtrosProyectos;",
       "DELETE FROM VinculacionOtrosProyectos\n"
       "WHERE idVinculacionOtrosProyectos = :idVinculacionOtrosProyectos;"},

      {"ProductosProtegidosAI", "idFicha", "idProductos",
       {Ent("idFicha"), Ent("idProductos"), Ent("idTiposFicha"), Ent("IdPublicacionesProductosFichas"),
        Logico("Protegido"), Fec("FechaOtorgamiento"), Fec("FechaSolicitud"), Cad("Titular", 100),
        Cad("Producto", 200)},
       "SELECT PPF.idFicha, P.idProductos, PPF.idTiposFicha, PPF.IdPublicacionesProductosFichas, P.Protegido,\n"
       "  P.FechaOtorgamiento, P.FechaSolicitud, P.Titular, P.Producto\n"
       "FROM Productos P\n"
       "  INNER JOIN PublicacionesProductosFichas PPF\n"
       "    ON (P.IdPublicacionesProductosFichas=PPF.IdPublicacionesProductosFichas)\n"
       "WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (P.Protegido = true)",
       kInsertarVinculo + QLatin1String(
       "INSERT INTO Productos\n"
       "  (Producto, Protegido, FechaOtorgamiento, FechaSolicitud, Titular, IdPublicacionesProductosFichas)\n"
       "  VALUES (:Producto, True, :FechaOtorgamiento, :FechaSolicitud, :Titular, IDENTITY);"),
       kActualizarVinculo + QLatin1String(
       "UPDATE Productos SET Producto = :Producto, FechaOtorgamiento = :FechaOtorgamiento,\n"
       "  FechaSolicitud = :FechaSolicitud, Titular = :Titular\n"
       "WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;"),
       kEliminarVinculo + QLatin1String(
       "DELETE FROM Productos\n"
       "WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;")},

      {"ProductosNoProtegidosAI", "idFicha", "idProductos",
       {Ent("idFicha"), Ent("idProductos"), Ent("idTiposFicha"), Ent("IdPublicacionesProductosFichas"),
        Cad("Producto", 200), Cad("Descripcion", 500)},
       "SELECT PPF.idFicha, P.idProductos, PPF.idTiposFicha, PPF.IdPublicacionesProductosFichas, P.Producto,\n"
       "  P.Descripcion\n"
       "FROM Productos P\n"
       "  INNER JOIN PublicacionesProductosFichas PPF\n"
       "    ON (P.IdPublicacionesProductosFichas=PPF.IdPublicacionesProductosFichas)\n"
       "WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (P.Protegido = false)",
       kInsertarVinculo + QLatin1String(
       "INSERT INTO Productos\n"
       "  (Descripcion, Producto, Protegido, IdPublicacionesProductosFichas)\n"
       "  VALUES (:Descripcion, :Producto, False, IDENTITY);"),
       kActualizarVinculo + QLatin1String(
       "UPDATE Productos SET Descripcion = :Descripcion, Producto = :Producto\n"
       "WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;"),
       kEliminarVinculo + QLatin1String(
       "DELETE FROM Productos\n"
       "WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;")},

      {"PublicacionesTrabajosAI", "idFicha", "idPublicaciones",
       {Ent("idPublicaciones"), Ent("IdPublicacionesProductosFichas"), Ent("idTiposFicha"), Ent("idFicha"),
        Ent("idTipoPublicacion"), Cad("TipoPublicacion", 30), Cad("Autores", 200), Cad("AnioPublicacion", 4),
        Cad("Publicacion", 200), Cad("Expuesto", 255), Cad("LugarRealizacion", 50), Cad("PalabrasClave", 100)},
       "SELECT P.idPublicaciones, PPF.IdPublicacionesProductosFichas, PPF.idTiposFicha, PPF.idFicha,\n"
       "  P.idTipoPublicacion, TP.TipoPublicacion, P.Autores, P.AnioPublicacion, P.Publicacion, P.Expuesto,\n"
       "  P.LugarRealizacion, P.PalabrasClave\n"
       "FROM Publicaciones P\n"
       "  INNER JOIN SIS_MODELO.TiposPublicacion TP ON (P.idTipoPublicacion=TP.idTiposPublicacion)\n"
       "  INNER JOIN PublicacionesProductosFichas PPF\n"
       "    ON (PPF.IdPublicacionesProductosFichas=P.IdPublicacionesProductosFichas)\n"
       "WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (P.idTipoPublicacion = 5)",
       kInsertarVinculo + QLatin1String(
       "INSERT INTO Publicaciones\n"
       "  (idTipoPublicacion, PalabrasClave, Publicacion, AnioPublicacion, Autores, Expuesto, LugarRealizacion,\n"
       "   IdPublicacionesProductosFichas)\n"
       "  VALUES (5, :PalabrasClave, :Publicacion, :AnioPublicacion, :Autores, :Expuesto, :LugarRealizacion,\n"
       "   IDENTITY);"),
       "UPDATE PublicacionesProductosFichas SET IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas,\n"
       "  idTiposFicha = :idTiposFicha, idFicha = :idFicha\n"
       "WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;\n"
       "UPDATE Publicaciones SET idPublicaciones = :idPublicaciones, idTipoPublicacion = :idTipoPublicacion,\n"
       "  PalabrasClave = :PalabrasClave, Publicacion = :Publicacion, AnioPublicacion = :AnioPublicacion,\n"
       "  Autores = :Autores, Expuesto = :Expuesto, LugarRealizacion = :LugarRealizacion,\n"
       "  IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas\n"
       "WHERE idPublicaciones = :OLD_idPublicaciones;",
       kEliminarVinculo + QLatin1String(
       "DELETE FROM Publicaciones\n"
       "WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;")},

      {"PublicacionesRevistasSinArbitrajeAI", "idFicha", "idPublicaciones",
       {Ent("IdPublicacionesProductosFichas"), Ent("idTiposFicha"), Ent("idFicha"), Ent("idPublicaciones"),
        Ent("idTipoPublicacion"), Cad("TipoPublicacion", 30), Cad("Autores", 200), Cad("AnioPublicacion", 4),
        Cad("Publicacion", 200), Cad("Expuesto", 255), Cad("Volumen", 3), Cad("Paginas", 9),
        Cad("PalabrasClave", 100)},
       "SELECT PPF.IdPublicacionesProductosFichas, PPF.idTiposFicha, PPF.idFicha, P.idPublicaciones,\n"
       "  P.idTipoPublicacion, TP.TipoPublicacion, P.Autores, P.AnioPublicacion, P.Publicacion, P.Expuesto,\n"
       "  P.Volumen, P.Paginas, P.PalabrasClave\n"
       "FROM Publicaciones P\n"
       "  INNER JOIN SIS_MODELO.TiposPublicacion TP ON (TP.idTiposPublicacion=P.idTipoPublicacion)\n"
       "  INNER JOIN PublicacionesProductosFichas PPF\n"
       "    ON (P.IdPublicacionesProductosFichas=PPF.IdPublicacionesProductosFichas)\n"
       "WHERE (P.idTipoPublicacion = 2) AND (PPF.idTiposFicha = 2) AND (PPF.idFicha = :idActividadesInvestigacion)",
       kInsertarVinculo + QLatin1String(
       "INSERT INTO Publicaciones\n"
       "  (idTipoPublicacion, PalabrasClave, Publicacion, AnioPublicacion, Autores, Expuesto, Volumen, Paginas,\n"
       "   IdPublicacionesProductosFichas)\n"
       "  VALUES (2, :PalabrasClave, :Publicacion, :AnioPublicacion, :Autores, :Expuesto, :Volumen, :Paginas,\n"
       "   IDENTITY);"),
       kActualizarVinculo + QLatin1String(
       "UPDATE Publicaciones SET idTipoPublicacion = :idTipoPublicacion, PalabrasClave = :PalabrasClave,\n"
       "  Publicacion = :Publicacion, AnioPublicacion = :AnioPublicacion, Autores = :Autores,\n"
       "  Expuesto = :Expuesto, Volumen = :Volumen, Paginas = :Paginas\n"
       "WHERE IdPublicaciones = :OLD_IdPublicaciones;"),
       kEliminarVinculo + QLatin1String(
       "DELETE FROM Publicaciones\n"
       "WHERE IdPublicaciones = :IdPublicaciones;")},

      {"PublicacionesRevistasConArbitrajeAI", "idFicha", "idPublicaciones",
       {Ent("IdPublicacionesProductosFichas"), Ent("idFicha"), Ent("idTiposFicha"), Cad("Autores", 200),
        Cad("AnioPublicacion", 4), Cad("Expuesto", 255), Cad("Volumen", 3), Cad("Editores", 200),
        Cad("Editorial", 100), Cad("LugarImpresion", 50), Cad("Paginas", 9), Cad("LugarRealizacion", 50),
        Cad("Publicacion", 200), Cad("PalabrasClave", 100), Ent("idPublicaciones"), Ent("idTipoPublicacion")},
       "SELECT PPF.IdPublicacionesProductosFichas, PPF.idFicha, PPF.idTiposFicha, P.Autores, P.AnioPublicacion,\n"
       "  P.Expuesto, P.Volumen, P.Editores, P.Editorial, P.LugarImpresion, P.Paginas, P.LugarRealizacion,\n"
       "  P.Publicacion, P.PalabrasClave, P.idPublicaciones, P.idTipoPublicacion\n"
       "FROM Publicaciones P\n"
       "  INNER JOIN SIS_MODELO.TiposPublicacion TP ON (P.idTipoPublicacion=TP.idTiposPublicacion)\n"
       "  INNER JOIN PublicacionesProductosFichas PPF\n"
       "    ON (PPF.IdPublicacionesProductosFichas=P.IdPublicacionesProductosFichas)\n"
       "WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (TP.idTiposPublicacion = 1)",
       kInsertarVinculo + QLatin1String(
       "INSERT INTO Publicaciones\n"
       "  (idTipoPublicacion, PalabrasClave, Publicacion, AnioPublicacion, Autores, Expuesto, Volumen, Paginas,\n"
       "   IdPublicacionesProductosFichas)\n"
       "  VALUES (1, :PalabrasClave, :Publicacion, :AnioPublicacion, :Autores, :Expuesto, :Volumen, :Paginas,\n"
       "   IDENTITY);"),
       kActualizarVinculo + QLatin1String(
       "UPDATE Publicaciones SET PalabrasClave = :PalabrasClave, Publicacion = :Publicacion,\n"
       "  AnioPublicacion = :AnioPublicacion, Autores = :Autores, Expuesto = :Expuesto, Volumen = :Volumen,\n"
       "  Paginas = :Paginas\n"
       "WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;"),
       kEliminarVinculo + QLatin1String(
       "DELETE FROM Publicaciones\n"
       "WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;")},

      {"PublicacionesLibrosAI", "idFicha", "idPublicaciones",
       {Ent("IdPublicacionesProductosFichas"), Ent("idTiposFicha"), Ent("idFicha"), Ent("idPublicaciones"),
        Cad("Autores", 200), Cad("AnioPublicacion", 4), Cad("Publicacion", 200), Cad("Editorial", 100),
        Cad("LugarImpresion", 50), Cad("Paginas", 9), Cad("PalabrasClave", 100)},
       "SELECT PPF.IdPublicacionesProductosFichas, PPF.idTiposFicha, PPF.idFicha, P.idPublicaciones, P.Autores,\n"
       "  P.AnioPublicacion, P.Publicacion, P.Editorial, P.LugarImpresion, P.Paginas, P.PalabrasClave\n"
       "FROM Publicaciones P\n"
       "  INNER JOIN SIS_MODELO.TiposPublicacion TP ON (P.idTipoPublicacion=TP.idTiposPublicacion)\n"
       "  LEFT OUTER JOIN PublicacionesProductosFichas PPF\n"
       "    ON (PPF.IdPublicacionesProductosFichas=P.IdPublicacionesProductosFichas)\n"
       "WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (TP.idTiposPublicacion = 3)",
       kInsertarVinculo + QLatin1String(
       "INSERT INTO Publicaciones\n"
       "  (idTipoPublicacion, PalabrasClave, Publicacion, AnioPublicacion, Autores, Editorial, LugarImpresion,\n"
       "   Paginas, IdPublicacionesProductosFichas)\n"
       "  VALUES (3, :PalabrasClave, :Publicacion, :AnioPublicacion, :Autores, :Editorial, :LugarImpresion,\n"
       "   :Paginas, IDENTITY);"),
       kActualizarVinculo + QLatin1String(
       "UPDATE Publicaciones SET Autores = :Autores, AnioPublicacion = :AnioPublicacion,\n"
       "  Publicacion = :Publicacion, Editorial = :Editorial, LugarImpresion = :LugarImpresion,\n"
       "  Paginas = :Paginas, PalabrasClave = :PalabrasClave\n"
       "WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;"),
       kEliminarVinculo + QLatin1String(
       "DELETE FROM Publicaciones\n"
       "WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;")},

      {"PublicacionesLibrosCapAI", "idFicha", "idPublicaciones",
       {Ent("idFicha"), Ent("idTiposFicha"), Ent("idPublicaciones"), Ent("idTipoPublicacion"),
        Cad("TipoPublicacion", 30), Cad("Autores", 200), Cad("AnioPublicacion", 4), Cad("Publicacion", 200),
        Cad("Expuesto", 255), Cad("Editores", 200), Cad("Editorial", 100), Cad("LugarImpresion", 50),
        Cad("Paginas", 9), Cad("PalabrasClave", 100), Ent("IdPublicacionesProductosFichas")},
       "SELECT PPF.idFicha, PPF.idTiposFicha, P.idPublicaciones, P.idTipoPublicacion, TP.TipoPublicacion,\n"
       "  P.Autores, P.AnioPublicacion, P.Publicacion, P.Expuesto, P.Editores, P.Editorial, P.LugarImpresion,\n"
       "  P.Paginas, P.PalabrasClave, PPF.IdPublicacionesProductosFichas\n"
       "FROM Publicaciones P\n"
       "  INNER JOIN SIS_MODELO.TiposPublicacion TP ON (P.idTipoPublicacion=TP.idTiposPublicacion)\n"
       "  INNER JOIN PublicacionesProductosFichas PPF\n"
       "    ON (PPF.IdPublicacionesProductosFichas=P.IdPublicacionesProductosFichas)\n"
       "WHERE (PPF.idFicha = :idActividadesInvestigacion) AND (PPF.idTiposFicha = 2) AND (TP.idTiposPublicacion = 4)",
       kInsertarVinculo + QLatin1String(
       "INSERT INTO Publicaciones\n"
       "  (idTipoPublicacion, PalabrasClave, Publicacion, AnioPublicacion, Autores, Expuesto, Editores, Editorial,\n"
       "   LugarImpresion, Paginas, IdPublicacionesProductosFichas)\n"
       "  VALUES (4, :PalabrasClave, :Publicacion, :AnioPublicacion, :Autores, :Expuesto, :Editores, :Editorial,\n"
       "   :LugarImpresion, :Paginas, IDENTITY);"),
       kActualizarVinculo + QLatin1String(
       "UPDATE Publicaciones SET PalabrasClave = :PalabrasClave, Publicacion = :Publicacion,\n"
       "  AnioPublicacion = :AnioPublicacion, Autores = :Autores, Expuesto = :Expuesto, Editores = :Editores,\n"
       "  Editorial = :Editorial, LugarImpresion = :LugarImpresion, Paginas = :Paginas\n"
       "WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;"),
       kEliminarVinculo + QLatin1String(
       "DELETE FROM Publicaciones\n"
       "WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;")},

      // Lookup lists: read only, no statement texts.
      {"TiposInstitucionFinanciadora", nullptr, "",
       {Ent("idTiposInstitucionFinanciadora"), Cad("TipoInstitucionFinanciadora", 50)},
       "SELECT TIF.idTiposInstitucionFinanciadora, TIF.TipoInstitucionFinanciadora\n"
       "FROM SIS_MODELO.TiposInstitucionFinanciadora TIF\n"
       "ORDER BY TIF.idTiposInstitucionFinanciadora",
       "", "", ""},
      {"TiposPublicacion", nullptr, "",
       {Ent("idTiposPublicacion"), Cad("TipoPublicacion", 30)},
       "SELECT TP.idTiposPublicacion, TP.TipoPublicacion\n"
       "FROM SIS_MODELO.TiposPublicacion TP\n"
       "ORDER BY TP.idTiposPublicacion",
       "", "", ""},
      {"TiposTitulo", nullptr, "",
       {Ent("idTiposTitulo"), Cad("TipoTitulo", 20)},
       "SELECT TT.idTiposTitulo, TT.TipoTitulo\n"
       "FROM SIS_ORVALEN.TiposTitulo TT\n"
       "ORDER BY TT.idTiposTitulo",
       "", "", ""},
  };
  return definiciones;
}

// Today's date as the environment's clock reports it; the date defaults of new rows use it.
QDate Hoy() { return Entorno::Reloj().Ahora().date(); }

// Looks a field up by name in the row being created, converting the name from Latin-1 in the same
// way CrearConsultas converts the field names it adds.
void Fijar(TConjuntoDatos& conjunto, const char* campo, const QVariant& valor) {
  conjunto.CampoPorNombre(QString::fromLatin1(campo)).FijarValor(valor);
}

}  // namespace

// The server, session and database form a chain: the session gets the server and the database gets
// the session. CrearConsultas also hands the session and database pointers to every query, so all
// three must outlive the queries, and the destructor keeps that order.
TdmFicha::TdmFicha(QObject* padre)
    : TModuloDatos(padre),
      servidor_(std::make_unique<TServidorMotor>()),
      sesion_(std::make_unique<TSesion>(servidor_.get())),
      base_(std::make_unique<TBaseDatos>(sesion_.get())) {
  FijarNombre(QStringLiteral("dmFicha"));
  // Engine settings are made before anything is activated; Conectar activates the server later.
  servidor_->FijarNombreServidor(QStringLiteral("INTERNO"));
  servidor_->FijarExtensionTablas(QStringLiteral("nx1"));
  servidor_->FijarAlmacenTemporalMB(50);
  servidor_->MotorSQL().FijarRegistroSentencias(false);
  // Needs base_ and sesion_ to exist, because each query receives their pointers.
  CrearConsultas();
}

// Closing runs from the last query to the first, so the details close before
// ActividadesInvestigacion, the master they follow.
TdmFicha::~TdmFicha() {
  // The queries hold engine queries of ndbFicha: they go before the engine
  // objects, details before their master.
  for (auto consulta = consultas_.crbegin(); consulta != consultas_.crend(); ++consulta) {
    // Each Cerrar is guarded on its own, so one failure does not stop the rest from closing.
    try {
      (*consulta)->Cerrar();
    } catch (const std::exception&) {
      // Nothing can be reported from here; the rows are dropped anyway.
    }
  }
  // The sources are deleted before the queries they point to. Deleting both here is required:
  // QObject deletes its children only in its own destructor, which runs after the unique_ptr
  // members, and so after the engine objects are gone. A deleted child leaves its parent's list,
  // so nothing is deleted twice.
  for (auto fuente = fuentes_.crbegin(); fuente != fuentes_.crend(); ++fuente) delete *fuente;
  for (auto consulta = consultas_.crbegin(); consulta != consultas_.crend(); ++consulta) delete *consulta;
  // The engine objects are released against their dependencies: the database before its session,
  // and the session before its server.
  base_.reset();
  sesion_.reset();
  servidor_.reset();
}

// Refuses a second module and requires an application object, throwing std::logic_error otherwise.
// The application object becomes the parent, so the module is destroyed with it if
// DestruirInstancia is never called.
TdmFicha& TdmFicha::CrearInstancia() {
  if (instancia) throw std::logic_error("TdmFicha: el módulo de la ficha ya existe");
  if (!QCoreApplication::instance()) throw std::logic_error("TdmFicha: no existe el objeto de la aplicación");
  instancia = new TdmFicha(QCoreApplication::instance());  // owned by the application object
  return *instancia;
}

// Deleting a null pointer does nothing, so with no module, or on a second call, nothing happens.
void TdmFicha::DestruirInstancia() { delete instancia.data(); }

// Null before CrearInstancia and after the module is destroyed.
TdmFicha* dmFicha() { return instancia.data(); }

// The SQL engine belongs to the server, so the reference lasts as long as the module.
TMotorSQL& TdmFicha::nxMotorSQL() const { return servidor_->MotorSQL(); }

// For each definition, in table order, creates a query and its data source with the module as
// their QObject parent. Both are appended together, so the same index finds a query and its
// source.
void TdmFicha::CrearConsultas() {
  for (const TDefinicionConsulta& definicion : Definiciones()) {
    const QString nombre = QString::fromLatin1(definicion.nombre);
    auto* consulta = new TnxMemQuery(this);
    consulta->FijarNombre(QStringLiteral("nxq") + nombre);
    consulta->FijarDatabase(base_.get());
    consulta->FijarSession(sesion_.get());
    for (const TDefinicionCampo& campo : definicion.campos)
      consulta->AgregarCampo(QString::fromLatin1(campo.nombre), campo.tipo, campo.tamano);
    consulta->FijarIdentityField(QString::fromLatin1(definicion.identidad));
    consulta->FijarSQL(definicion.select);
    consulta->FijarSQLInsert(definicion.insert);
    consulta->FijarSQLUpdate(definicion.update);
    consulta->FijarSQLDelete(definicion.eliminar);
    if (definicion.detalle) {
      const QString maestro = QStringLiteral("idActividadesInvestigacion");
      const QString detalle = QString::fromLatin1(definicion.detalle);
      // At this point fuentes_ holds the sources of the entries built so far, and its first is
      // ActividadesInvestigacion's, so every detail follows that master. An entry with a detail
      // field must therefore never be first.
      consulta->FijarFuenteMaestra(fuentes_.first());
      consulta->FijarMasterFields(maestro);
      // A detail field named like the master field is left empty, as a query
      // created from its definition leaves it.
      if (detalle.compare(maestro, Qt::CaseInsensitive) != 0) consulta->FijarDetailFields(detalle);
    }
    auto* fuente = new TFuenteDatos(this);
    fuente->FijarNombre(QStringLiteral("nds") + nombre);
    fuente->FijarEdicionAutomatica(false);
    fuente->FijarConjuntoDatos(consulta);
    // Appended after the master lookup, so on the first pass the master's own source is in place
    // before any detail asks for it.
    consultas_.append(consulta);
    fuentes_.append(fuente);
  }

  // Before a master row is deleted, the details are emptied. The master's delete text then removes
  // the rows from both Actividades and ActividadesInvestigacion.
  Consulta(ActividadesInvestigacion).AntesDeEliminar = [this](TConjuntoDatos&) { EliminarActividad(); };
  // New participant rows get "Docente". A non-null Participacion is what this query's select
  // keeps; the non-participant select takes only rows where it is NULL.
  Consulta(InvestigadoresParticipantesCarrera).AlNuevoRegistro = [](TConjuntoDatos& c) {
    Fijar(c, "Participacion", QStringLiteral("Docente"));
  };
  Consulta(InvestigadoresNoParticipantesCarrera).AlNuevoRegistro = [](TConjuntoDatos& c) {
    // New non-participant rows start with title type 1; their insert writes Participacion as NULL.
    Fijar(c, "idTiposTitulo", 1);
  };
  // Hoy is evaluated when each row is created, so the default is that day's date.
  Consulta(VinculacionOtrosProyectos).AlNuevoRegistro = [](TConjuntoDatos& c) { Fijar(c, "FechaInicio", Hoy()); };
  Consulta(ProductosProtegidosAI).AlNuevoRegistro = [](TConjuntoDatos& c) {
    Fijar(c, "FechaOtorgamiento", Hoy());
    Fijar(c, "FechaSolicitud", Hoy());
  };

  // The lookup lists are only read: loading never raises these events (the
  // query is busy then), so they stop only edits that come from outside.
  for (TConsulta lista : {TiposInstitucionFinanciadora, TiposPublicacion, TiposTitulo}) {
    // One lambda is shared by the three hooks below; its message carries the data set's name.
    const auto negar = [](TConjuntoDatos& c) {
      throw EConjuntoDatos(QStringLiteral("%1: la lista de consulta es de sólo lectura").arg(c.Nombre()));
    };
    TnxMemQuery& consulta = Consulta(lista);
    consulta.AntesDeInsertar = negar;
    consulta.AntesDeEditar = negar;
    consulta.AntesDeEliminar = negar;
  }
}

// Calls VaciarConsulta on each of the ten detail queries; the lookup lists and the master are left
// as they are.
void TdmFicha::EliminarActividad() {
  for (TConsulta detalle :
       {InvestigadoresParticipantesCarrera, InvestigadoresNoParticipantesCarrera, VinculacionOtrosProyectos,
        PublicacionesRevistasConArbitrajeAI, PublicacionesRevistasSinArbitrajeAI, PublicacionesLibrosCapAI,
        PublicacionesLibrosAI, PublicacionesTrabajosAI, ProductosProtegidosAI, ProductosNoProtegidosAI})
    Consulta(detalle).VaciarConsulta();
}

// Order matters: the server comes up first, then the session, then the aliases on the active
// session. The database is closed before its folder changes and is opened on the new folder. An
// exception from any step propagates and leaves the earlier steps done.
void TdmFicha::Conectar(const QString& carpeta) {
  cfRegistrar(QStringLiteral("dmFicha.Conectar: Activando el servidor interno"));
  servidor_->Activar();
  sesion_->Activar();
  sesion_->AgregarAlias(kSis40, cfRutaSistema() + QString::fromUtf8(Instalacion::kSis40));
  sesion_->AgregarAlias(kSisOrvalen, cfRutaSistema() + QString::fromUtf8(Instalacion::kGestion));
  base_->Cerrar();
  base_->FijarCarpeta(carpeta);
  cfRegistrar(QStringLiteral("dmFicha.Conectar: Conectando a la ruta ") + carpeta);
  base_->Abrir();
}

// The folder is the system path followed by Instalacion::kFichaSistema.
void TdmFicha::ConectarFichaSistema() { Conectar(cfRutaSistema() + QString::fromUtf8(Instalacion::kFichaSistema)); }

// Aliases are removed only from an active session. The queries are closed before the session and
// server go down.
void TdmFicha::Desconectar() {
  if (sesion_->Activa()) {
    sesion_->EliminarAlias(kSis40);
    sesion_->EliminarAlias(kSisOrvalen);
  }
  CerrarConsultas();
  cfRegistrar(QStringLiteral("dmFicha.Desconectar: Desactivando el servidor interno"));
  sesion_->Desactivar();
  servidor_->Desactivar();
}

void TdmFicha::ObtenerTablas(QStringList& lista) {
  // Remembers whether the database was open: it is opened for the listing and closed again
  // afterwards only if it had been closed.
  const bool abierta = base_->Abierta();
  base_->Abrir();
  const auto restaurar = [&] {
    cfRegistrar(QStringLiteral("dmFicha.ObtenerTablas: Restaurando la base de datos a su estado anterior"));
    if (!abierta) base_->Cerrar();
  };
  try {
    cfRegistrar(QStringLiteral("dmFicha.ObtenerTablas: Obteniendo el listado de tablas"));
    lista = base_->Tablas();
    // Drops names that start with "_" and "checksum" in any letter case; ["_tmp", "Checksum",
    // "Actividades"] yields ["Actividades"].
    lista.removeIf([](const QString& tabla) {
      return tabla.startsWith(QLatin1Char('_')) || tabla.toLower() == QLatin1String("checksum");
    });
  } catch (...) {
    restaurar();
    throw;
  }
  restaurar();
}

// Opens every query component that is not already active. A closed master is opened before the
// detail that follows it, and when the loop reaches that master later it is active and skipped.
// The version mode is set before each Abrir.
void TdmFicha::AbrirConsultas() {
  for (QObject* componente : Componentes()) {
    auto* consulta = qobject_cast<TnxMemQuery*>(componente);
    if (!consulta || consulta->Activo()) continue;
    if (TFuenteDatos* maestra = consulta->FuenteMaestra()) {
      // Only a master that is a TTablaMemoria is opened here; qobject_cast yields null for any
      // other data set.
      auto* maestro = qobject_cast<TTablaMemoria*>(maestra->ConjuntoDatos());
      if (maestro && !maestro->Activo()) {
        cfRegistrar(QStringLiteral("dmFicha.AbrirConsultas: Abriendo la consulta maestra ") + maestro->Nombre());
        maestro->FijarModoVersiones(TModoVersiones::TodasDesdePuntoControl);
        maestro->Abrir();
      }
    }
    cfRegistrar(QStringLiteral("dmFicha.AbrirConsultas: Abriendo la consulta ") + consulta->Nombre());
    consulta->FijarModoVersiones(TModoVersiones::TodasDesdePuntoControl);
    consulta->Abrir();
  }
}

// Closes every data set component, walking Componentes() from last to first.
void TdmFicha::CerrarConsultas() {
  cfRegistrar(QStringLiteral("dmFicha.CerrarConsultas: Cerrando todas las consultas"));
  const QList<QObject*> componentes = Componentes();
  for (auto componente = componentes.crbegin(); componente != componentes.crend(); ++componente)
    if (auto* conjunto = qobject_cast<TConjuntoDatos*>(*componente)) conjunto->Cerrar();
}

// Records the folder and whether the database is open, for RestaurarEstadoCapturado to use.
void TdmFicha::CapturarEstadoActual() {
  cfRegistrar(QStringLiteral("dmFicha.CapturarEstadoActual: Capturando el estado actual de la base de datos"));
  carpetaCapturada_ = base_->ObtenerCarpeta();
  abiertaCapturada_ = base_->Abierta();
}

// Always disconnects, then sets the captured folder. Only when the database was open at capture
// time does it reconnect to that folder and reopen the queries. Otherwise the server and session
// stay inactive, with the folder set.
void TdmFicha::RestaurarEstadoCapturado() {
  cfRegistrar(QStringLiteral("dmFicha.RestaurarEstadoCapturado: Restaurando el estado capturado anteriormente"));
  Desconectar();
  base_->FijarCarpeta(carpetaCapturada_);
  if (abiertaCapturada_) {
    Conectar(carpetaCapturada_);
    AbrirConsultas();
  }
}
