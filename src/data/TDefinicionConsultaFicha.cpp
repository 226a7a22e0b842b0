/*
 * Holds the table of record query definitions and turns one definition into a live query with its
 * data source. DefinicionesConsultasFicha builds the list on its first call, pairing each name
 * with its fields. It then fills the four statement texts from the built-in consultas.sql sections
 * keyed "<name>.select", ".insert", ".update" and ".delete". DefinicionConsultaFicha looks a name
 * up in that list. CrearConsultaFicha copies a definition into a new TnxMemQuery owned by the
 * module and attaches a TFuenteDatos to it.
 */
#include "TDefinicionConsultaFicha.h"

#include <stdexcept>

#include "TFuenteDatos.h"
#include "TGuionSecciones.h"
#include "TnxMemQuery.h"

namespace {

// Field helpers: only Cad carries a width; every other type is given width 0.
TDefinicionCampoFicha Ent(const char* nombre) { return {nombre, TTipoDato::Entero, 0}; }
TDefinicionCampoFicha Cad(const char* nombre, int tamano) { return {nombre, TTipoDato::Cadena, tamano}; }
TDefinicionCampoFicha Fec(const char* nombre) { return {nombre, TTipoDato::Fecha, 0}; }
TDefinicionCampoFicha Mon(const char* nombre) { return {nombre, TTipoDato::Moneda, 0}; }
TDefinicionCampoFicha Logico(const char* nombre) { return {nombre, TTipoDato::Logico, 0}; }

}  // namespace

