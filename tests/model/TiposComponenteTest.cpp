// Every kind, created by number, starts with the defaults of its whole class
// chain and is told back by its markers.
#include <functional>

#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "PruebaModelo.h"
#include "TipoComponente.h"

namespace {

using TComprobar = std::function<void(const PComponente&)>;

// One row for each kind made by number. It holds the kind, the prefix PrefijoComponente must give,
// the default height, width, margin and right anchor, whether the kind is a composite, and a check
// of the kind's own properties.
struct TCaso {
  int tipo;
  const char* prefijo;
  int alto, ancho, margen;
  bool anclaDerecha;
  bool compuesto;
  TComprobar propios;
};

// Turns a text list into its lines, or into a single "<ninguna>" marker when the list is null. A
// missing list therefore fails every comparison, including one with an empty list.
QStringList L(const PListaTextos& lista) { return lista ? lista->Lineas() : QStringList{QStringLiteral("<ninguna>")}; }

// Expected lines of a list that exists but holds nothing.
const QStringList vacia;

// Title defaults, shared by the title leaf and by every titled composite.
void Titulo(const PComponente& c) {
  auto t = Como<ITituloPropiedades>(c);
  EXPECT_EQ(t->ObtenerTitulo(), QStringLiteral("Título"));
  EXPECT_EQ(t->ObtenerPunto(), 0);
}

void Opciones(const PComponente& c) {
  auto o = Como<IHojaListaOpcionesPropiedades>(c);
  EXPECT_EQ(L(o->ObtenerItems()), QStringList({"Sí", "No"}));
  EXPECT_EQ(L(o->ObtenerValores()), QStringList({"True", "False"}));
  EXPECT_EQ(o->ObtenerColumnas(), 2);
}

void Grilla(const PComponente& c) {
  auto g = Como<IHojaGrillaPropiedades>(c);
  EXPECT_EQ(L(g->ObtenerCampos()), QStringList({"idTabla", "DescripcionTabla"}));
  EXPECT_EQ(L(g->ObtenerTitulos()), QStringList({"Código", "Descripción"}));
  EXPECT_EQ(L(g->ObtenerMedidas()), QStringList({"80", "220"}));
  EXPECT_EQ(L(g->ObtenerTiposTotales()), QStringList({"", ""}));
  EXPECT_TRUE(g->ObtenerAutoAjustarColumnas());
  EXPECT_FALSE(g->ObtenerTotales());
}

// Only the selection box (kind 17) expects autofill on. Plain text boxes and tCuadro expect it
// off.
void Cuadro(const PComponente& c, bool autollenado) {
  auto q = Como<IHojaCuadroPropiedades>(c);
  EXPECT_EQ(q->ObtenerAutollenado(), autollenado);
  EXPECT_FALSE(q->ObtenerCalculado());
}

// The members of a self-building composite, by kind number.
void Miembros(const PComponente& c, std::vector<int> tipos) {
  // Checks that the composite built its members in the given order, comparing each member's kind
  // number. For example, {0, 1} means a title followed by a text box.
  auto k = Como<IItemPuntoCompuesto>(c);
  // ASSERT stops the check early, so the loop never indexes tipos past its size.
  ASSERT_EQ(k->CantidadMiembros(), int(tipos.size()));
  for (int i = 0; i < k->CantidadMiembros(); ++i) EXPECT_EQ(TipoComponente(k->ObtenerMiembro(i)), tipos[size_t(i)]);
}

// Kind 11 is missing from this table and is tested on its own below.
const std::vector<TCaso> casos = {
    {0, "Titulo", 21, 200, 10, false, false,
     [](const PComponente& c) {
       Titulo(c);
       EXPECT_FALSE(Como<IHojaTitulo>(c)->ObtenerEnGrilla());
     }},
    {1, "Cuadro", 21, 200, 10, false, false, [](const PComponente& c) { Cuadro(c, false); }},
    {2, "Lista", 21, 200, 10, false, false,
     [](const PComponente& c) { EXPECT_EQ(L(Como<IHojaListaDesplegablePropiedades>(c)->ObtenerItems()), vacia); }},
    {3, "Casilla", 20, 20, 10, false, false,
     [](const PComponente& c) { EXPECT_FALSE(Como<IHojaCasillaVerificacionPropiedades>(c)->ObtenerMarcado()); }},
    {4, "Opciones", 26, 90, 10, false, false, Opciones},
    {5, "Grilla", 100, 300, 10, false, false, Grilla},
    {6, "tCuadro", 21, 400, 10, false, true,
     [](const PComponente& c) {
       // tCuadro answers both title and text-box properties through its members.
       Miembros(c, {0, 1});
       Titulo(c);
       Cuadro(c, false);
       // Its text-box member has alignment 0, unlike the alignment of 1 that every kind starts
       // with.
       EXPECT_EQ(G(Como<IItemPuntoCompuesto>(c)->ObtenerMiembro(1))->ObtenerAlineacion(), 0);
     }},
    {7, "tLista", 21, 400, 10, false, true,
     [](const PComponente& c) {
       Miembros(c, {0, 2});
       Titulo(c);
       EXPECT_EQ(L(Como<IHojaListaDesplegablePropiedades>(c)->ObtenerItems()), vacia);
     }},
    {8, "tCasilla", 21, 400, 10, false, true,
     [](const PComponente& c) {
       Miembros(c, {0, 3});
       Titulo(c);
     }},
    {9, "tOpciones", 21, 400, 10, false, true,
     [](const PComponente& c) {
       Miembros(c, {0, 4});
       Titulo(c);
       Opciones(c);
     }},
    {10, "GrillaABM", 100, 385, 10, false, true,
     [](const PComponente& c) {
       // A grid followed by three buttons (kind 13) for adding, modifying and deleting.
       Miembros(c, {5, 13, 13, 13});
       Grilla(c);
       auto a = Como<IGrillaABMPropiedades>(c);
       EXPECT_TRUE(a->ObtenerBotonAgregar());
       EXPECT_TRUE(a->ObtenerBotonModificar());
       EXPECT_TRUE(a->ObtenerBotonEliminar());
       EXPECT_FALSE(a->ObtenerEdicion());
       EXPECT_FALSE(a->ObtenerTransaccion());
       EXPECT_EQ(a->ObtenerCampoABM(), QString());
       EXPECT_EQ(a->ObtenerPunto(), 0);
       EXPECT_EQ(L(a->ObtenerTablaABM()), QStringList({""}));
     }},
    {12, "GrillaComp", 90, 330, 10, false, true,
     [](const PComponente& c) {
       auto m = Como<IGrillaComponentesPropiedades>(c);
       EXPECT_EQ(L(m->ObtenerColumnas()), QStringList({"Columna1", "Columna2", "Total"}));
       EXPECT_EQ(L(m->ObtenerFilas()), QStringList({"", "Fila1", "Fila2", "Total"}));
       EXPECT_EQ(m->ObtenerColumnaAncho(), 80);
       EXPECT_EQ(m->ObtenerFilaAlto(), 20);
       EXPECT_EQ(m->ObtenerEncabezadoAncho(), 80);
       EXPECT_EQ(m->ObtenerEncabezadoAlto(), 20);
       EXPECT_EQ(m->ObtenerTituloColumnas(), 1);
       EXPECT_EQ(m->ObtenerTituloFilas(), 1);
       EXPECT_EQ(L(m->ObtenerFilasTotal()), QStringList({"3"}));
       EXPECT_EQ(L(m->ObtenerColumnasTotal()), QStringList({"3"}));
       EXPECT_EQ(L(m->ObtenerFilasCalculadas()), vacia);
       EXPECT_EQ(L(m->ObtenerColumnasCalculadas()), vacia);
       // After CrearMiembros the component grid holds 16 members.
       EXPECT_EQ(Como<IItemPuntoCompuesto>(c)->CantidadMiembros(), 16);
     }},
    {13, "Boton", 24, 80, 10, false, false,
     [](const PComponente& c) {
       auto b = Como<IBotonPropiedades>(c);
       EXPECT_EQ(b->ObtenerTitulo(), QString());
       EXPECT_EQ(b->ObtenerBotonTipo(), 0);
       EXPECT_EQ(b->ObtenerPunto(), 0);
       EXPECT_TRUE(b->ObtenerMostrarImagen());
       EXPECT_EQ(L(b->ObtenerTablaABM()), QStringList({""}));
       // As with a plain button, the ABM table list starts as the auxiliary list itself.
       EXPECT_EQ(b->ObtenerTablaABM(), b->ObtenerTablaABMAuxiliar());
     }},
    {14, "Separador", 2, 200, 10, true, false,
     [](const PComponente& c) { EXPECT_TRUE(Soporta<ISeparadorPropiedades>(c)); }},
    {15, "Contenedor", 21, 200, 10, true, false,
     [](const PComponente& c) { EXPECT_EQ(Como<IHojaContenedoraPropiedades>(c)->ObtenerFrame(), QString()); }},
    {16, "ListaClave", 21, 200, 10, false, false,
     [](const PComponente& c) {
       auto k = Como<IHojaListaDesplegableLookupPropiedades>(c);
       EXPECT_EQ(k->ObtenerTablaLookup(), QString());
       EXPECT_EQ(k->ObtenerCampoLookup(), QString());
       EXPECT_EQ(k->ObtenerCampoClave(), QString());
       EXPECT_TRUE(k->ObtenerPostAlDesactivar());
       EXPECT_EQ(L(k->ObtenerItems()), vacia);
       EXPECT_TRUE(Soporta<IHojaListaDesplegable>(c)) << "a lookup list is also a drop-down list";
     }},
    {17, "CuadroSeleccion", 21, 200, 10, false, false,
     [](const PComponente& c) {
       Cuadro(c, true);
       auto s = Como<IHojaCuadroSeleccionPropiedades>(c);
       EXPECT_TRUE(s->ObtenerMostrarPunto());
       EXPECT_EQ(s->ObtenerPunto(), 0);
       EXPECT_EQ(s->ObtenerCampoSeleccion() + s->ObtenerTablaSeleccion() + s->ObtenerCampoOtro() +
                     s->ObtenerCampoAsignar() + s->ObtenerCampoClave(),
                 QString());
       EXPECT_TRUE(Soporta<IHojaCuadro>(c)) << "a selection box is also a text box";
     }},
    {18, "NavegadorABM", 30, 200, 0, true, false,
     [](const PComponente& c) {
       auto n = Como<INavegadorABMPropiedades>(c);
       EXPECT_TRUE(n->ObtenerMostrarABM());
       EXPECT_EQ(L(n->ObtenerCamposABM()), vacia);
       EXPECT_EQ(L(n->ObtenerDescripcionABM()), vacia);
     }},
};

}  // namespace

