// Composites: membership and the Padre cycle, notification, delegation of the
// leaf and kind records, and the self-building kinds.
#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "PruebaModelo.h"
#include "TCompuestos.h"
#include "TGrillaComponentes.h"
#include "THojas.h"
#include "TipoComponente.h"

using TCompuestosTest = TModeloPrueba;

namespace {

std::shared_ptr<TItemPuntoCompuesto> Grupo() { return std::make_shared<TItemPuntoCompuesto>(); }

template <class T>
std::shared_ptr<T> Creado() {
  auto k = std::make_shared<T>();
  k->CrearMiembros();
  return k;
}

}  // namespace

TEST_F(TCompuestosTest, AgregarUnMiembroDeOtroCompuestoLoMueve) {
  auto a = Grupo(), b = Grupo();
  // Each guard empties its group when the test ends, so the Padre cycles are broken.
  TRaizCompuesta va(a), vb(b);
  PComponente c = std::make_shared<THojaCuadro>();
  a->Agregar(c);
  EXPECT_EQ(c->ObtenerPadre(), Como<IItemPuntoCompuesto>(a));
  // Adding a member to b takes it out of a and resets its Padre, so a member never sits in two
  // composites.
  b->Agregar(c);
  EXPECT_EQ(a->CantidadMiembros(), 0);
  ASSERT_EQ(b->CantidadMiembros(), 1);
  EXPECT_EQ(b->ObtenerMiembro(0), c);
  EXPECT_EQ(c->ObtenerPadre(), Como<IItemPuntoCompuesto>(b));
  b->Quitar(c);
  EXPECT_FALSE(c->ObtenerPadre());
}

TEST_F(TCompuestosTest, TresAltasDentroDeUnCorcheteAvisanUnaSolaVezAlCerrarlo) {
  auto grupo = Grupo();
  TRaizCompuesta vaciar(grupo);
  auto observador = std::make_shared<TObservadorPrueba>();
  grupo->Adjuntar(observador);
  grupo->IniciarCambios();
  for (int i = 0; i < 3; ++i) grupo->Agregar(std::make_shared<THojaCuadro>());
  EXPECT_EQ(observador->Llamadas(), 0);
  grupo->TerminarCambios();
  ASSERT_EQ(observador->Llamadas(), 1);
  EXPECT_EQ(observador->duenos[0], static_cast<IInterfaz*>(grupo.get()));

  // Without a bracket every change notifies; adding a member again changes
  // nothing but still notifies once.
  grupo->Agregar(grupo->ObtenerMiembro(0));
  EXPECT_EQ(grupo->CantidadMiembros(), 3);
  EXPECT_EQ(observador->Llamadas(), 2);
}

TEST_F(TCompuestosTest, LosMiembrosCompartenLaListaDeObservadoresDelCompuesto) {
  auto grupo = Grupo();
  TRaizCompuesta vaciar(grupo);
  auto primero = std::make_shared<TObservadorPrueba>();
  grupo->Adjuntar(primero);
  auto cuadro = std::make_shared<THojaCuadro>();
  grupo->Agregar(cuadro);
  // An observer attached later to the shared list hears the member too.
  auto segundo = std::make_shared<TObservadorPrueba>();
  grupo->Adjuntar(segundo);
  cuadro->Notificar();
  // The first observer heard the add and then the leaf's Notificar, which passes the leaf as
  // owner. The second observer, attached later, heard only Notificar.
  ASSERT_EQ(primero->Llamadas(), 2);
  EXPECT_EQ(primero->duenos[1], static_cast<IInterfaz*>(cuadro.get()));
  EXPECT_EQ(segundo->Llamadas(), 1);
}

