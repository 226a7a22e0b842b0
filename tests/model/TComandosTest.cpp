// The model's selection and command set, the delete and add commands and the
// visitors they use.
#include <QRegularExpression>

#include "EedfError.h"
#include "IPropiedadesHojas.h"
#include "PruebaModelo.h"
#include "TComandos.h"
#include "TCompuestos.h"
#include "THojas.h"
#include "TSeleccion.h"
#include "TVisitantes.h"
#include "TipoComponente.h"

namespace {

// A plain group with n text boxes, emptied when the test ends.
class TComandosTest : public TModeloPrueba {
 protected:
  // Every test starts from a plain group with three text boxes.
  void SetUp() override {
    TModeloPrueba::SetUp();
    grupo = std::make_shared<TItemPuntoCompuesto>();
    for (int i = 0; i < 3; ++i) grupo->Agregar(std::make_shared<THojaCuadro>());
    // miembros holds a copy of the member list by value. It keeps the original three in order even
    // after commands remove or insert members.
    miembros = grupo->ObtenerMiembros();
  }
  void TearDown() override {
    // The selection is emptied first so that it holds no members. Limpiar(true) then empties the
    // tree recursively, which breaks every member-to-parent cycle.
    grupo->ObtenerSeleccion()->Limpiar();
    grupo->Limpiar(true);
    TModeloPrueba::TearDown();
  }
  std::shared_ptr<ISeleccion> Seleccion() { return grupo->ObtenerSeleccion(); }
  std::shared_ptr<IConjuntoComandos> Comandos() { return grupo->ObtenerConjuntoComandos(); }

  std::shared_ptr<TItemPuntoCompuesto> grupo;
  TListaComponentes miembros;
};

}  // namespace

TEST_F(TComandosTest, ElModeloNaceConSeleccionYComandosQueLaObservan) {
  auto seleccion = Seleccion();
  auto comandos = Comandos();
  ASSERT_TRUE(seleccion && comandos);
  EXPECT_EQ(seleccion->Cantidad(), 0);
  EXPECT_EQ(comandos->Cantidad(), 0);
  // The command set points back to the group as its model, and the selection's only observer is
  // that command set.
  EXPECT_EQ(comandos->ObtenerModelo(), static_cast<IModeloMVP*>(grupo.get()));
  auto observadores = Como<ISujeto>(seleccion)->ObtenerObservadores();
  ASSERT_TRUE(observadores);
  EXPECT_EQ(*observadores, TListaObservadores({comandos}));
  EXPECT_EQ(Como<ISujeto>(grupo)->ObtenerDueno(), static_cast<IInterfaz*>(grupo.get()));
}

TEST_F(TComandosTest, SeleccionarEnUnCompuestoOfreceEliminarYAgregarYEnUnaHojaNada) {
  Seleccion()->Agregar(miembros[1]);
  // Selecting a member of a composite yields two commands: delete at index 0 and add at index 1.
  // Later tests rely on that order.
  ASSERT_EQ(Comandos()->Cantidad(), 2);
  EXPECT_TRUE(std::dynamic_pointer_cast<TEliminarComando>(Comandos()->ObtenerComandos()[0]));
  EXPECT_TRUE(Soporta<IAgregarComando>(Comandos()->ObtenerComandos()[1]));

  auto hoja = std::make_shared<THojaCuadro>();
  hoja->ObtenerSeleccion()->Agregar(miembros[0]);
  EXPECT_EQ(hoja->ObtenerConjuntoComandos()->Cantidad(), 0);
  // The leaf's selection is cleared so that it does not keep miembros[0] referenced after the
  // test.
  hoja->ObtenerSeleccion()->Limpiar();
}