using TiposComponenteTest = TModeloPrueba;

TEST_F(TiposComponenteTest, CadaTipoNaceConSusValoresYSeReconocePorSusMarcadores) {
  // There are 18 rows, one for each number from 0 to 18 except 11.
  ASSERT_EQ(casos.size(), 18u);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.prefijo);
    auto c = CrearComponente(caso.tipo);
    ASSERT_TRUE(c);
    auto compuesto = Soporta<IComponenteCompuesto>(c);
    TRaizCompuesta vaciar(compuesto);
    // Each kind is exactly one of composite or leaf, matching the row's flag.
    EXPECT_EQ(compuesto != nullptr, caso.compuesto);
    EXPECT_EQ(Soporta<IItemPuntoHoja>(c) != nullptr, !caso.compuesto);
    EXPECT_EQ(TipoComponente(c), caso.tipo);
    // The prefix is looked up by kind number, not from the object.
    EXPECT_EQ(PrefijoComponente(caso.tipo), QString::fromLatin1(caso.prefijo));

    EXPECT_EQ(c->ObtenerLinea(), 0);
    EXPECT_FALSE(c->ObtenerPadre());
    auto g = G(c);
    EXPECT_EQ(g->ObtenerAlto(), caso.alto);
    EXPECT_EQ(g->ObtenerAncho(), caso.ancho);
    EXPECT_EQ(g->ObtenerMargen(), caso.margen);
    // Every kind starts with alignment 1, visible and without a name, whatever its size.
    EXPECT_EQ(g->ObtenerAlineacion(), 1);
    EXPECT_EQ(g->ObtenerAnclaDerecha(), caso.anclaDerecha);
    EXPECT_TRUE(g->ObtenerVisible());
    EXPECT_EQ(g->ObtenerNombre(), QString());

    // A composite answers the leaf record from its first member.
    if (compuesto) compuesto->CrearMiembros();
    auto h = H(c);
    EXPECT_FALSE(h->ObtenerIgnorarPlantilla());
    EXPECT_EQ(L(h->ObtenerAcciones()), vacia);
    EXPECT_TRUE(h->ObtenerArticulo());
    EXPECT_EQ(h->ObtenerDescripcion(), QString());
    EXPECT_EQ(h->ObtenerReferencia(), 0);
    EXPECT_EQ(h->ObtenerRequerido(), 0);
    EXPECT_EQ(h->ObtenerFuente(), QStringLiteral("Tahoma"));
    EXPECT_FALSE(h->ObtenerPlural());
    EXPECT_EQ(h->ObtenerFuenteSize(), 8);
    EXPECT_FALSE(h->ObtenerNegrita() || h->ObtenerItalica() || h->ObtenerSubrayado() || h->ObtenerSoloLectura());
    EXPECT_EQ(h->ObtenerEventoID(), 0);
    EXPECT_EQ(h->ObtenerTabla(), QString());
    EXPECT_EQ(h->ObtenerCampo(), QString());
    EXPECT_EQ(h->ObtenerLongitud(), 0);
    EXPECT_TRUE(h->ObtenerBordePlano());
    // The kind's own checks run last, once any members exist.
    caso.propios(c);
  }
}