const std::vector<TDefinicionConsultaFicha>& DefinicionesConsultasFicha() {
  // A function-local static, so the list and its texts are built on the first call only, with
  // initialisation guarded by the language against concurrent first calls. The references handed
  // out stay valid for the rest of the program.
  static const std::vector<TDefinicionConsultaFicha> definiciones = [] {
    // ActividadesInvestigacion, with no link field, is the master. The next ten name their link
    // field in the second slot: four use idActividadesInvestigacion and six use idFicha. The last
    // three are lookup lists with neither a link nor an identity field.
    std::vector<TDefinicionConsultaFicha> lista = {
        {"ActividadesInvestigacion", nullptr, "idActividadesInvestigacion",
         {Ent("idCarreras"), Ent("idActividades"), Ent("idActividadesInvestigacion"), Cad("Actividad", 150),
          Cad("Objetivos", 500), Cad("DirectorApellido", 35), Cad("DirectorNombre", 40), Cad("AgenciaEvaluadora", 100),
          Cad("InstitucionFinanciadora", 100), Mon("MontoFinanciado"), Fec("FechaInicio"), Fec("FechaFinalizacion"),
          Cad("OtraInformacion", 1600), Cad("TipoInstitucionFinanciadora", 50), Ent("idTiposInstitucionFinanciadora")}},
        {"InvestigadoresParticipantesCarrera", "idActividadesInvestigacion", "idInvestigadores",
         {Ent("idActividadesInvestigacion"), Ent("idInvestigadores"), Cad("Apellido", 35), Cad("Nombre", 40),
          Cad("Participacion", 10)}},
        {"InvestigadoresNoParticipantesCarrera", "idActividadesInvestigacion", "idInvestigadores",
         {Ent("idActividadesInvestigacion"), Ent("idInvestigadores"), Cad("Apellido", 35), Cad("Nombre", 40),
          Cad("Participacion", 10), Cad("Categoria", 30), Cad("InstitucionPrincipal", 100),
          Cad("PaisInstitucion", 40), Ent("idTiposTitulo"), Cad("TipoTitulo", 20)}},
        {"VinculacionOtrosProyectos", "idActividadesInvestigacion", "idVinculacionOtrosProyectos",
         {Ent("idActividadesInvestigacion"), Ent("idVinculacionOtrosProyectos"), Cad("Proyecto", 50),
          Fec("FechaInicio"), Cad("Institucion", 90), Cad("DirectorApellido", 35), Cad("DirectorNombre", 40)}},
        {"ProductosProtegidosAI", "idFicha", "idProductos",
         {Ent("idFicha"), Ent("idProductos"), Ent("idTiposFicha"), Ent("IdPublicacionesProductosFichas"),
          Logico("Protegido"), Fec("FechaOtorgamiento"), Fec("FechaSolicitud"), Cad("Titular", 100),
          Cad("Producto", 200)}},
        {"ProductosNoProtegidosAI", "idFicha", "idProductos",
         {Ent("idFicha"), Ent("idProductos"), Ent("idTiposFicha"), Ent("IdPublicacionesProductosFichas"),
          Cad("Producto", 200), Cad("Descripcion", 500)}},
        {"PublicacionesTrabajosAI", "idFicha", "idPublicaciones",
         {Ent("idPublicaciones"), Ent("IdPublicacionesProductosFichas"), Ent("idTiposFicha"), Ent("idFicha"),
          Ent("idTipoPublicacion"), Cad("TipoPublicacion", 30), Cad("Autores", 200), Cad("AnioPublicacion", 4),
          Cad("Publicacion", 200), Cad("Expuesto", 255), Cad("LugarRealizacion", 50), Cad("PalabrasClave", 100)}},
        {"PublicacionesRevistasSinArbitrajeAI", "idFicha", "idPublicaciones",
         {Ent("IdPublicacionesProductosFichas"), Ent("idTiposFicha"), Ent("idFicha"), Ent("idPublicaciones"),
          Ent("idTipoPublicacion"), Cad("TipoPublicacion", 30), Cad("Autores", 200), Cad("AnioPublicacion", 4),
          Cad("Publicacion", 200), Cad("Expuesto", 255), Cad("Volumen", 3), Cad("Paginas", 9),
          Cad("PalabrasClave", 100)}},
        {"PublicacionesRevistasConArbitrajeAI", "idFicha", "idPublicaciones",
         {Ent("IdPublicacionesProductosFichas"), Ent("idFicha"), Ent("idTiposFicha"), Cad("Autores", 200),
          Cad("AnioPublicacion", 4), Cad("Expuesto", 255), Cad("Volumen", 3), Cad("Editores", 200),
          Cad("Editorial", 100), Cad("LugarImpresion", 50), Cad("Paginas", 9), Cad("LugarRealizacion", 50),
          Cad("Publicacion", 200), Cad("PalabrasClave", 100), Ent("idPublicaciones"), Ent("idTipoPublicacion")}},
        {"PublicacionesLibrosAI", "idFicha", "idPublicaciones",
         {Ent("IdPublicacionesProductosFichas"), Ent("idTiposFicha"), Ent("idFicha"), Ent("idPublicaciones"),
          Cad("Autores", 200), Cad("AnioPublicacion", 4), Cad("Publicacion", 200), Cad("Editorial", 100),
          Cad("LugarImpresion", 50), Cad("Paginas", 9), Cad("PalabrasClave", 100)}},
        {"PublicacionesLibrosCapAI", "idFicha", "idPublicaciones",
         {Ent("idFicha"), Ent("idTiposFicha"), Ent("idPublicaciones"), Ent("idTipoPublicacion"),
          Cad("TipoPublicacion", 30), Cad("Autores", 200), Cad("AnioPublicacion", 4), Cad("Publicacion", 200),
          Cad("Expuesto", 255), Cad("Editores", 200), Cad("Editorial", 100), Cad("LugarImpresion", 50),
          Cad("Paginas", 9), Cad("PalabrasClave", 100), Ent("IdPublicacionesProductosFichas")}},
        {"TiposInstitucionFinanciadora", nullptr, "",
         {Ent("idTiposInstitucionFinanciadora"), Cad("TipoInstitucionFinanciadora", 50)}},
        {"TiposPublicacion", nullptr, "",
         {Ent("idTiposPublicacion"), Cad("TipoPublicacion", 30)}},
        {"TiposTitulo", nullptr, "",
         {Ent("idTiposTitulo"), Cad("TipoTitulo", 20)}},
    };
    // The statement texts, from data/sql/consultas.sql as built in.
    const QHash<QString, QString> textos = GuionSecciones::LeerArchivo(QStringLiteral(":/sql/consultas.sql"));
    // A section missing from the script leaves that text empty, because QHash::value returns an
    // empty QString for an absent key.
    for (TDefinicionConsultaFicha& definicion : lista) {
      const QString nombre = QString::fromLatin1(definicion.nombre);
      definicion.select = textos.value(nombre + QStringLiteral(".select"));
      definicion.insert = textos.value(nombre + QStringLiteral(".insert"));
      definicion.update = textos.value(nombre + QStringLiteral(".update"));
      definicion.eliminar = textos.value(nombre + QStringLiteral(".delete"));
    }
    return lista;
  }();
  return definiciones;
}