TEST_F(TComandosTest, LaSeleccionNoRepiteYSeleccionarHijosTomaLosMiembrosEnOrden) {
  auto seleccion = std::make_shared<TSeleccion>();
  auto o = std::make_shared<TObservadorPrueba>();
  seleccion->Adjuntar(o);
  seleccion->Agregar(miembros[2]);
  seleccion->Agregar(miembros[2]);
  EXPECT_EQ(seleccion->Cantidad(), 1);
  seleccion->SeleccionarHijos(grupo);
  // The result equals the member list exactly, so the entry chosen earlier is not kept ahead of
  // the others.
  EXPECT_EQ(seleccion->ObtenerElementos(), miembros);
  EXPECT_EQ(seleccion->ObtenerContexto(), Como<IItemPuntoCompuesto>(grupo));
  seleccion->Quitar(miembros[0]);
  EXPECT_EQ(seleccion->Cantidad(), 2);
  seleccion->IniciarCambios();  // the selection notifies whatever the counter
  seleccion->Limpiar();
  seleccion->DescartarCambios();
  EXPECT_EQ(o->Llamadas(), 5);
}

TEST_F(TComandosTest, EliminarConDosSeleccionadosLosQuitaLimpiaLaSeleccionYAvisaUnaVez) {
  auto observador = std::make_shared<TObservadorPrueba>();
  grupo->Adjuntar(observador);
  Seleccion()->Agregar(miembros[0]);
  Seleccion()->Agregar(miembros[2]);
  // The presenter's update bracket around the command.
  auto comando = Comandos()->ObtenerComandos()[0];
  // Inside the bracket the deletion sends no notice. The single notice comes when TerminarCambios
  // closes it.
  grupo->IniciarCambios();
  comando->Ejecutar();
  EXPECT_EQ(observador->Llamadas(), 0);
  grupo->TerminarCambios();
  EXPECT_EQ(observador->Llamadas(), 1);
  EXPECT_EQ(grupo->ObtenerMiembros(), TListaComponentes({miembros[1]}));
  // Removed members lose their Padre, and the command also empties the selection.
  EXPECT_FALSE(miembros[0]->ObtenerPadre());
  EXPECT_FALSE(miembros[2]->ObtenerPadre());
  EXPECT_EQ(Seleccion()->Cantidad(), 0);
}

TEST_F(TComandosTest, AgregarDespuesDelTercerMiembroInsertaUnCuadroConNombreNuevo) {
  Seleccion()->Agregar(miembros[2]);
  auto agregar = Como<IAgregarComando>(Comandos()->ObtenerComandos()[1]);
  // With type 1 and FijarAntes(false), one box is inserted right after the selected third member,
  // at index 3.
  agregar->FijarTipo(1);
  agregar->FijarAntes(false);
  agregar->Ejecutar();
  ASSERT_EQ(grupo->CantidadMiembros(), 4);
  auto nuevo = grupo->ObtenerMiembro(3);
  EXPECT_EQ(TipoComponente(nuevo), 1);
  EXPECT_EQ(nuevo->ObtenerPadre(), Como<IItemPuntoCompuesto>(grupo));
  const QString nombre = G(nuevo)->ObtenerNombre();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Cuadro\\d+$")).match(nombre).hasMatch()) << nombre.toStdString();
  const int sufijo = nombre.mid(6).toInt() - nuevo->ObtenerLinea();
  EXPECT_GE(sufijo, 0);
  EXPECT_LE(sufijo, 12311);
  EXPECT_GT(nuevo->ObtenerLinea(), 1000000);
  // Adding also empties the selection.
  EXPECT_EQ(Seleccion()->Cantidad(), 0);
}