TEST_F(TiposComponenteTest, ElGrupoSimpleYLosNumerosFueraDeRango) {
  // Kind 11 is a point composite that is neither a self-building composite nor a holder of leaf
  // properties.
  auto grupo = CrearComponente(11);
  ASSERT_TRUE(grupo);
  EXPECT_TRUE(Soporta<IItemPuntoCompuesto>(grupo));
  EXPECT_FALSE(Soporta<IComponenteCompuesto>(grupo));
  EXPECT_FALSE(Soporta<IItemPuntoHojaPropiedades>(grupo));
  EXPECT_EQ(TipoComponente(grupo), 11);
  EXPECT_EQ(PrefijoComponente(11), QStringLiteral("Compuesto"));
  EXPECT_EQ(G(grupo)->ObtenerAncho(), 200);
  // TipoComponente also gives 11 for a null component.
  EXPECT_EQ(TipoComponente(nullptr), 11);
  // Numbers outside 0 to 18 create nothing and have an empty prefix.
  for (int tipo : {-1, 19, 255}) {
    EXPECT_FALSE(CrearComponente(tipo)) << tipo;
    EXPECT_EQ(PrefijoComponente(tipo), QString()) << tipo;
  }
}

TEST_F(TiposComponenteTest, ElContadorDeLineasDaNumerosNuevosLejosDeLasLineasDelArchivo) {
  // Siguiente hands out consecutive numbers above one million, so numbers made for new lines stay
  // apart from a file's real line numbers.
  const int a = ContadorLineas::Siguiente();
  const int b = ContadorLineas::Siguiente();
  EXPECT_EQ(b, a + 1);
  EXPECT_GT(a, 1000000);
}

TEST_F(TiposComponenteTest, ComoFallaConErrorDeInterfazYSoportaDaNada) {
  auto cuadro = CrearComponente(1);
  // Soporta returns nothing when the component lacks the interface. Como throws
  // EConversionInterfaz instead, and throws the same for a null component.
  EXPECT_FALSE(Soporta<IBotonPropiedades>(cuadro));
  EXPECT_THROW(Como<IBotonPropiedades>(cuadro), EConversionInterfaz);
  EXPECT_THROW(Como<IBotonPropiedades>(PComponente()), EConversionInterfaz);
}
