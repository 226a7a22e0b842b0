// Behaviour of the leaf kinds beyond their defaults.
#include "IPropiedadesHojas.h"
#include "PruebaModelo.h"
#include "THojas.h"

using THojasTest = TModeloPrueba;

// Setting a table on a text box whose description is empty copies the table name into the
// description. A later table change keeps the first copy, and a description set beforehand is
// never replaced.
TEST_F(THojasTest, LaTablaLlenaUnaDescripcionVaciaYNuncaPisaUnaDada) {
  auto cuadro = H(std::make_shared<THojaCuadro>());
  cuadro->FijarTabla(QStringLiteral("Publicaciones"));
  EXPECT_EQ(cuadro->ObtenerDescripcion(), QStringLiteral("Publicaciones"));
  cuadro->FijarTabla(QStringLiteral("Libros"));
  EXPECT_EQ(cuadro->ObtenerTabla(), QStringLiteral("Libros"));
  EXPECT_EQ(cuadro->ObtenerDescripcion(), QStringLiteral("Publicaciones"));

  auto otro = H(std::make_shared<THojaCuadro>());
  otro->FijarDescripcion(QStringLiteral("título del libro"));
  otro->FijarTabla(QStringLiteral("Libros"));
  EXPECT_EQ(otro->ObtenerDescripcion(), QStringLiteral("título del libro"));
}

// A new button's ABM table list is the auxiliary list itself, which holds one empty line.
TEST_F(THojasTest, LaListaDeTablasDelBotonSeCompletaUnaSolaVez) {
  auto boton = std::make_shared<TBoton>();
  IBotonPropiedades& b = *boton;
  EXPECT_EQ(b.ObtenerTablaABM()->Lineas(), QStringList({""}));
  EXPECT_EQ(b.ObtenerTablaABM(), b.ObtenerTablaABMAuxiliar());

  // The first FijarTabla gives the button a list of its own, holding the table name.
  boton->FijarTabla(QStringLiteral("T"));
  EXPECT_EQ(b.ObtenerTablaABM()->Lineas(), QStringList({"T"}));
  EXPECT_NE(b.ObtenerTablaABM(), b.ObtenerTablaABMAuxiliar());
  boton->FijarTabla(QStringLiteral("U"));
  // Once the list exists, neither a second table ("U") nor FijarPunto touches it, so it still
  // reads "T".
  b.FijarPunto(4);
  EXPECT_EQ(b.ObtenerTablaABM()->Lineas(), QStringList({"T"}));
  // The auxiliary list keeps its single empty line after the button stops sharing it.
  EXPECT_EQ(b.ObtenerTablaABMAuxiliar()->Lineas(), QStringList({""}));
}

TEST_F(THojasTest, FijarPuntoSinTablaPoneUnaLineaVaciaEnLaListaPropia) {
  auto boton = std::make_shared<TBoton>();
  IBotonPropiedades& b = *boton;
  // With no table set, FijarPunto still gives the button its own list with one empty line, so it
  // no longer shares the auxiliary list.
  b.FijarPunto(7);
  EXPECT_EQ(b.ObtenerPunto(), 7);
  EXPECT_EQ(b.ObtenerTablaABM()->Lineas(), QStringList({""}));
  EXPECT_NE(b.ObtenerTablaABM(), b.ObtenerTablaABMAuxiliar()) << "the line is in the table list proper";
}

TEST_F(THojasTest, LasListasSeLlenanEnSuLugarYFijarItemsCopia) {
  auto lista = std::make_shared<THojaListaDesplegable>();
  IHojaListaDesplegablePropiedades& l = *lista;
  // ObtenerItems returns the stored list itself, so adding through it changes the leaf.
  l.ObtenerItems()->Agregar(QStringLiteral("uno"));
  EXPECT_EQ(l.ObtenerItems()->Lineas(), QStringList({"uno"}));
  QStringList nuevas{QStringLiteral("a"), QStringLiteral("b")};
  l.FijarItems(nuevas);
  // FijarItems copies the given lines: appending "c" to the source afterwards does not reach the
  // stored items.
  nuevas.append(QStringLiteral("c"));
  EXPECT_EQ(l.ObtenerItems()->Lineas(), QStringList({"a", "b"}));

  // The model stores mismatched parallel lists as given.
  auto opciones = std::make_shared<THojaListaOpciones>();
  opciones->ObtenerValores()->Agregar(QStringLiteral("Quizá"));
  // An options leaf starts with two items and two values, so one more value leaves the lists at 2
  // and 3 entries.
  EXPECT_EQ(opciones->ObtenerItems()->Cantidad(), 2);
  EXPECT_EQ(opciones->ObtenerValores()->Cantidad(), 3);
}

TEST_F(THojasTest, LaListaDeTextosAvisaCadaCambioYRechazaPosicionesAjenas) {
  TListaTextos lista;
  int cambios = 0;
  // Each of the six changing calls below fires the callback once.
  lista.FijarAlCambiar([&] { ++cambios; });
  lista.Agregar(QStringLiteral("a"));
  lista.Insertar(0, QStringLiteral("b"));
  lista.FijarLinea(1, QStringLiteral("c"));
  lista.Asignar({QStringLiteral("x"), QStringLiteral("y")});
  lista.Eliminar(0);
  lista.Limpiar();
  EXPECT_EQ(cambios, 6);
  // After Limpiar the list is empty, so reading or removing index 0 is out of range. Inserting at
  // 1 is past the end, because 0 is the only valid position. None of these failures fires the
  // callback, so the count stays at 6.
  EXPECT_THROW(lista.Linea(0), EIndiceLista);
  EXPECT_THROW(lista.Eliminar(0), EIndiceLista);
  EXPECT_THROW(lista.Insertar(1, QString()), EIndiceLista);
  EXPECT_EQ(cambios, 6);
}