TEST_F(TCompuestosTest, InsertarFueraDeRangoNoCambiaNadaYDejaElContadorEquilibrado) {
  auto grupo = Grupo(), otro = Grupo();
  TRaizCompuesta va(grupo), vo(otro);
  PComponente c = std::make_shared<THojaCuadro>();
  otro->Agregar(c);
  // An empty group accepts only index 0, so index 1 throws. It throws before c is moved or the
  // change counter is left open.
  EXPECT_THROW(grupo->Insertar(1, c), EIndiceLista);
  EXPECT_EQ(CambioGlobal, 0);
  EXPECT_EQ(otro->CantidadMiembros(), 1);
  EXPECT_EQ(c->ObtenerPadre(), Como<IItemPuntoCompuesto>(otro));
  grupo->Insertar(0, std::make_shared<THojaTitulo>());
  // Inserting c moves it out of otro. The group then holds c and the title, so index 2 is out of
  // range.
  grupo->Insertar(0, c);
  EXPECT_EQ(grupo->ObtenerMiembro(0), c);
  EXPECT_THROW(grupo->ObtenerMiembro(2), EIndiceLista);
}

TEST_F(TCompuestosTest, RecorridoYBusquedaPorLinea) {
  auto grupo = Grupo();
  TRaizCompuesta vaciar(grupo);
  for (int linea : {4, 6, 6}) {
    auto c = std::make_shared<THojaCuadro>();
    c->FijarLinea(linea);
    grupo->Agregar(c);
  }
  EXPECT_EQ(grupo->BuscarPorLinea(6), grupo->ObtenerMiembro(1));
  EXPECT_FALSE(grupo->BuscarPorLinea(5));
  EXPECT_EQ(grupo->Primero(), grupo->ObtenerMiembro(0));
  EXPECT_EQ(grupo->Siguiente(), grupo->ObtenerMiembro(1));
  EXPECT_EQ(grupo->Siguiente(), grupo->ObtenerMiembro(2));
  // The Primero/Siguiente cursor throws once it moves past the last member instead of returning
  // null.
  EXPECT_THROW(grupo->Siguiente(), EIndiceLista);
}

TEST_F(TCompuestosTest, LimpiarRecursivoVaciaTambienLosCompuestosInternos) {
  auto grupo = Grupo();
  auto titulado = Creado<TTituloCuadroCompuesto>();
  grupo->Agregar(titulado);
  grupo->Agregar(std::make_shared<THojaCuadro>());
  // With true, Limpiar empties composites nested inside the group too, and their Padre links are
  // cleared.
  grupo->Limpiar(true);
  EXPECT_EQ(grupo->CantidadMiembros(), 0);
  EXPECT_EQ(titulado->CantidadMiembros(), 0);
  EXPECT_FALSE(titulado->ObtenerPadre());
}

TEST_F(TCompuestosTest, UnCompuestoConMiembrosSobreviveASuUltimaReferenciaHastaLimpiar) {
  auto grupo = Grupo();
  PComponente miembro = std::make_shared<THojaCuadro>();
  grupo->Agregar(miembro);
  std::weak_ptr<TItemPuntoCompuesto> debil = grupo;
  grupo.reset();
  // The member's Padre keeps the composite alive after its last outside reference is gone. Only
  // Limpiar breaks that cycle.
  ASSERT_FALSE(debil.expired()) << "the member holds it through Padre";
  debil.lock()->Limpiar(false);
  EXPECT_TRUE(debil.expired());
  EXPECT_FALSE(miembro->ObtenerPadre());
}

TEST_F(TCompuestosTest, PropagarLineaYAltoPasanALosMiembros) {
  auto k = Creado<TTituloCuadroCompuesto>();
  TRaizCompuesta vaciar(k);
  // FijarLinea passes the line to every member.
  k->FijarLinea(7);
  for (const auto& m : k->ObtenerMiembros()) EXPECT_EQ(m->ObtenerLinea(), 7);
  for (const auto& m : k->ObtenerMiembros()) m->FijarLinea(3);
  // With false, PropagarLinea leaves members that already have their own line, 3 here, untouched.
  // With true, it overwrites them with the composite's 7.
  k->PropagarLinea(false);
  for (const auto& m : k->ObtenerMiembros()) EXPECT_EQ(m->ObtenerLinea(), 3);
  k->PropagarLinea(true);
  for (const auto& m : k->ObtenerMiembros()) EXPECT_EQ(m->ObtenerLinea(), 7);

  k->FijarAlto(40);
  EXPECT_EQ(k->ObtenerAlto(), 40);
  for (const auto& m : k->ObtenerMiembros()) EXPECT_EQ(G(m)->ObtenerAlto(), 40);
  k->FijarAncho(500);
  // Width stays with the composite, so member 1 keeps its 200.
  EXPECT_EQ(G(k->ObtenerMiembro(1))->ObtenerAncho(), 200) << "only Alto passes to the members";
}

