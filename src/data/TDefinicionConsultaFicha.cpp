#include "TDefinicionConsultaFicha.h"

#include <stdexcept>

#include "TFuenteDatos.h"
#include "TnxMemQuery.h"

namespace {

TDefinicionCampoFicha Ent(const char* nombre) { return {nombre, TTipoDato::Entero, 0}; }
TDefinicionCampoFicha Cad(const char* nombre, int tamano) { return {nombre, TTipoDato::Cadena, tamano}; }
TDefinicionCampoFicha Fec(const char* nombre) { return {nombre, TTipoDato::Fecha, 0}; }
TDefinicionCampoFicha Mon(const char* nombre) { return {nombre, TTipoDato::Moneda, 0}; }
TDefinicionCampoFicha Logico(const char* nombre) { return {nombre, TTipoDato::Logico, 0}; }

// The product and publication queries share their link-row statements.
const QString kInsertarVinculo = QStringLiteral(
    "INSERT INTO PublicacionesProductosFichas\n"
    "  (idTiposFicha, idFicha) VALUES (2, :idFicha);\n");
const QString kActualizarVinculo = QStringLiteral(
    "UPDATE PublicacionesProductosFichas SET idFicha = :idFicha\n"
    "WHERE IdPublicacionesProductosFichas = :OLD_IdPublicacionesProductosFichas;\n");
const QString kEliminarVinculo = QStringLiteral(
    "DELETE FROM PublicacionesProductosFichas\n"
    "WHERE IdPublicacionesProductosFichas = :IdPublicacionesProductosFichas;\n");

}  // namespace

const std::vector<TDefinicionConsultaFicha>& DefinicionesConsultasFicha() {
  static const std::vector<TDefinicionConsultaFicha> definiciones = {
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

const TDefinicionConsultaFicha& DefinicionConsultaFicha(const QString& nombre) {
  for (const TDefinicionConsultaFicha& definicion : DefinicionesConsultasFicha())
    if (nombre == QLatin1String(definicion.nombre)) return definicion;
  throw std::out_of_range("No existe la consulta " + nombre.toStdString());
}

TnxMemQuery& CrearConsultaFicha(const TDefinicionConsultaFicha& definicion, QObject& modulo, TBaseDatos* base,
                                TFuenteDatos* maestra) {
  const QString nombre = QString::fromLatin1(definicion.nombre);
  auto* consulta = new TnxMemQuery(&modulo);
  consulta->FijarNombre(QStringLiteral("nxq") + nombre);
  consulta->FijarDatabase(base);
  for (const TDefinicionCampoFicha& campo : definicion.campos)
    consulta->AgregarCampo(QString::fromLatin1(campo.nombre), campo.tipo, campo.tamano);
  consulta->FijarIdentityField(QString::fromLatin1(definicion.identidad));
  consulta->FijarSQL(definicion.select);
  consulta->FijarSQLInsert(definicion.insert);
  consulta->FijarSQLUpdate(definicion.update);
  consulta->FijarSQLDelete(definicion.eliminar);
  if (definicion.detalle) {
    const QString maestro = QStringLiteral("idActividadesInvestigacion");
    const QString detalle = QString::fromLatin1(definicion.detalle);
    consulta->FijarFuenteMaestra(maestra);
    consulta->FijarMasterFields(maestro);
    if (detalle.compare(maestro, Qt::CaseInsensitive) != 0) consulta->FijarDetailFields(detalle);
  }
  auto* fuente = new TFuenteDatos(&modulo);
  fuente->FijarNombre(QStringLiteral("nds") + nombre);
  fuente->FijarEdicionAutomatica(false);
  fuente->FijarConjuntoDatos(consulta);
  return *consulta;
}