const TDefinicionConsultaFicha& DefinicionConsultaFicha(const QString& nombre) {
  // A linear, case-sensitive search over the fourteen definitions by their name without prefix.
  for (const TDefinicionConsultaFicha& definicion : DefinicionesConsultasFicha())
    if (nombre == QLatin1String(definicion.nombre)) return definicion;
  // The name goes into the exception message converted to UTF-8.
  throw std::out_of_range("No existe la consulta " + nombre.toStdString());
}

TnxMemQuery& CrearConsultaFicha(const TDefinicionConsultaFicha& definicion, QObject& modulo, TBaseDatos* base,
                                TFuenteDatos* maestra) {
  const QString nombre = QString::fromLatin1(definicion.nombre);
  // The query and its source are both created with the module as their QObject parent, so the
  // module owns them; the caller gets only a reference to the query.
  auto* consulta = new TnxMemQuery(&modulo);
  // The object name is the definition's name after "nxq", e.g. "nxqTiposTitulo" for TiposTitulo;
  // the source gets "nds" the same way.
  consulta->FijarNombre(QStringLiteral("nxq") + nombre);
  consulta->FijarDatabase(base);
  // Fields are added in the definition's order, which is the order the query will hold them in.
  for (const TDefinicionCampoFicha& campo : definicion.campos)
    consulta->AgregarCampo(QString::fromLatin1(campo.nombre), campo.tipo, campo.tamano);
  // For the lookup lists this sets an empty identity field.
  consulta->FijarIdentityField(QString::fromLatin1(definicion.identidad));
  consulta->FijarSQL(definicion.select);
  consulta->FijarSQLInsert(definicion.insert);
  consulta->FijarSQLUpdate(definicion.update);
  consulta->FijarSQLDelete(definicion.eliminar);
  // Only definitions with a link field become details. For the master and the lookup lists,
  // `maestra` is never used, so it may be null for them.
  if (definicion.detalle) {
    // Every detail is joined on the master's idActividadesInvestigacion, whatever its own link
    // field is called.
    const QString maestro = QStringLiteral("idActividadesInvestigacion");
    const QString detalle = QString::fromLatin1(definicion.detalle);
    consulta->FijarFuenteMaestra(maestra);
    consulta->FijarMasterFields(maestro);
    // When the link field matches the master field, ignoring case, no detail field is set. So
    // InvestigadoresParticipantesCarrera gets only the master field, while ProductosProtegidosAI
    // gets idActividadesInvestigacion on the master side and idFicha on its own.
    if (detalle.compare(maestro, Qt::CaseInsensitive) != 0) consulta->FijarDetailFields(detalle);
  }
  auto* fuente = new TFuenteDatos(&modulo);
  fuente->FijarNombre(QStringLiteral("nds") + nombre);
  fuente->FijarEdicionAutomatica(false);
  fuente->FijarConjuntoDatos(consulta);
  // Only the query is returned; the source stays reachable as the module's child named
  // nds<nombre>.
  return *consulta;
}