TEST_F(TCompuestosTest, ElRegistroDeHojaSeLeeDelPrimerMiembroYSeEscribeEnTodos) {
  auto vacio = std::make_shared<TTituloListaCompuesto>();
  EXPECT_EQ(vacio->ObtenerFuente(), QString());
  EXPECT_FALSE(vacio->ObtenerAcciones());
  EXPECT_FALSE(vacio->ObtenerItems());
  EXPECT_EQ(vacio->ObtenerTitulo(), QString());
  // A composite with no members returns empty defaults, and its setters do nothing.
  vacio->FijarTitulo(QStringLiteral("nada"));  // no member: nothing happens

  auto k = Creado<TTituloListaCompuesto>();
  TRaizCompuesta vaciar(k);
  k->FijarTabla(QStringLiteral("Libros"));
  k->FijarCampo(QStringLiteral("Editorial"));
  k->FijarRequerido(1);
  for (const auto& m : k->ObtenerMiembros()) {
    EXPECT_EQ(H(m)->ObtenerTabla(), QStringLiteral("Libros"));
    // Setting the table also sets each member's description to the same text.
    EXPECT_EQ(H(m)->ObtenerDescripcion(), QStringLiteral("Libros"));
    EXPECT_EQ(H(m)->ObtenerCampo(), QStringLiteral("Editorial"));
  }
  H(k->ObtenerMiembro(0))->FijarFuente(QStringLiteral("Verdana"));
  // Leaf records are read from the first member. So a font set on member 0 alone is what the
  // composite reports.
  EXPECT_EQ(k->ObtenerFuente(), QStringLiteral("Verdana"));
  EXPECT_EQ(k->ObtenerRequerido(), 1);

  // Kind records go to their own member.
  k->FijarTitulo(QStringLiteral("Editorial:"));
  EXPECT_EQ(Como<ITituloPropiedades>(k->ObtenerMiembro(0))->ObtenerTitulo(), QStringLiteral("Editorial:"));
  k->FijarItems({QStringLiteral("A"), QStringLiteral("B")});
  EXPECT_EQ(Como<IHojaListaDesplegablePropiedades>(k->ObtenerMiembro(1))->ObtenerItems()->Lineas(),
            QStringList({"A", "B"}));
  // The composite returns the same item list object that its list member holds, not a copy.
  EXPECT_EQ(k->ObtenerItems(), Como<IHojaListaDesplegablePropiedades>(k->ObtenerMiembro(1))->ObtenerItems());
}

TEST_F(TCompuestosTest, LaGrillaABMCreaSusBotonesYAjustaLaGrillaAlAncho) {
  auto k = Creado<TGrillaABMCompuesto>();
  TRaizCompuesta vaciar(k);
  ASSERT_EQ(k->CantidadMiembros(), 4);
  const QString titulos[] = {"&Agregar", "&Modificar", "&Eliminar"};
  for (int i = 1; i <= 3; ++i) {
    auto b = Como<IBotonPropiedades>(k->ObtenerMiembro(i));
    EXPECT_EQ(b->ObtenerTitulo(), titulos[i - 1]);
    // The three buttons are Agregar, Modificar and Eliminar, with button types 1, 2 and 3 in
    // member order.
    EXPECT_EQ(b->ObtenerBotonTipo(), i);
    EXPECT_EQ(b->ObtenerAlto(), 24);
    EXPECT_EQ(b->ObtenerAncho(), 80);
    EXPECT_EQ(b->ObtenerMargen(), 5);
    EXPECT_EQ(b->ObtenerAlineacion(), 2);
  }
  auto grilla = G(k->ObtenerMiembro(0));
  k->FijarAncho(385);
  EXPECT_EQ(k->ObtenerAncho(), 385);
  // The grid gets what is left after one button width and its margin: 385 − 80 − 5 = 300.
  EXPECT_EQ(grilla->ObtenerAncho(), 300);
  k->FijarAlto(150);
  EXPECT_EQ(grilla->ObtenerAlto(), 150);
  // Height goes to the grid only, and the buttons keep their 24.
  EXPECT_EQ(G(k->ObtenerMiembro(1))->ObtenerAlto(), 24);

  k->FijarPunto(9);
  EXPECT_EQ(k->ObtenerPunto(), 9);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Como<IBotonPropiedades>(k->ObtenerMiembro(i))->ObtenerPunto(), 9);

  // Without members the size setters do nothing.
  auto vacio = std::make_shared<TGrillaABMCompuesto>();
  vacio->FijarAncho(500);
  vacio->FijarAlto(10);
  // A composite with no members keeps its defaults of 385 by 100 because it has no grid to resize.
  EXPECT_EQ(vacio->ObtenerAncho(), 385);
  EXPECT_EQ(vacio->ObtenerAlto(), 100);
  EXPECT_FALSE(vacio->ObtenerTablaABM());
  EXPECT_EQ(vacio->ObtenerPunto(), 0);
}

