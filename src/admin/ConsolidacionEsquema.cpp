/*
 * Builds the consolidation's sheets from a form definition file, each with its SQL pieces and its
 * columns. A fixed table of sheet definitions gives each sheet a source name, a FROM/WHERE text,
 * key and parent expressions, and the fields it may hold with their select expressions.
 * HojasConsolidacion copies that table into THojaConsolidada entries, then TRecorridoDefinicion
 * walks the definition's lines and reports every field item with the label and section it stands
 * under. A reported field that a sheet of the same source lists becomes one column there, in form
 * order. Lookup fields also get the rows of their lookup table, read once per reference by
 * LeerLookup.
 */
#include "ConsolidacionEsquema.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QUrl>
#include <map>
#include <set>

#include "FControlador.h"
#include "Instalacion.h"
#include "TAtributosEDF.h"
#include "TBaseDatos.h"
#include "TLineasEDF.h"

namespace {

// A field a sheet can show: its name on the form, the select expression over
// the record's tables, and the lookup table whose text it shows, if any.
struct TCampoHoja {
  // The field name as the form's items give it, compared exactly with the Campo, Campos or
  // CampoLookup name the walk reports.
  const char* campo;
  const char* expresion;
  const char* lookup = nullptr;  // "Tabla.Clave.Texto"
};

// nombre titles the sheet; fuente is the data source name that the form's Item lines carry as
// Tabla; desde is the FROM/WHERE text; clave and padre are the row key and parent key expressions,
// padre empty for the top-level sheet. campos says which fields a sheet can take; the form decides
// which of them appear, and in what order.
struct TDefinicionHoja {
  const char* nombre;
  const char* fuente;
  const char* desde;
  const char* clave;
  const char* padre;
  std::vector<TCampoHoja> campos;
};

// Each reference is split by LeerLookup into table, key column and text column.
const char* const kLookupInstitucion = "TiposInstitucionFinanciadora.idTiposInstitucionFinanciadora.TipoInstitucionFinanciadora";
const char* const kLookupTitulo = "TiposTitulo.idTiposTitulo.TipoTitulo";
const char* const kLookupPublicacion = "TiposPublicacion.idTiposPublicacion.TipoPublicacion";

std::vector<TCampoHoja> CamposPublicacion() {
  return {{"TipoPublicacion", "P.idTipoPublicacion", kLookupPublicacion},
          {"Autores", "P.Autores"},
          {"AnioPublicacion", "P.AnioPublicacion"},
          {"Publicacion", "P.Publicacion"},
          {"Expuesto", "P.Expuesto"},
          {"Volumen", "P.Volumen"},
          {"Paginas", "P.Paginas"},
          {"Editores", "P.Editores"},
          {"Editorial", "P.Editorial"},
          {"LugarImpresion", "P.LugarImpresion"},
          {"LugarRealizacion", "P.LugarRealizacion"},
          {"PalabrasClave", "P.PalabrasClave"}};
}

// Publication sheets share one join and differ only in idTipoPublicacion. The text lives in a
// function-static map entry per tipo, so the const char* in the returned definition stays valid
// after the call, because map nodes never move. For tipo 3 the clause ends "(P.idTipoPublicacion =
// 3)".
TDefinicionHoja Publicaciones(const char* nombre, const char* fuente, int tipo) {
  static std::map<int, QByteArray> textos;
  QByteArray& desde = textos[tipo];
  desde = "FROM Publicaciones P INNER JOIN PublicacionesProductosFichas PPF ON "
          "(P.IdPublicacionesProductosFichas=PPF.IdPublicacionesProductosFichas) WHERE (PPF.idTiposFicha = 2) AND "
          "(P.idTipoPublicacion = " +
          QByteArray::number(tipo) + ")";
  return {nombre, fuente, desde.constData(), "P.idPublicaciones", "PPF.idFicha", CamposPublicacion()};
}

std::vector<TCampoHoja> CamposProducto() {
  return {{"Producto", "P.Producto"},           {"Protegido", "P.Protegido"}, {"FechaSolicitud", "P.FechaSolicitud"},
          {"FechaOtorgamiento", "P.FechaOtorgamiento"}, {"Titular", "P.Titular"}, {"Descripcion", "P.Descripcion"}};
}

// Ends on an open AND, which the two static texts in Definiciones complete with the Protegido
// condition.
const char* const kDesdeProductos =
    "FROM Productos P INNER JOIN PublicacionesProductosFichas PPF ON "
    "(P.IdPublicacionesProductosFichas=PPF.IdPublicacionesProductosFichas) WHERE (PPF.idTiposFicha = 2) AND ";

// The record's tables as the record's queries read them, one sheet each.
const std::vector<TDefinicionHoja>& Definiciones() {
  // Static, so the constData() pointers stored in the definitions point at live text for the rest
  // of the program.
  static const QByteArray protegidos = QByteArray(kDesdeProductos) + "(P.Protegido = 1)";
  static const QByteArray noProtegidos = QByteArray(kDesdeProductos) + "(P.Protegido = 0)";
  // Built once, on the first call. The order matters: HojasConsolidacion builds its sheets in this
  // order and finds a sheet's fields by the same index, and Actividades must be first for
  // kHojaActividades. Only Actividades has an empty padre.
  static const std::vector<TDefinicionHoja> hojas{
      {"Actividades",
       "ndsActividadesInvestigacion",
       "FROM Actividades A INNER JOIN ActividadesInvestigacion AI ON (A.idActividades=AI.idActividades) "
       "WHERE (A.idTipoActividad = 1)",
       "AI.idActividadesInvestigacion",
       "",
       {{"idCarreras", "A.idCarreras"},
        {"Actividad", "A.Actividad"},
        {"Objetivos", "A.Objetivos"},
        {"FechaInicio", "A.FechaInicio"},
        {"FechaFinalizacion", "A.FechaFinalizacion"},
        {"OtraInformacion", "A.OtraInformacion"},
        {"DirectorApellido", "AI.DirectorApellido"},
        {"DirectorNombre", "AI.DirectorNombre"},
        {"AgenciaEvaluadora", "AI.AgenciaEvaluadora"},
        {"InstitucionFinanciadora", "AI.InstitucionFinanciadora"},
        {"MontoFinanciado", "AI.MontoFinanciado"},
        {"TipoInstitucionFinanciadora", "AI.idTiposInstitucionFinanciadora", kLookupInstitucion}}},
      {"Participantes",
       "ndsInvestigadoresParticipantesCarrera",
       "FROM Investigadores I WHERE (I.Participacion IS NOT NULL)",
       "I.idInvestigadores",
       "I.idActividadesInvestigacion",
       {{"Apellido", "I.Apellido"}, {"Nombre", "I.Nombre"}, {"Participacion", "I.Participacion"}}},
      {"Otros investigadores",
       "ndsInvestigadoresNoParticipantesCarrera",
       "FROM Investigadores I WHERE (I.Participacion IS NULL)",
       "I.idInvestigadores",
       "I.idActividadesInvestigacion",
       {{"Apellido", "I.Apellido"},
        {"Nombre", "I.Nombre"},
        {"TipoTitulo", "I.idTiposTitulo", kLookupTitulo},
        {"Categoria", "I.Categoria"},
        {"InstitucionPrincipal", "I.InstitucionPrincipal"},
        {"PaisInstitucion", "I.PaisInstitucion"}}},
      {"Vinculaciones",
       "ndsVinculacionOtrosProyectos",
       "FROM VinculacionOtrosProyectos V",
       "V.idVinculacionOtrosProyectos",
       "V.idActividadesInvestigacion",
       {{"Proyecto", "V.Proyecto"},
        {"Institucion", "V.Institucion"},
        {"FechaInicio", "V.FechaInicio"},
        {"DirectorApellido", "V.DirectorApellido"},
        {"DirectorNombre", "V.DirectorNombre"}}},
      {"Productos protegidos", "ndsProductosProtegidosAI", protegidos.constData(), "P.idProductos", "PPF.idFicha",
       CamposProducto()},
      {"Productos no protegidos", "ndsProductosNoProtegidosAI", noProtegidos.constData(), "P.idProductos",
       "PPF.idFicha", CamposProducto()},
      Publicaciones("Revistas con arbitraje", "ndsPublicacionesRevistasConArbitrajeAI", 1),
      Publicaciones("Revistas sin arbitraje", "ndsPublicacionesRevistasSinArbitrajeAI", 2),
      Publicaciones("Libros", "ndsPublicacionesLibrosAI", 3),
      Publicaciones("Capítulos de libros", "ndsPublicacionesLibrosCapAI", 4),
      Publicaciones("Trabajos presentados", "ndsPublicacionesTrabajosAI", 5),
  };
  return hojas;
}

using TLookup = std::vector<std::pair<std::int64_t, QString>>;

// Key and text of every row of a lookup table, from whichever lookup
// database holds it; empty when none does.
std::shared_ptr<const TLookup> LeerLookup(const QString& carpetaAplicacion, const QString& referencia) {
  // A reference must have exactly three dot-separated parts; "A.B" returns an empty table without
  // opening any file.
  const QStringList partes = referencia.split(u'.');
  auto lookup = std::make_shared<TLookup>();
  if (partes.size() != 3) return lookup;
  // Databases are tried in this order, and the first one that yields at least one row wins. A
  // missing file, a failed open or a failed prepare (for example an absent table) moves on to the
  // next one.
  for (const char* carpeta : {Instalacion::kSis40, Instalacion::kGestion}) {
    const QString archivo = TBaseDatos::ArchivoDe(QDir(carpetaAplicacion).filePath(QString::fromUtf8(carpeta)));
    if (!QFile::exists(archivo)) continue;
    // mode=ro in the file URI, together with SQLITE_OPEN_READONLY, keeps the lookup database
    // unwritten.
    const QByteArray uri = QUrl::fromLocalFile(archivo).toString(QUrl::FullyEncoded).toUtf8() + "?mode=ro";
    sqlite3* base = nullptr;
    if (sqlite3_open_v2(uri.constData(), &base, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      // ORDER BY 1 sorts the pairs by key; Valor in the reader finds keys by binary search, which
      // depends on this order.
      const QByteArray sql = QStringLiteral("SELECT \"%1\", \"%2\" FROM \"%3\" ORDER BY 1")
                                 .arg(partes[1], partes[2], partes[0])
                                 .toUtf8();
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(base, sql.constData(), -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW)
          lookup->emplace_back(sqlite3_column_int64(s, 0),
                               QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))));
      }
      // Finalize and close run whether or not prepare or open succeeded; SQLite accepts null for
      // both.
      sqlite3_finalize(s);
    }
    sqlite3_close_v2(base);
    if (!lookup->empty()) break;
  }
  return lookup;
}

