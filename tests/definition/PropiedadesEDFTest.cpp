// Reading and writing every attribute of every kind: each kind's line is
// built here in the written order, read, checked attribute by attribute
// through the model's own getters, and written back.
#include <climits>
#include <functional>
#include <map>
#include <random>

#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "PropiedadesEDF.h"
#include "PruebaEDF.h"
#include "TipoComponente.h"

namespace {

using TLeer = std::function<QString(const PComponente&)>;

// One attribute as a test row: its written name, a value that differs from its absent one, the
// getter's answer when the attribute is missing, and a reader that renders the getter's result as
// text so both compare as strings.
struct TAtributo {
  QString nombre;
  QString valor;        // a present value, unescaped, never the absent one
  QString ausente;      // what the model answers after a line without it
  // Reads through the model's getter and formats the result with N, B or L.
  TLeer leer;
};
using TGrupo = std::vector<TAtributo>;

// Integers compare as their decimal text, as they are written.
QString N(int n) { return QString::number(n); }
// Booleans compare as "1" or "0", the form they take in a line.
QString B(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
// List lines are joined with CR LF; a null list gives the empty string, the same as an empty list.
QString L(const PListaTextos& l) { return l ? l->Lineas().join(QStringLiteral("\r\n")) : QString(); }

// Only shortens Como<I>(c); each row uses the interface of the kinds whose groups include it.
template <class I>
std::shared_ptr<I> R(const PComponente& c) {
  return Como<I>(c);
}

using G_ = IItemPuntoPropiedades;
using H_ = IItemPuntoHojaPropiedades;

// Attributes common to every kind, in written order; the name holds quotes and angle brackets so
// escaping is exercised. Visible is absent as 1, so its present value is 0.
const TGrupo grupoG = {
    {"Nombre", "nombre \"x\" <y>", "", [](auto c) { return R<G_>(c)->ObtenerNombre(); }},
    {"Ancho", "123", "0", [](auto c) { return N(R<G_>(c)->ObtenerAncho()); }},
    {"Alto", "45", "0", [](auto c) { return N(R<G_>(c)->ObtenerAlto()); }},
    {"Margen", "-3", "0", [](auto c) { return N(R<G_>(c)->ObtenerMargen()); }},
    {"AnclaDerecha", "1", "0", [](auto c) { return B(R<G_>(c)->ObtenerAnclaDerecha()); }},
    {"Alineacion", "2", "0", [](auto c) { return N(R<G_>(c)->ObtenerAlineacion()); }},
    {"Visible", "0", "1", [](auto c) { return B(R<G_>(c)->ObtenerVisible()); }},
};

// Leaf attributes, in written order; every present value differs from its absent one, so reading
// the line is distinguishable from not reading it.
const TGrupo grupoH = {
    {"Fuente", "Arial", "", [](auto c) { return R<H_>(c)->ObtenerFuente(); }},
    {"FuenteSize", "11", "0", [](auto c) { return N(R<H_>(c)->ObtenerFuenteSize()); }},
    {"Negrita", "1", "0", [](auto c) { return B(R<H_>(c)->ObtenerNegrita()); }},
    {"Italica", "1", "0", [](auto c) { return B(R<H_>(c)->ObtenerItalica()); }},
    {"Subrayado", "1", "0", [](auto c) { return B(R<H_>(c)->ObtenerSubrayado()); }},
    {"BordePlano", "1", "0", [](auto c) { return B(R<H_>(c)->ObtenerBordePlano()); }},
    {"Tabla", "ndsTabla", "", [](auto c) { return R<H_>(c)->ObtenerTabla(); }},
    {"Campo", "Campo1", "", [](auto c) { return R<H_>(c)->ObtenerCampo(); }},
    {"Longitud", "50", "0", [](auto c) { return N(R<H_>(c)->ObtenerLongitud()); }},
    {"EventoID", "77", "0", [](auto c) { return N(R<H_>(c)->ObtenerEventoID()); }},
    {"SoloLectura", "1", "0", [](auto c) { return B(R<H_>(c)->ObtenerSoloLectura()); }},
    {"Requerido", "3", "0", [](auto c) { return N(R<H_>(c)->ObtenerRequerido()); }},
    {"Referencia", "9", "0", [](auto c) { return N(R<H_>(c)->ObtenerReferencia()); }},
    {"Descripcion", "la descripción", "", [](auto c) { return R<H_>(c)->ObtenerDescripcion(); }},
    {"Articulo", "1", "0", [](auto c) { return B(R<H_>(c)->ObtenerArticulo()); }},
    {"Plural", "1", "0", [](auto c) { return B(R<H_>(c)->ObtenerPlural()); }},
    {"Acciones", "a1\r\na2", "", [](auto c) { return L(R<H_>(c)->ObtenerAcciones()); }},
    {"IgnorarPlantilla", "1", "0", [](auto c) { return B(R<H_>(c)->ObtenerIgnorarPlantilla()); }},
};

using T_ = ITituloPropiedades;
// Titulo keeps $A unexpanded: the getter returns the text exactly as written.
const TGrupo grupoT = {
    {"Titulo", "Título $A", "", [](auto c) { return R<T_>(c)->ObtenerTitulo(); }},
    {"Punto", "4", "0", [](auto c) { return N(R<T_>(c)->ObtenerPunto()); }},
};

using C_ = IHojaCuadroPropiedades;
const TGrupo grupoC = {
    {"Autollenado", "1", "0", [](auto c) { return B(R<C_>(c)->ObtenerAutollenado()); }},
    {"Calculado", "1", "0", [](auto c) { return B(R<C_>(c)->ObtenerCalculado()); }},
};

// The list kind reads two item lines; the lookup kind (16) does not use this group.
const TGrupo grupoL = {
    {"Items", "uno\r\ndos", "", [](auto c) { return L(R<IHojaListaDesplegablePropiedades>(c)->ObtenerItems()); }},
};

using O_ = IHojaListaOpcionesPropiedades;
// Three option lines with three matching values, one of them accented.
const TGrupo grupoO = {
    {"Items", "Sí\r\nNo\r\nTal vez", "", [](auto c) { return L(R<O_>(c)->ObtenerItems()); }},
    {"Valores", "S\r\nN\r\nT", "", [](auto c) { return L(R<O_>(c)->ObtenerValores()); }},
    {"Columnas", "3", "0", [](auto c) { return N(R<O_>(c)->ObtenerColumnas()); }},
};

using R_ = IHojaGrillaPropiedades;
// Grid column attributes, shared by kinds 5 and 10.
const TGrupo columnasR = {
    {"Campos", "c1\r\nc2", "", [](auto c) { return L(R<R_>(c)->ObtenerCampos()); }},
    {"Titulos", "t1\r\nt2", "", [](auto c) { return L(R<R_>(c)->ObtenerTitulos()); }},
    {"Medidas", "10\r\n20", "", [](auto c) { return L(R<R_>(c)->ObtenerMedidas()); }},
    {"AutoAjustarColumnas", "1", "0", [](auto c) { return B(R<R_>(c)->ObtenerAutoAjustarColumnas()); }},
};
// "suma\r\n" is two lines, "suma" and an empty one; L rejoins them as written, so the trailing
// empty line must survive reading.
const TGrupo totalesR = {
    {"Totales", "1", "0", [](auto c) { return B(R<R_>(c)->ObtenerTotales()); }},
    {"TiposTotales", "suma\r\n", "", [](auto c) { return L(R<R_>(c)->ObtenerTiposTotales()); }},
};

using A_ = IGrillaABMPropiedades;
// The ABM grid's order: column attributes, its own attributes, the totals, then the remaining
// buttons and key field. The line is built and compared in this order.
TGrupo GrupoA() {
  TGrupo a = columnasR;
  a.push_back({"Punto", "6", "0", [](auto c) { return N(R<A_>(c)->ObtenerPunto()); }});
  a.push_back({"TablaABM", "ndsA\r\nndsB", "", [](auto c) { return L(R<A_>(c)->ObtenerTablaABM()); }});
  a.push_back({"BotonModificar", "0", "1", [](auto c) { return B(R<A_>(c)->ObtenerBotonModificar()); }});
  a.push_back({"Transaccion", "1", "0", [](auto c) { return B(R<A_>(c)->ObtenerTransaccion()); }});
  a.push_back({"Edicion", "1", "0", [](auto c) { return B(R<A_>(c)->ObtenerEdicion()); }});
  // The totals sit in the middle of the ABM grid's attributes, not at the end.
  a.insert(a.end(), totalesR.begin(), totalesR.end());
  a.push_back({"BotonAgregar", "0", "1", [](auto c) { return B(R<A_>(c)->ObtenerBotonAgregar()); }});
  a.push_back({"BotonEliminar", "0", "1", [](auto c) { return B(R<A_>(c)->ObtenerBotonEliminar()); }});
  a.push_back({"CampoABM", "idA", "", [](auto c) { return R<A_>(c)->ObtenerCampoABM(); }});
  return a;
}

using M_ = IGrillaComponentesPropiedades;
// Filas "\r\nF1" is an empty caption line followed by F1. The four total and calculated lists hold
// numbers but are read as lists, so their absent value is empty.
const TGrupo grupoM = {
    {"Columnas", "C1\r\nC2", "", [](auto c) { return L(R<M_>(c)->ObtenerColumnas()); }},
    {"Filas", "\r\nF1", "", [](auto c) { return L(R<M_>(c)->ObtenerFilas()); }},
    // The grid pads Campos so every cell has a line: two for no cells at all.
    {"Campos", "a\r\nb\r\nc\r\nd\r\ne", "\r\n", [](auto c) { return L(R<M_>(c)->ObtenerCampos()); }},
    {"ColumnaAncho", "70", "0", [](auto c) { return N(R<M_>(c)->ObtenerColumnaAncho()); }},
    {"FilaAlto", "18", "0", [](auto c) { return N(R<M_>(c)->ObtenerFilaAlto()); }},
    {"TituloColumnas", "1", "0", [](auto c) { return N(R<M_>(c)->ObtenerTituloColumnas()); }},
    {"TituloFilas", "1", "0", [](auto c) { return N(R<M_>(c)->ObtenerTituloFilas()); }},
    {"EncabezadoAncho", "60", "0", [](auto c) { return N(R<M_>(c)->ObtenerEncabezadoAncho()); }},
    {"EncabezadoAlto", "19", "0", [](auto c) { return N(R<M_>(c)->ObtenerEncabezadoAlto()); }},
    {"FilasTotal", "1", "", [](auto c) { return L(R<M_>(c)->ObtenerFilasTotal()); }},
    {"ColumnasTotal", "2", "", [](auto c) { return L(R<M_>(c)->ObtenerColumnasTotal()); }},
    {"FilasCalculadas", "1", "", [](auto c) { return L(R<M_>(c)->ObtenerFilasCalculadas()); }},
    {"ColumnasCalculadas", "2", "", [](auto c) { return L(R<M_>(c)->ObtenerColumnasCalculadas()); }},
};

using B_ = IBotonPropiedades;
// The & in the title exercises escaping; MostrarImagen is absent as 1, so its present value is 0.
const TGrupo grupoB = {
    {"Titulo", "&Aceptar", "", [](auto c) { return R<B_>(c)->ObtenerTitulo(); }},
    {"BotonTipo", "4", "0", [](auto c) { return N(R<B_>(c)->ObtenerBotonTipo()); }},
    {"Punto", "8", "0", [](auto c) { return N(R<B_>(c)->ObtenerPunto()); }},
    {"TablaABM", "ayuda", "", [](auto c) { return L(R<B_>(c)->ObtenerTablaABM()); }},
    {"MostrarImagen", "0", "1", [](auto c) { return B(R<B_>(c)->ObtenerMostrarImagen()); }},
};

const TGrupo grupoF = {
    {"Frame", "MarcoX", "", [](auto c) { return R<IHojaContenedoraPropiedades>(c)->ObtenerFrame(); }},
};

using K_ = IHojaListaDesplegableLookupPropiedades;
const TGrupo grupoK = {
    {"TablaLookup", "ndsL", "", [](auto c) { return R<K_>(c)->ObtenerTablaLookup(); }},
    {"CampoLookup", "Desc", "", [](auto c) { return R<K_>(c)->ObtenerCampoLookup(); }},
    {"CampoClave", "id", "", [](auto c) { return R<K_>(c)->ObtenerCampoClave(); }},
    {"PostAlDesactivar", "1", "0", [](auto c) { return B(R<K_>(c)->ObtenerPostAlDesactivar()); }},
};

using S_ = IHojaCuadroSeleccionPropiedades;
const TGrupo grupoS = {
    {"CampoSeleccion", "cs", "", [](auto c) { return R<S_>(c)->ObtenerCampoSeleccion(); }},
    {"TablaSeleccion", "ts", "", [](auto c) { return R<S_>(c)->ObtenerTablaSeleccion(); }},
    {"Punto", "3", "0", [](auto c) { return N(R<S_>(c)->ObtenerPunto()); }},
    {"MostrarPunto", "1", "0", [](auto c) { return B(R<S_>(c)->ObtenerMostrarPunto()); }},
    {"CampoOtro", "co", "", [](auto c) { return R<S_>(c)->ObtenerCampoOtro(); }},
    {"CampoAsignar", "ca", "", [](auto c) { return R<S_>(c)->ObtenerCampoAsignar(); }},
    {"CampoClave", "cc", "", [](auto c) { return R<S_>(c)->ObtenerCampoClave(); }},
};

using N_ = INavegadorABMPropiedades;
const TGrupo grupoN = {
    {"CamposABM", "f1\r\nf2", "", [](auto c) { return L(R<N_>(c)->ObtenerCamposABM()); }},
    {"DescripcionABM", "d1\r\nd2", "", [](auto c) { return L(R<N_>(c)->ObtenerDescripcionABM()); }},
    {"MostrarABM", "1", "0", [](auto c) { return B(R<N_>(c)->ObtenerMostrarABM()); }},
};

// The kind groups of every kind, in written order.
TGrupo Avanzadas(int tipo) {
  // Concatenates groups in argument order, which is the order in which they are written.
  auto unir = [](std::initializer_list<TGrupo> grupos) {
    TGrupo todo;
    for (const auto& g : grupos) todo.insert(todo.end(), g.begin(), g.end());
    return todo;
  };
  // Maps a kind number to its own attributes, which are written after the common and leaf groups.
  switch (tipo) {
    case 0: return grupoT;
    case 1: return grupoC;
    case 2: return grupoL;
    case 4: return grupoO;
    // Kind 5 is a grid with columns and totals but without the ABM attributes.
    case 5: return unir({columnasR, totalesR});
    case 6: return unir({grupoT, grupoC});
    case 7: return unir({grupoT, grupoL});
    case 8: return grupoT;
    case 9: return unir({grupoT, grupoO});
    case 10: return GrupoA();
    case 12: return grupoM;
    case 13: return grupoB;
    case 15: return grupoF;
    case 16: return grupoK;
    case 17: return unir({grupoC, grupoS});
    case 18: return grupoN;
    // Kinds with no entry, such as 3 and 14, have only the common and leaf attributes.
    default: return {};
  }
}

// The kinds under test; 11 is not in the list, so it is never built here.
const int tipos[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18};

// A component grid rebuilds its cells after its own attributes are read; its
// leaf values are then its first cell's: the new cell's, except the table and
// the event number, which the grid hands down.
const std::map<QString, QString> hojaGrillaComponentes = {
    {"Fuente", "Tahoma"}, {"FuenteSize", "8"}, {"Negrita", "0"}, {"Italica", "0"}, {"Subrayado", "0"},
    {"BordePlano", "1"}, {"Tabla", "ndsTabla"}, {"Campo", ""}, {"Longitud", "0"}, {"EventoID", "77"},
    {"SoloLectura", "0"}, {"Requerido", "0"}, {"Referencia", "0"}, {"Descripcion", "ndsTabla"},
    {"Articulo", "1"}, {"Plural", "0"}, {"Acciones", ""}, {"IgnorarPlantilla", "0"},
};

// Values of every type drawn from a seeded generator (std::mt19937's output
// is fixed by the standard, so every run draws the same). Texts mix the
// characters the writer must escape with accents, tabs and line breaks; list
// lines have no line breaks of their own.
class TFuenteAleatoria : public PropiedadesEDF::IFuenteValores {
 public:
  // A fixed seed makes every draw, and so every test line, the same on each run.
  explicit TFuenteAleatoria(unsigned semilla) : azar_(semilla) {}

  QString Texto(QStringView) override { return Cadena(true); }
  // One draw in six gives INT_MIN, one gives INT_MAX, one a wide range, and three give 0 to 4, so
  // extremes and small values both occur.
  int Entero(QStringView) override {
    switch (Entre(0, 5)) {
      case 0: return INT_MIN;
      case 1: return INT_MAX;
      case 2: return Entre(-100000, 100000);
      default: return Entre(0, 4);  // small counts, captions and kinds matter most
    }
  }
  std::uint8_t Byte(QStringView) override { return std::uint8_t(Entre(0, 255)); }
  bool Booleano(QStringView) override { return Entre(0, 1) == 1; }
  // Zero to four lines, built without line breaks so the CR LF join is the only separator.
  QStringList Lista(QStringView) override {
    QStringList lineas;
    for (int i = Entre(0, 4); i > 0; --i) lineas << Cadena(false);
    // Lines are joined with CR LF, so a list of one empty line is written as
    // an empty list: no value the format can hold.
    if (lineas == QStringList{QString()}) lineas.clear();
    return lineas;
  }

 private:
  // Inclusive on both ends: Entre(0, 5) takes the generator's output modulo 6.
  int Entre(int desde, int hasta) { return desde + int(azar_() % std::uint32_t(hasta - desde + 1)); }
  // Zero to twelve steps; when line breaks are allowed, each step has a one-in-ten chance of
  // adding CR LF instead of a character.
  QString Cadena(bool saltos) {
    // Mixes characters the writer must escape (quote, angle brackets, ampersand, tab) with accents
    // and punctuation.
    static const QString letras = QStringLiteral("aZ09 ñÁéü\"<>&';=/$%#\t.,-_çÿ¿¡");
    QString texto;
    for (int i = Entre(0, 12); i > 0; --i) {
      if (saltos && Entre(0, 9) == 0)
        texto += QStringLiteral("\r\n");
      else
        texto += letras.at(Entre(0, int(letras.size()) - 1));
    }
    return texto;
  }

  std::mt19937 azar_;
};

class PropiedadesEDFTest : public TPruebaEDF {
 protected:
  PComponente Leer(const QString& linea) {
    auto archivo = Analizada({"<Punto Nombre=\"1\" Visible=\"1\">", linea, "</Item>", "</Punto>"});
    const auto componentes = Cargar(*archivo, 0);
    EXPECT_EQ(componentes.size(), 1u);
    return componentes.empty() ? nullptr : componentes[0];
  }
};

// Builds one line holding every attribute of a kind, reads it, checks each getter and checks that
// writing reproduces the expected line.
TEST_F(PropiedadesEDFTest, EveryAttributeOfEveryKindIsReadAndWrittenBackInOrder) {
  for (const int tipo : tipos) {
    SCOPED_TRACE(tipo);
    TEscritorAtributos linea(QStringLiteral("<Item"));
    // linea is what gets read and esperada is what the writer should give; they differ only in the
    // leaf values of kind 12.
    TEscritorAtributos esperada(QStringLiteral("<Item"));
    std::vector<std::pair<TAtributo, QString>> esperados;
    auto agregar = [&](const TGrupo& grupo, bool hoja) {
      for (const auto& a : grupo) {
        linea.Texto(a.nombre, a.valor);
        QString valor = a.valor;
        // For kind 12 the expected leaf values are the grid's first cell's, taken from
        // hojaGrillaComponentes.
        if (hoja && tipo == 12) valor = hojaGrillaComponentes.at(a.nombre);
        esperada.Texto(a.nombre, valor);
        esperados.emplace_back(a, valor);
        // Tipo is written right after Nombre, so it is placed there in both lines.
        if (a.nombre == u"Nombre") {
          linea.Entero(u"Tipo", tipo);
          esperada.Entero(u"Tipo", tipo);
        }
      }
    };
    agregar(grupoG, false);
    agregar(grupoH, true);
    agregar(Avanzadas(tipo), false);

    const PComponente c = Leer(linea.Terminar());
    ASSERT_TRUE(c);
    EXPECT_EQ(TipoComponente(c), tipo);
    EXPECT_EQ(c->ObtenerLinea(), 3);
    for (const auto& [a, valor] : esperados) EXPECT_EQ(a.leer(c), valor) << a.nombre.toStdString();
    // The written line must match the expected one exactly, attribute order included.
    EXPECT_EQ(PropiedadesEDF::LineaItem(c), esperada.Terminar());
  }
}

TEST_F(PropiedadesEDFTest, EveryAttributeOfEveryKindHasItsAbsentValue) {
  for (const int tipo : tipos) {
    SCOPED_TRACE(tipo);
    // A line holding only Tipo: every getter must then give its absent value.
    const PComponente c = Leer(QStringLiteral("<Item Tipo=\"%1\">").arg(tipo));
    ASSERT_TRUE(c);
    EXPECT_EQ(TipoComponente(c), tipo);
    for (const auto* grupo : {&grupoG, &grupoH})
      for (const auto& a : *grupo) EXPECT_EQ(a.leer(c), a.ausente) << a.nombre.toStdString();
    for (const auto& a : Avanzadas(tipo)) EXPECT_EQ(a.leer(c), a.ausente) << a.nombre.toStdString();
  }
}

// With no Tipo the component loads as kind 0, and its title is still read.
TEST_F(PropiedadesEDFTest, AComponentLineWithoutTipoIsATitle) {
  const PComponente c = Leer(QStringLiteral("<Item Nombre=\"t\" Titulo=\"Hola\">"));
  ASSERT_TRUE(c);
  EXPECT_EQ(TipoComponente(c), 0);
  EXPECT_EQ(Como<ITituloPropiedades>(c)->ObtenerTitulo(), QStringLiteral("Hola"));
}

// Kind 16 ignores Items: the list stays empty and the writer emits no Items attribute.
TEST_F(PropiedadesEDFTest, ALookupListDoesNotReadItems) {
  const PComponente c = Leer(QStringLiteral("<Item Tipo=\"16\" Items=\"a&#13;&#10;b\">"));
  ASSERT_TRUE(c);
  EXPECT_TRUE(Como<IHojaListaDesplegablePropiedades>(c)->ObtenerItems()->Vacia());
  EXPECT_FALSE(PropiedadesEDF::LineaItem(c).contains(u" Items="));
}

// The ABM grid builds four members on its own line, each inheriting Tabla; the first member's
// width is 300, not the grid's 385.
TEST_F(PropiedadesEDFTest, CompositesBuildTheirMembersOnTheirLine) {
  const PComponente abm = Leer(QStringLiteral("<Item Tipo=\"10\" Ancho=\"385\" Tabla=\"ndsX\">"));
  ASSERT_TRUE(abm);
  const auto grupo = Como<IItemPuntoCompuesto>(abm);
  ASSERT_EQ(grupo->CantidadMiembros(), 4);
  for (const auto& m : grupo->ObtenerMiembros()) {
    EXPECT_EQ(m->ObtenerLinea(), 3);
    EXPECT_EQ(Como<IItemPuntoHojaPropiedades>(m)->ObtenerTabla(), QStringLiteral("ndsX"));
  }
  EXPECT_EQ(Como<IItemPuntoPropiedades>(grupo->ObtenerMiembro(0))->ObtenerAncho(), 300);

  // &#13;&#10; is CR LF, so Columnas holds A and B, and Filas holds an empty caption line and F.
  const PComponente celdas = Leer(QStringLiteral("<Item Tipo=\"12\" Columnas=\"A&#13;&#10;B\" Filas=\"&#13;&#10;F\" "
                                                 "TituloColumnas=\"1\" TituloFilas=\"1\">"));
  ASSERT_TRUE(celdas);
  const auto cuadricula = Como<IItemPuntoCompuesto>(celdas);
  EXPECT_EQ(cuadricula->CantidadMiembros(), 6);  // 2 rows x (2 columns + the caption column)
  for (const auto& m : cuadricula->ObtenerMiembros()) EXPECT_EQ(m->ObtenerLinea(), 3);
}

// Twenty-five rounds over all 18 kinds, drawn from one seeded source, so each round gets new
// values.
TEST_F(PropiedadesEDFTest, RandomModelsOfEveryKindAreWrittenReadAndWrittenAgainByteForByte) {
  TFuenteAleatoria fuente(20061213);
  for (int vuelta = 0; vuelta < 25; ++vuelta) {
    for (const int tipo : tipos) {
      const PComponente modelo = CrearComponente(tipo);
      PropiedadesEDF::Asignar(modelo, fuente);
      // A grid's cells are rebuilt after its attributes are assigned, as they are after reading.
      if (auto grilla = Soporta<IGrillaComponentes>(modelo)) grilla->CrearCeldas();
      const QString escrita = PropiedadesEDF::LineaItem(modelo);
      SCOPED_TRACE(escrita.toStdString());
      // Clearing the log first means the check below sees only messages from this read.
      interaccion_->Limpiar();
      const PComponente leido = Leer(escrita);
      EXPECT_TRUE(interaccion_->Mensajes().empty());
      if (leido) {
        // The second write is compared with the first, so read-then-write must be stable for any
        // drawn value.
        EXPECT_EQ(PropiedadesEDF::LineaItem(leido), escrita);
      }
      if (auto compuesto = Soporta<IItemPuntoCompuesto>(modelo)) compuesto->Limpiar(true);
    }
  }
}

// A new component is written with its creation values, which differ from absent ones: for example,
// Ancho 90, Visible 1, two items and Columnas 2 for kind 4.
TEST_F(PropiedadesEDFTest, NewComponentsAreWrittenWithTheirNewValues) {
  const auto opciones = CrearComponente(4);
  EXPECT_EQ(PropiedadesEDF::LineaItem(opciones),
            QStringLiteral("<Item Nombre=\"\" Tipo=\"4\" Ancho=\"90\" Alto=\"26\" Margen=\"10\" AnclaDerecha=\"0\" "
                           "Alineacion=\"1\" Visible=\"1\" Fuente=\"Tahoma\" FuenteSize=\"8\" Negrita=\"0\" "
                           "Italica=\"0\" Subrayado=\"0\" BordePlano=\"1\" Tabla=\"\" Campo=\"\" Longitud=\"0\" "
                           "EventoID=\"0\" SoloLectura=\"0\" Requerido=\"0\" Referencia=\"0\" Descripcion=\"\" "
                           "Articulo=\"1\" Plural=\"0\" Acciones=\"\" IgnorarPlantilla=\"0\" "
                           "Items=\"Sí&#13;&#10;No\" Valores=\"True&#13;&#10;False\" Columnas=\"2\">"));
}

}  // namespace