TEST_F(TCompuestosTest, LasListasDeModificarYEliminarSiguenALaDeAgregar) {
  auto k = Creado<TGrillaABMCompuesto>();
  TRaizCompuesta vaciar(k);
  // FijarTabla seeds the Agregar button's table list with the table name.
  k->FijarTabla(QStringLiteral("ndsLibros"));  // every button takes it as its table list
  auto lista = k->ObtenerTablaABM();
  ASSERT_EQ(lista->Lineas(), QStringList({"ndsLibros"}));
  lista->Agregar(QStringLiteral("ndsAutores"));
  // The Modificar and Eliminar buttons share Agregar's list object, so entries added through it
  // show up in both.
  for (int i = 2; i <= 3; ++i)
    EXPECT_EQ(Como<IBotonPropiedades>(k->ObtenerMiembro(i))->ObtenerTablaABM()->Lineas(),
              QStringList({"ndsLibros", "ndsAutores"}));
  // Asignar replaces the shared list's contents in place, so the buttons still see the change.
  lista->Asignar({QStringLiteral("ndsCapitulos")});
  EXPECT_EQ(Como<IBotonPropiedades>(k->ObtenerMiembro(3))->ObtenerTablaABM()->Lineas(),
            QStringList({"ndsCapitulos"}));
}