// Upper-cases only the first character: "fecha de inicio" becomes "Fecha de inicio"; an empty text
// stays empty.
QString Capitalizar(QString texto) {
  if (!texto.isEmpty()) texto[0] = texto[0].toUpper();
  return texto;
}

// Walks the definition's lines in order and gives each field it finds to
// `agregar` with its label and section.
class TRecorridoDefinicion {
 public:
  using TAgregar = std::function<void(const QString& fuente, const QString& campo, const QString& etiqueta,
                                      const QString& seccion)>;
  explicit TRecorridoDefinicion(TAgregar agregar) : agregar_(std::move(agregar)) {}

  // Only trimmed lines starting with "<Punto " or "<Item " count. Section and pending label carry
  // over from line to line, so the lines must arrive in file order. A line whose attributes throw
  // EValorEDF is skipped alone.
  void Recorrer(const QStringList& lineas) {
    for (const QString& linea : lineas) {
      const QString recortada = linea.trimmed();
      try {
        if (recortada.startsWith(u"<Punto ")) Punto(TAtributosLinea(recortada));
        else if (recortada.startsWith(u"<Item ")) Item(TAtributosLinea(recortada));
      } catch (const EValorEDF&) {
        // A line the program itself would refuse adds no column.
      }
    }
  }

 private:
  // A new point drops any pending label. A hidden point (Visible defaults to true) names the
  // section with its capitalized Titulo; a visible point keeps the previous section.
  void Punto(const TAtributosLinea& a) {
    etiqueta_.clear();
    oculto_ = !a.Booleano(u"Visible", true);
    if (oculto_) seccion_ = Capitalizar(a.Texto(u"Titulo"));
  }
  void Item(const TAtributosLinea& a) {
    const int tipo = a.Entero(u"Tipo");
    const QString tabla = a.Texto(u"Tabla");
    // Tipo 0 with no Tabla is a text item, not a field.
    if (tipo == 0 && tabla.isEmpty()) {
      const QString titulo = a.Texto(u"Titulo").trimmed();
      if (titulo.isEmpty()) return;
      // Bold text inside a visible point opens a new section. Any other text becomes the pending
      // label for the next field item.
      if (a.Booleano(u"Negrita", false) && !oculto_) {
        seccion_ = titulo;
        etiqueta_.clear();
      } else {
        etiqueta_ = titulo;
      }
      return;
    }
    // Items with no Tabla, or of type kNavegador, give no column and leave the pending label in
    // place.
    if (tabla.isEmpty() || tipo == kNavegador) return;
    const QStringList campos = a.Lista(u"Campos");
    // Multi-field item: one column per name, titled by Titulos at the same index, else by the name
    // itself. With Campos A,B and a single Titulo X, the labels are X and B.
    if (!campos.isEmpty()) {
      const QStringList titulos = a.Lista(u"Titulos");
      for (int i = 0; i < campos.size(); ++i) agregar_(tabla, campos[i], titulos.value(i, campos[i]), seccion_);
    } else if (QString campo = a.Texto(u"Campo"); !campo.isEmpty()) {
      // When both CampoLookup and TablaLookup are set, the lookup field's name stands in for the
      // field.
      if (const QString texto = a.Texto(u"CampoLookup"); !texto.isEmpty() && !a.Texto(u"TablaLookup").isEmpty())
        campo = texto;
      // Label fallback: own Titulo, then the pending label, then the capitalized Descripcion, then
      // the field name.
      QString etiqueta = a.Texto(u"Titulo").trimmed();
      if (etiqueta.isEmpty()) etiqueta = etiqueta_;
      if (etiqueta.isEmpty()) etiqueta = Capitalizar(a.Texto(u"Descripcion").trimmed());
      if (etiqueta.isEmpty()) etiqueta = campo;
      agregar_(tabla, campo, etiqueta, seccion_);
    }
    // A pending label serves only the next field item, whether or not that item produced a column.
    etiqueta_.clear();
  }

