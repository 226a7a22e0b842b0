// The record's eleven queries: their names and fields, with the statement
// texts read from data/sql/consultas.sql, the file the record data module
// runs them from.
#include "TConsultasFicha.h"

#include <QDir>

#include "RutasPrueba.h"
#include "TGuionSecciones.h"

namespace {

// Literal data for one query, later joined with its statement texts to make a TConsultaFicha.
// Empty strings mean there is no lookup field or value.
struct TDatosConsulta {
  const char* Nombre;
  const char* Campos;
  const char* CampoIdentidad;
  const char* CampoBusqueda;
  const char* ValorBusqueda;
};

}  // namespace

// Builds the list on the first call as a function-local static, which the language initialises
// once even across threads. Every later call returns the same vector without reading the file
// again.
const std::vector<TConsultaFicha>& ConsultasFicha() {
  static const std::vector<TConsultaFicha> consultas = [] {
    // The eleven entries give the list its order, and through it the order of the test cases built
    // from it.
    const TDatosConsulta datos[] = {
        {"nxqActividadesInvestigacion", "idCarreras, idActividades, idActividadesInvestigacion, Actividad, Objetivos, DirectorApellido, DirectorNombre, AgenciaEvaluadora, InstitucionFinanciadora, MontoFinanciado, FechaInicio, FechaFinalizacion, OtraInformacion, TipoInstitucionFinanciadora, idTiposInstitucionFinanciadora",
         "idActividadesInvestigacion", "TipoInstitucionFinanciadora", "Universidad"},
        {"nxqInvestigadoresParticipantesCarrera", "idActividadesInvestigacion, idInvestigadores, Apellido, Nombre, Participacion",
         "idInvestigadores", "", ""},
        {"nxqInvestigadoresNoParticipantesCarrera", "idActividadesInvestigacion, idInvestigadores, Apellido, Nombre, Participacion, Categoria, InstitucionPrincipal, PaisInstitucion, idTiposTitulo, TipoTitulo",
         "idInvestigadores", "TipoTitulo", "Especialización"},
        {"nxqVinculacionOtrosProyectos", "idActividadesInvestigacion, idVinculacionOtrosProyectos, Proyecto, FechaInicio, Institucion, DirectorApellido, DirectorNombre",
         "idVinculacionOtrosProyectos", "", ""},
        {"nxqProductosProtegidosAI", "idFicha, idProductos, idTiposFicha, IdPublicacionesProductosFichas, Protegido, FechaOtorgamiento, FechaSolicitud, Titular, Producto",
         "idProductos", "", ""},
        {"nxqProductosNoProtegidosAI", "idFicha, idProductos, idTiposFicha, IdPublicacionesProductosFichas, Producto, Descripcion",
         "idProductos", "", ""},
        {"nxqPublicacionesTrabajosAI", "idPublicaciones, IdPublicacionesProductosFichas, idTiposFicha, idFicha, idTipoPublicacion, TipoPublicacion, Autores, AnioPublicacion, Publicacion, Expuesto, LugarRealizacion, PalabrasClave",
         "idPublicaciones", "TipoPublicacion", "Trabajo presentado"},
        {"nxqPublicacionesRevistasSinArbitrajeAI", "IdPublicacionesProductosFichas, idTiposFicha, idFicha, idPublicaciones, idTipoPublicacion, TipoPublicacion, Autores, AnioPublicacion, Publicacion, Expuesto, Volumen, Paginas, PalabrasClave",
         "idPublicaciones", "TipoPublicacion", "Revista sin arbitraje"},
        {"nxqPublicacionesRevistasConArbitrajeAI", "IdPublicacionesProductosFichas, idFicha, idTiposFicha, Autores, AnioPublicacion, Expuesto, Volumen, Editores, Editorial, LugarImpresion, Paginas, LugarRealizacion, Publicacion, PalabrasClave, idPublicaciones, idTipoPublicacion",
         "idPublicaciones", "", ""},
        {"nxqPublicacionesLibrosAI", "IdPublicacionesProductosFichas, idTiposFicha, idFicha, idPublicaciones, Autores, AnioPublicacion, Publicacion, Editorial, LugarImpresion, Paginas, PalabrasClave",
         "idPublicaciones", "", ""},
        {"nxqPublicacionesLibrosCapAI", "idFicha, idTiposFicha, idPublicaciones, idTipoPublicacion, TipoPublicacion, Autores, AnioPublicacion, Publicacion, Expuesto, Editores, Editorial, LugarImpresion, Paginas, PalabrasClave, IdPublicacionesProductosFichas",
         "idPublicaciones", "TipoPublicacion", "Capítulo de libro"},
    };
    // VEDAV_SOURCE_DIR overrides the source root; when it is unset, RaizFuentesPrueba() gives the
    // root.
    const QString fuentes = qEnvironmentVariable("VEDAV_SOURCE_DIR", QString::fromUtf8(RaizFuentesPrueba()));
    // Section texts keyed by name. QHash::value turns any missing key into an empty QString, so a
    // query without a section gets empty text rather than an error.
    const QHash<QString, QString> textos =
        GuionSecciones::LeerArchivo(QDir(fuentes).filePath(QStringLiteral("data/sql/consultas.sql")));
    std::vector<TConsultaFicha> lista;
    for (const TDatosConsulta& d : datos) {
      // For example "nxqActividadesInvestigacion" becomes "ActividadesInvestigacion". Its texts
      // are then looked up as "ActividadesInvestigacion.select", ".insert", ".update" and
      // ".delete".
      const QString nombre = QString::fromLatin1(d.Nombre).mid(3);  // without "nxq"
      lista.push_back({d.Nombre, textos.value(nombre + QStringLiteral(".select")),
                       textos.value(nombre + QStringLiteral(".insert")), textos.value(nombre + QStringLiteral(".update")),
                       textos.value(nombre + QStringLiteral(".delete")), d.Campos, d.CampoIdentidad, d.CampoBusqueda,
                       d.ValorBusqueda});
    }
    // The const char* fields point at string literals, which last for the whole program, so the
    // static list can hold them.
    return lista;
  }();
  return consultas;
}