TEST_F(TCompuestosTest, LaGrillaDeComponentesConstruyeSusDieciseisCeldas) {
  auto k = std::make_shared<TGrillaComponentes>();
  TRaizCompuesta vaciar(k);
  // Before the cells are built, the field list holds nine empty entries, one per data cell of a 3
  // × 3 body.
  EXPECT_EQ(k->ObtenerCampos()->Lineas(), QStringList(9, QString()));
  k->ObtenerCampos()->FijarLinea(0, QStringLiteral("Monto11"));
  k->ObtenerCampos()->FijarLinea(8, QStringLiteral("Monto33"));
  k->ObtenerFilasCalculadas()->Agregar(QStringLiteral("2"));
  k->FijarMargen(6);
  k->FijarTabla(QStringLiteral("ndsFinanciamiento"));
  k->CrearMiembros();

  // The cells form a 4 × 4 grid. Row 0 and column 0 hold titles, and the other nine cells hold
  // data.
  ASSERT_EQ(k->CantidadMiembros(), 16);
  EXPECT_EQ(k->ObtenerColumnas()->Lineas(), QStringList({"Columna1", "Columna2", "Total"}));
  EXPECT_EQ(k->ObtenerCampos()->Cantidad(), 13) << "padded before the cells are built";

  // Members are stored row by row, so cell (r, c) is member r·4 + c. For example, (3, 3) is member
  // 15.
  auto celda = [&](int r, int c) { return k->ObtenerMiembro(r * 4 + c); };
  auto esquina = celda(0, 0);
  EXPECT_EQ(Como<ITituloPropiedades>(esquina)->ObtenerTitulo(), QString());
  // Only the corner cell takes the grid's margin of 6; the other cells get 0.
  EXPECT_EQ(G(esquina)->ObtenerMargen(), 6);
  EXPECT_EQ(G(celda(0, 1))->ObtenerMargen(), 0);
  EXPECT_EQ(Como<ITituloPropiedades>(celda(0, 3))->ObtenerTitulo(), QStringLiteral("Total"));

  auto fila1 = celda(1, 0);
  EXPECT_EQ(TipoComponente(fila1), 0);
  EXPECT_EQ(Como<ITituloPropiedades>(fila1)->ObtenerTitulo(), QStringLiteral("Fila1"));
  EXPECT_TRUE(Como<IHojaTitulo>(fila1)->ObtenerEnGrilla());
  EXPECT_EQ(G(fila1)->ObtenerAlineacion(), 1);
  EXPECT_EQ(G(celda(1, 1))->ObtenerAlineacion(), 0);

  auto dato = celda(1, 1);
  EXPECT_EQ(TipoComponente(dato), 1);
  // Data cell (r, c) takes field (r−1)·3 + (c−1). So (1, 1) takes field 0, "Monto11", and (3, 3)
  // takes field 8, "Monto33".
  EXPECT_EQ(H(dato)->ObtenerCampo(), QStringLiteral("Monto11"));
  EXPECT_EQ(H(dato)->ObtenerTabla(), QStringLiteral("ndsFinanciamiento"));
  EXPECT_TRUE(H(dato)->ObtenerBordePlano());
  EXPECT_FALSE(Como<IHojaCuadroPropiedades>(dato)->ObtenerAutollenado());
  EXPECT_EQ(H(celda(3, 3))->ObtenerCampo(), QStringLiteral("Monto33"));
  // Cells in the last row or the last column, the totals, are autofilled, while inner cells such
  // as (1, 1) are not.
  EXPECT_TRUE(Como<IHojaCuadroPropiedades>(celda(3, 3))->ObtenerAutollenado());
  EXPECT_TRUE(Como<IHojaCuadroPropiedades>(celda(1, 3))->ObtenerAutollenado());
  EXPECT_TRUE(Como<IHojaCuadroPropiedades>(celda(3, 1))->ObtenerAutollenado());
  // The "2" in FilasCalculadas marks cell row 2 as calculated, and row 1 is not.
  EXPECT_TRUE(Como<IHojaCuadroPropiedades>(celda(2, 1))->ObtenerCalculado());
  EXPECT_FALSE(Como<IHojaCuadroPropiedades>(celda(1, 1))->ObtenerCalculado());
}

TEST_F(TCompuestosTest, ReconstruirLasCeldasLasReemplazaConservandoElEventoYLasMedidas) {
  auto k = std::make_shared<TGrillaComponentes>();
  TRaizCompuesta vaciar(k);
  k->CrearCeldas();
  auto vieja = k->ObtenerMiembro(5);
  k->FijarEventoID(42);
  k->FijarEncabezadoAncho(50);
  k->FijarFilaAlto(18);
  // Removing one row entry leaves 3 rows × 4 columns, so the rebuild makes 12 cells.
  k->ObtenerFilas()->Eliminar(3);
  k->FijarAlto(200);
  // Setting the grid's height does not resize its cells; member 0 keeps the default 20.
  EXPECT_EQ(G(k->ObtenerMiembro(0))->ObtenerAlto(), 20) << "the grid's Alto is not passed to the cells";
  k->CrearCeldas();
  ASSERT_EQ(k->CantidadMiembros(), 12);
  // The old cells are released, and their Padre is cleared.
  EXPECT_FALSE(vieja->ObtenerPadre());
  for (const auto& m : k->ObtenerMiembros()) EXPECT_EQ(H(m)->ObtenerEventoID(), 42);
  // Member 4 is cell (1, 0), a row title, and it takes the header width of 50. Member 5 is data
  // cell (1, 1), which takes width 80 and the row height of 18. Header-row cells such as member 1
  // keep 20.
  EXPECT_EQ(G(k->ObtenerMiembro(4))->ObtenerAncho(), 50);
  EXPECT_EQ(G(k->ObtenerMiembro(5))->ObtenerAncho(), 80);
  EXPECT_EQ(G(k->ObtenerMiembro(5))->ObtenerAlto(), 18);
  EXPECT_EQ(G(k->ObtenerMiembro(1))->ObtenerAlto(), 20);
}