  static constexpr int kNavegador = 18;
  TAgregar agregar_;
  QString seccion_, etiqueta_;
  // Whether the current point is hidden; bold text inside a hidden point does not open a section.
  bool oculto_ = false;
};

}  // namespace

// A sheet whose fields the form never shows is still returned, with no columns. The definition
// file is read fully before any sheet is built.
std::vector<THojaConsolidada> HojasConsolidacion(const QString& definicion, const QString& carpetaAplicacion) {
  QFile archivo(definicion);
  if (!archivo.open(QIODevice::ReadOnly))
    throw EControlador(QStringLiteral("No se pudo leer la definición del formulario \"%1\" (%2).")
                           .arg(definicion, archivo.errorString()));
  const QStringList lineas = LineasEDF::Leer(archivo.readAll());

  std::vector<THojaConsolidada> hojas;
  std::map<QString, std::shared_ptr<const TLookup>> lookups;
  // hojas[h] matches Definiciones()[h]; the callback below depends on this shared index.
  for (const TDefinicionHoja& d : Definiciones()) {
    THojaConsolidada hoja;
    hoja.nombre = QString::fromUtf8(d.nombre);
    hoja.fuente = QString::fromUtf8(d.fuente);
    hoja.desde = QString::fromUtf8(d.desde);
    hoja.clave = QString::fromUtf8(d.clave);
    hoja.padre = QString::fromUtf8(d.padre);
    hojas.push_back(std::move(hoja));
  }
  // The first appearance of a (source, field) pair wins, so later items for the same field add
  // nothing and the label comes from the first.
  std::set<std::pair<QString, QString>> vistos;
  TRecorridoDefinicion recorrido([&](const QString& fuente, const QString& campo, const QString& etiqueta,
                                     const QString& seccion) {
    for (size_t h = 0; h < hojas.size(); ++h) {
      if (hojas[h].fuente != fuente) continue;
      for (const TCampoHoja& c : Definiciones()[h].campos) {
        // Fields the form shows but no sheet lists are dropped.
        if (campo != QString::fromUtf8(c.campo) || !vistos.insert({fuente, campo}).second) continue;
        TColumnaConsolidada columna{etiqueta, seccion, fuente, campo, {}, {}};
        if (c.lookup) {
          const QString referencia = QString::fromUtf8(c.lookup);
          // Each lookup reference is read once per call and shared by every column that uses it.
          // An empty result is cached too, because the pointer is non-null.
          auto& lookup = lookups[referencia];
          if (!lookup) lookup = LeerLookup(carpetaAplicacion, referencia);
          // The table part of the reference, e.g. "TiposTitulo" for kLookupTitulo.
          columna.tablaLookup = referencia.section(u'.', 0, 0);
          columna.lookup = lookup;
        }
        hojas[h].columnas.push_back(std::move(columna));
        // expresiones stays parallel to columnas: SelectHoja selects them in this order after key
        // and parent, and LeerHoja maps column c to that position.
        hojas[h].expresiones.push_back(QString::fromUtf8(c.expresion));
      }
    }
  });
  recorrido.Recorrer(lineas);
  return hojas;
}