TEST_F(TComandosTest, AgregarAntesUnCompuestoLoConstruyeEnSuLinea) {
  Seleccion()->Agregar(miembros[0]);
  Seleccion()->Agregar(miembros[2]);
  auto agregar = Como<IAgregarComando>(Comandos()->ObtenerComandos()[1]);
  agregar->FijarTipo(6);
  agregar->FijarAntes(true);
  // One composite is inserted before each of the two selected members. The order becomes new, m0,
  // m1, new, m2, so there are five members.
  agregar->Ejecutar();
  ASSERT_EQ(grupo->CantidadMiembros(), 5);
  EXPECT_EQ(TipoComponente(grupo->ObtenerMiembro(0)), 6);
  EXPECT_EQ(grupo->ObtenerMiembro(1), miembros[0]);
  EXPECT_EQ(TipoComponente(grupo->ObtenerMiembro(3)), 6);
  EXPECT_EQ(grupo->ObtenerMiembro(4), miembros[2]);
  auto titulado = Como<IItemPuntoCompuesto>(grupo->ObtenerMiembro(0));
  ASSERT_EQ(titulado->CantidadMiembros(), 2);
  // The composite builds its own two members, and the second one takes the composite's line.
  EXPECT_EQ(titulado->ObtenerMiembro(1)->ObtenerLinea(), grupo->ObtenerMiembro(0)->ObtenerLinea());
  EXPECT_TRUE(G(grupo->ObtenerMiembro(0))->ObtenerNombre().startsWith(QStringLiteral("tCuadro")));
}

TEST_F(TComandosTest, JuntoAUnGrupoSimpleSeAgregaAlPrimerMiembroDelCompuestoSuperior) {
  // root > [load group > [a, inner group]]
  auto raiz = std::make_shared<TItemPuntoCompuesto>();
  auto carga = std::make_shared<TItemPuntoCompuesto>();
  auto interno = std::make_shared<TItemPuntoCompuesto>();
  raiz->Agregar(carga);
  carga->Agregar(std::make_shared<THojaTitulo>());
  carga->Agregar(interno);
  // TRaizCompuesta empties the whole tree when the test leaves its scope.
  TRaizCompuesta vaciar(raiz);
  auto visitante = std::make_shared<TAgregarVisitante>(13);
  // Visiting a plain inner group adds the new component at the end of that group's parent, the
  // load group, at index 2. The inner group stays empty.
  visitante->VisitarComponente(interno);
  EXPECT_EQ(visitante->ObtenerComponente(), Como<IItemPuntoComponente>(interno));
  ASSERT_EQ(carga->CantidadMiembros(), 3);
  EXPECT_EQ(TipoComponente(carga->ObtenerMiembro(2)), 13);
  EXPECT_EQ(interno->CantidadMiembros(), 0);
}

TEST_F(TComandosTest, UnTipoNoValidoNoSeAgrega) {
  for (std::uint8_t tipo : {std::uint8_t(11), std::uint8_t(19)}) {
    auto visitante = std::make_shared<TAgregarVisitante>(tipo);
    // Type 11 and type 19 are each rejected with std::invalid_argument before anything is added,
    // so the group keeps its three members.
    EXPECT_THROW(visitante->VisitarComponente(miembros[0]), std::invalid_argument);
  }
  EXPECT_EQ(grupo->CantidadMiembros(), 3);
}

TEST_F(TComandosTest, UnaFallaAlQuitarEsEedfError6151YLaSeleccionQueda) {
  auto observador = std::make_shared<TObservadorPrueba>();
  observador->alActualizar = [] { throw std::runtime_error("vista rota"); };
  grupo->Adjuntar(observador);
  Seleccion()->Agregar(miembros[1]);
  try {
    // The observer's exception is raised while the delete notifies, and it comes back as EedfError
    // 6151.
    Comandos()->ObtenerComandos()[0]->Ejecutar();
    FAIL() << "no error";
  } catch (const EedfError& e) {
    EXPECT_EQ(e.Mensaje(), QStringLiteral("No se pudo eliminar la selección debido a un problema desconocido."));
    EXPECT_EQ(e.Codigo(), 6151);
    EXPECT_EQ(e.InformacionDesarrollo(), QStringLiteral("edfClasses.TEliminarVisitante.VisitarComponente"));
  }
  // The throwing observer is detached so that TearDown's Limpiar does not set it off again.
  grupo->Separar(observador);
  // The member was already removed when the notice failed, so the count is 2. The selection,
  // however, still holds it.
  EXPECT_EQ(Seleccion()->Cantidad(), 1);
  EXPECT_EQ(grupo->CantidadMiembros(), 2);
}
