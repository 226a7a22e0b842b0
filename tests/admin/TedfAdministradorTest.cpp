/*
 * Tests of the administrator that holds one builder per definition file and opens, closes and
 * reopens them as views and builders are activated, and of the tree control that lists a builder's
 * shown points. The fixture inserts one research activity with director 'Pérez' and connects
 * before each test. Administrador() then attaches the builders to the fixture's window and data
 * module and prepares them. The tests check event order, condition evaluation, the point
 * visibility handler, file lookup, how display names are formed, the tree's handler chaining and
 * scrolling, and disabling the form while its source is empty.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

#include "TArbolEDF.h"
#include "TAdminPrueba.h"
#include "TFicha.h"
#include "TFuenteDatos.h"
#include "TInteraccionGuion.h"
#include "TImagenes.h"
#include "TPanelContenedor.h"
#include "TScrollBoxContenedor.h"
#include "TVistaFormulario.h"
#include "TedfAdministrador.h"

namespace {

// Attribute text naming the activities data source; items prefix it to their own attributes.
const QString actividades = QStringLiteral("Tabla=\"ndsActividadesInvestigacion\"");

class TedfAdministradorTest : public TAdminPrueba {
 protected:
  void SetUp() override {
    TAdminPrueba::SetUp();
    // The row is inserted and its director set before Conectar, so the data is already there when
    // the connection is made.
    NuevaActividad(QStringLiteral("Alfa"));
    Ejecutar(QStringLiteral("UPDATE ActividadesInvestigacion SET DirectorApellido = 'Pérez'"));
    Conectar();
  }
  void TearDown() override {
    // The administrator is a child of the window, so the QPointer may already be null; deleting
    // null does nothing.
    delete administrador_.data();
    TAdminPrueba::TearDown();
  }
  // Five points: 0 and 1 shown, 1 with a shown and a hidden subpoint, 2
  // hidden, 3 shown by its condition, 4 hidden by it. Every point holds
  // enough text boxes to need scrolling.
  QString DefinicionPuntos() const {
    auto cajas = [](const QString& prefijo) {
      QStringList items;
      for (int k = 0; k < 6; ++k)
        items << Item(prefijo + QString::number(k), 1, actividades + QStringLiteral(" Campo=\"Actividad\""));
      return items;
    };
    return Definicion({
        Punto(QStringLiteral("1"), QStringLiteral("Primero"), true, cajas(QStringLiteral("a"))),
        Punto(QStringLiteral("2"), QStringLiteral("Segundo"), true,
              cajas(QStringLiteral("b")) +
                  QStringList{Punto(QStringLiteral("2.1"), QStringLiteral("Sub uno"), true, cajas(QStringLiteral("c"))),
                              Punto(QStringLiteral("2.2"), QStringLiteral("Sub dos"), false, cajas(QStringLiteral("d")))}),
        Punto(QStringLiteral("3"), QStringLiteral("Oculto"), false, cajas(QStringLiteral("e"))),
        Punto(QStringLiteral("4"), QStringLiteral("Con director"), true, cajas(QStringLiteral("f")),
              QStringLiteral("Condicion=\"ndsActividadesInvestigacion.DirectorApellido = pérez\"")),
        Punto(QStringLiteral("5"), QStringLiteral("Sin director"), true, cajas(QStringLiteral("g")),
              QStringLiteral("Condicion=\"ndsActividadesInvestigacion.DirectorApellido=Gómez\"")),
    });
  }
  // An administrator on the window with one builder per file (view 0), prepared.
  TedfAdministrador& Administrador(const QStringList& archivos) {
    // Order: data modules, builders with their files, Cargado, show the window, then Inicializar.
    administrador_ = new TedfAdministrador(ventana_.get());
    administrador_->ObtenerModulosDatos() = {modulo_.get()};
    for (const QString& archivo : archivos) administrador_->AgregarEdificador().FijarArchivo(archivo);
    administrador_->Cargado();
    ventana_->show();
    administrador_->Inicializar();
    return *administrador_;
  }

  QPointer<TedfAdministrador> administrador_;
};

}  // namespace

TEST_F(TedfAdministradorTest, ReopeningTheOpenBuilderClosesItFirstAndAViewWithoutFormsOnlyTells) {
  TedfAdministrador& a = Administrador({DefinicionPuntos()});
  QStringList eventos;
  a.AlAbrirCerrarEDF = [&](QObject*, int i, bool abrir) { eventos << QStringLiteral("%1 %2").arg(i).arg(abrir); };
  int progreso = 0;
  a.AlProgreso = [&](int p) { progreso = std::max(progreso, p); };
  // Activating view 0 opens builder 0 once ("0 1") and reports progress of at least 50.
  a.ActivarVista(0);
  EXPECT_EQ(eventos, QStringList{"0 1"});
  ASSERT_NE(a.EdificadorActual(), nullptr);
  EXPECT_FALSE(a.EdificadorActual()->Vista()->ObtenerContenedores().empty());
  EXPECT_GE(progreso, 50);
  // Activating the builder that is already open closes it and opens it again.
  a.ActivarEdificador(0);
  EXPECT_EQ(eventos, (QStringList{"0 1", "0 0", "0 1"}));
  EXPECT_FALSE(a.EdificadorActual()->Vista()->ObtenerContenedores().empty());
  EXPECT_TRUE(ventana_->updatesEnabled());

  // View 3 has no forms: only an information message, builder 0 stays open and no events fire.
  a.ActivarVista(3);
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Titulo, QStringLiteral("Información"));
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto,
            QStringLiteral("No se encontraron formularios en la vista que ha decidido activar."));
  EXPECT_EQ(a.ObtenerIndiceAbierto(), 0);
  EXPECT_TRUE(a.EdificadorActual()->Abierto());
  EXPECT_EQ(eventos.size(), 3);

  // The same value of MostrarRequeridos changes nothing; a new one reopens.
  a.FijarMostrarRequeridos(false);
  EXPECT_EQ(eventos.size(), 3);
  // Changing the value closes and reopens the open builder: two more events.
  a.FijarMostrarRequeridos(true);
  EXPECT_EQ(eventos.size(), 5);
}

TEST_F(TedfAdministradorTest, ConditionsJoinTheirLinesWithAndOrOr) {
  const struct {
    bool visible;
    const char* condicion;
    bool operadorOR;
    bool muestra;
  } casos[] = {
      {true, "", false, true},
      {false, "ndsActividadesInvestigacion.DirectorApellido=Pérez", false, false},
      {true, "ndsActividadesInvestigacion.DirectorApellido=PÉREZ", false, true},
      {true, "ndsActividadesInvestigacion.DirectorApellido=Gómez", false, false},
      {true, "ndsActividadesInvestigacion.DirectorApellido=Gómez\nndsActividadesInvestigacion.Actividad=Alfa", true,
       true},
      {true, "ndsActividadesInvestigacion.DirectorApellido=Gómez\nndsActividadesInvestigacion.Actividad=Alfa", false,
       false},
      {true, "ndsActividadesInvestigacion.DirectorApellido=Pérez\nndsActividadesInvestigacion.Actividad=Beta", true,
       true},
      {false, "ndsActividadesInvestigacion.DirectorApellido=Pérez\nndsActividadesInvestigacion.Actividad=Alfa", true,
       true},
      {true, "ndsNoExiste.Campo=1\nndsActividadesInvestigacion.NoExiste=1", false, true},
  };
  for (const auto& c : casos) {
    TPunto punto;
    punto.FijarCondicion(QString::fromUtf8(c.condicion));
    punto.FijarOperadorOR(c.operadorOR);
    EXPECT_EQ(TedfEdificador::EvaluarCondicion(punto, c.visible, {modulo_.get()}), c.muestra) << c.condicion;
  }
}

TEST_F(TedfAdministradorTest, AHiddenPointStaysHiddenUnlessTheHandlerShowsIt) {
  TedfAdministrador& a = Administrador({DefinicionPuntos()});
  TedfEdificador& e = *a.Edificador(0);
  QStringList pedidos;
  // The handler gets the previous and next point (subpoint -1 for a point itself) and may change
  // `mostrar`.
  e.AlMostrarPunto = [&](TedfPuntoInformacion anterior, TedfPuntoInformacion nuevo, bool& mostrar) {
    pedidos << QStringLiteral("%1,%2 %3,%4 %5").arg(anterior.Punto).arg(anterior.Subpunto).arg(nuevo.Punto).arg(
                   nuevo.Subpunto).arg(mostrar);
    if (nuevo.Punto == 2) mostrar = true;
  };
  e.AplicarCondiciones();
  // Called for every point and for both subpoints of point 1. The initial flag is 0 for the hidden
  // subpoint 2.2, the hidden point "3" and point "5", whose condition fails.
  EXPECT_EQ(pedidos, (QStringList{"-1,-1 0,-1 1", "-1,-1 1,-1 1", "-1,-1 1,0 1", "-1,-1 1,1 0", "-1,-1 2,-1 0",
                                  "-1,-1 3,-1 1", "-1,-1 4,-1 0"}));
  const auto& p = e.Presentador();
  // Index 2 (point "3") is shown because the handler set it; index 4 stays hidden by its
  // condition.
  EXPECT_TRUE(p->ObtenerPunto(2)->ObtenerVisible());
  EXPECT_FALSE(p->ObtenerPunto(4)->ObtenerVisible());
  // Without the handler a point once hidden stays hidden.
  e.AlMostrarPunto = nullptr;
  ASSERT_TRUE(p->ObtenerPunto(2)->ObtenerVisible());
  p->ObtenerPunto(2)->FijarVisible(false);
  e.AplicarCondiciones();
  EXPECT_FALSE(p->ObtenerPunto(2)->ObtenerVisible());
}

TEST_F(TedfAdministradorTest, TheFileIsFoundInTheApplicationFolderAndTheNameShowsIt) {
  // Called for its side effect of writing prueba.edf, which is then opened by its bare name.
  DefinicionPuntos();
  // The test folder differs from the current directory, so only a search of the application folder
  // can find the file.
  ASSERT_NE(QDir::currentPath() + QLatin1Char('/'), Ruta());
  TedfAdministrador& a = Administrador({QStringLiteral("prueba.edf")});
  // The relative name is stored resolved against that folder.
  EXPECT_EQ(a.Edificador(0)->ObtenerArchivo(), QDir(Ruta()).filePath(QStringLiteral("prueba.edf")));
  a.ActivarEdificador(0);
  EXPECT_TRUE(a.Edificador(0)->Abierto());

  const struct {
    const char* archivo;
    const char* fuente;
    const char* nombre;
  } casos[] = {{"", "X", "Sin archivo (X)"}, {"", "", "Sin archivo"}, {"/a/b/Vedav.edf", "", "Vedav.edf"},
               {"c/Vedav.edf", "ndsA", "Vedav.edf (ndsA)"}};
  TedfEdificador& e = a.AgregarEdificador();
  for (const auto& c : casos) {
    e.FijarArchivo(QString::fromUtf8(c.archivo));
    e.FijarFuente(QString::fromUtf8(c.fuente));
    EXPECT_EQ(e.NombreMostrado(), QString::fromUtf8(c.nombre));
  }
  // A builder whose file is nowhere is not opened, silently.
  e.FijarArchivo(QStringLiteral("falta.edf"));
  // The missing file leaves builder 0 as the open one and shows no message.
  a.ActivarEdificador(1);
  EXPECT_EQ(a.ObtenerIndiceAbierto(), 0);
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

TEST_F(TedfAdministradorTest, TheTreeListsTheShownPointsAndScrollsTheFormToTheOneChosen) {
  TedfAdministrador& a = Administrador({DefinicionPuntos()});
  auto* arbol = new TArbolEDF(ventana_.get());
  arbol->FijarActivo(true);
  arbol->FijarAdministrador(&a);
  // Nothing is listed until a view opens a builder.
  EXPECT_EQ(arbol->topLevelItemCount(), 0);
  a.ActivarVista(0);
  ASSERT_EQ(arbol->topLevelItemCount(), 1);
  QTreeWidgetItem* raiz = arbol->topLevelItem(0);
  EXPECT_EQ(raiz->text(0), QStringLiteral("Prueba"));
  EXPECT_EQ(raiz->text(1), QStringLiteral("Resumen prueba"));
  EXPECT_TRUE(raiz->isExpanded());
  EXPECT_TRUE(raiz->font(0).bold());
  EXPECT_FALSE(raiz->icon(0).isNull());
  QStringList nodos;
  std::function<void(QTreeWidgetItem*)> recorrer = [&](QTreeWidgetItem* nodo) {
    for (int k = 0; k < nodo->childCount(); ++k) {
      QTreeWidgetItem* hijo = nodo->child(k);
      // Node data printed in hex: the low 16 bits hold the point's 1-based number and the high 16
      // bits its subpoint's, so 0x10002 is subpoint 1 of point 2.
      nodos << QStringLiteral("%1|%2|%3").arg(hijo->text(0), hijo->text(1)).arg(TArbolEDF::DatoNodo(hijo), 0, 16);
      recorrer(hijo);
    }
  };
  recorrer(raiz);
  // The hidden point "3" and subpoint "2.2" are missing, and so is point "5", which its condition
  // hides. Point "1" is not listed either.
  EXPECT_EQ(nodos, (QStringList{"2|Segundo|2", "2.1|Sub uno|10002", "4|Con director|4"}));
  EXPECT_EQ(TArbolEDF::DatoNodo(raiz), 0);

  QScrollBar* barra = a.EdificadorActual()->Vista()->ObtenerContenedorInterno()->verticalScrollBar();
  int elegidos = 0;
  arbol->OnFocusedNodeChanged = [&](QTreeWidgetItem*, QTreeWidgetItem*) { ++elegidos; };
  // Choosing "4" scrolls the form down; choosing the root scrolls back to the top. The handler
  // counts both changes.
  arbol->setCurrentItem(raiz->child(1));
  EXPECT_GT(barra->value(), 0);
  arbol->setCurrentItem(raiz);
  EXPECT_EQ(barra->value(), 0);
  EXPECT_EQ(elegidos, 2);
  // Switched off it empties; on again it fills.
  arbol->FijarActivo(false);
  EXPECT_EQ(arbol->topLevelItemCount(), 0);
  arbol->FijarActivo(true);
  EXPECT_EQ(arbol->topLevelItemCount(), 1);
}

TEST_F(TedfAdministradorTest, TheTreePassesNotificationsOnAndHandsTheSlotsBack) {
  TedfAdministrador& a = Administrador({DefinicionPuntos()});
  QStringList antes;
  // Handlers set before the tree is linked; the tree must pass notifications on to them.
  a.AlAbrirCerrarInterno = [&](QObject*, int i, bool abrir) { antes << QStringLiteral("abrir %1 %2").arg(i).arg(abrir); };
  a.AlCambiarVistaInterno = [&](QObject*, int v) { antes << QStringLiteral("vista %1").arg(v); };
  auto* arbol = new TArbolEDF(ventana_.get());
  arbol->FijarActivo(true);
  arbol->FijarAdministrador(&a);
  a.ActivarVista(0);
  EXPECT_EQ(antes, (QStringList{"vista 0", "abrir 0 1"}));
  EXPECT_EQ(arbol->topLevelItemCount(), 1);
  // A tree that is gone is never notified; the earlier occupants still are.
  delete arbol;
  a.ActivarEdificador(0);
  // After the tree is deleted, the earlier handlers still get the close and reopen.
  EXPECT_EQ(antes, (QStringList{"vista 0", "abrir 0 1", "abrir 0 0", "abrir 0 1"}));

  // Unlinked, the slots hold the earlier occupants again.
  auto* otro = new TArbolEDF(ventana_.get());
  otro->FijarActivo(true);
  otro->FijarAdministrador(&a);
  otro->FijarAdministrador(nullptr);
  // Linking and then unlinking gives the slots back, so this tree stays empty while the earlier
  // handlers log two more events, six in all.
  EXPECT_EQ(otro->topLevelItemCount(), 0);
  a.ActivarEdificador(0);
  EXPECT_EQ(otro->topLevelItemCount(), 0);
  EXPECT_EQ(antes.size(), 6);
  delete otro;
}

TEST_F(TedfAdministradorTest, TheFormIsDisabledWhileItsSourceIsEmpty) {
  TedfAdministrador& a = Administrador({Definicion({Punto(
      QStringLiteral("1"), QStringLiteral("Uno"), true,
      {Item(QStringLiteral("a"), 1, actividades + QStringLiteral(" Campo=\"Actividad\"")),
       Item(QStringLiteral("v"), 10,
            QStringLiteral("Tabla=\"ndsVinculacionOtrosProyectos\" Campos=\"Proyecto\" Titulos=\"P\" "
                           "Medidas=\"100\""))})})});
  TedfEdificador& e = *a.Edificador(0);
  // The builder's source is the links table, which starts empty, so the form is disabled once
  // opened.
  e.FijarFuente(QStringLiteral("ndsVinculacionOtrosProyectos"));
  a.ActivarEdificador(0);
  EXPECT_TRUE(e.Vista()->ObtenerControlesDeshabilitados());
  auto* fuente = qobject_cast<TFuenteDatos*>(modulo_->BuscarComponente(QStringLiteral("ndsVinculacionOtrosProyectos")));
  TConjuntoDatos* vinculos = fuente->ConjuntoDatos();
  vinculos->Agregar();
  vinculos->CampoPorNombre(QStringLiteral("Proyecto")).FijarComoTexto(QStringLiteral("P"));
  vinculos->Guardar();
  // One row enables the controls, and deleting it disables them again.
  EXPECT_FALSE(e.Vista()->ObtenerControlesDeshabilitados());
  vinculos->Eliminar();
  EXPECT_TRUE(e.Vista()->ObtenerControlesDeshabilitados());
}

TEST_F(TedfAdministradorTest, EveryNodeOfTheProgramsTreeScrollsToAContainerOfItsOwn) {
  // Low enough that every section can come to the top of the form.
  ventana_->resize(600, 100);
  TedfAdministrador& a = Administrador({InstalarDefinicionPrograma()});
  auto* arbol = new TArbolEDF(ventana_.get());
  arbol->FijarActivo(true);
  arbol->FijarAdministrador(&a);
  a.ActivarVista(0);
  ASSERT_EQ(arbol->topLevelItemCount(), 1);
  const auto presentador = a.EdificadorActual()->Presentador();
  TVistaFormulario& vista = *a.EdificadorActual()->Vista();
  QScrollBar* barra = vista.ObtenerContenedorInterno()->verticalScrollBar();
  QTreeWidgetItem* raiz = arbol->topLevelItem(0);
  int nodos = 0;
  for (QTreeWidgetItemIterator it(raiz); *it; ++it) {
    if (*it == raiz) continue;
    const int dato = TArbolEDF::DatoNodo(*it);
    // Decodes the node data as the tree test shows: the low 16 bits give the point, and a nonzero
    // high part gives the subpoint.
    PPunto punto = presentador->ObtenerPunto((dato & 0xFFFF) - 1);
    if (dato >> 16) punto = punto->ObtenerSubpunto((dato >> 16) - 1);
    // Going back to the root first puts the scroll at 0, so every node's scroll is measured from
    // the top.
    arbol->setCurrentItem(raiz);
    ASSERT_EQ(barra->value(), 0);
    arbol->setCurrentItem(*it);
    // The container at the top of the form is one of the node's components.
    QStringList enCima;
    bool propio = false;
    for (TPanelContenedor* c : vista.ObtenerContenedores()) {
      if (c->isHidden() || c->y() != barra->value()) continue;
      const int linea = c->Componente()->ObtenerLinea();
      enCima << QString::number(linea);
      // A container belongs to the node when its line lies strictly inside the point's range of
      // lines.
      propio = propio || (linea > punto->ObtenerLinea() && linea < punto->ObtenerLinea() + punto->ObtenerLineas());
    }
    EXPECT_TRUE(propio) << (*it)->text(0).toStdString() << " at " << barra->value() << ": lines "
                        << enCima.join(QLatin1Char(' ')).toStdString();
    ++nodos;
  }
  // The program's definition gives 16 nodes below the root.
  EXPECT_EQ(nodos, 16);
}

TEST_F(TedfAdministradorTest, APointMadeOnlyOfSubpointsScrollsToItsFirstSubpoint) {
  ventana_->resize(600, 100);
  auto cajas = [](const QString& prefijo) {
    QStringList items;
    for (int k = 0; k < 4; ++k)
      items << Item(prefijo + QString::number(k), 1, actividades + QStringLiteral(" Campo=\"Actividad\""));
    return items;
  };
  TedfAdministrador& a = Administrador({Definicion({
      Punto(QStringLiteral("1"), QStringLiteral("Uno"), true, cajas(QStringLiteral("a"))),
      Punto(QStringLiteral("2"), QStringLiteral("Dos"), true,
            {Punto(QStringLiteral("2.1"), QStringLiteral("Oculto"), false, cajas(QStringLiteral("b"))),
             Punto(QStringLiteral("2.2"), QStringLiteral("Dos dos"), true, cajas(QStringLiteral("c")))}),
      Punto(QStringLiteral("3"), QStringLiteral("Tres"), true, cajas(QStringLiteral("d"))),
  })});
  a.ActivarVista(0);
  const auto presentador = a.EdificadorActual()->Presentador();
  TVistaFormulario& vista = *a.EdificadorActual()->Vista();
  // The first component of the shown subpoint 2.2 is on the line after the subpoint's own line.
  const int inicio = presentador->ObtenerPunto(1)->ObtenerSubpunto(1)->ObtenerLinea() + 1;
  TPanelContenedor* primero = vista.ContenedorDeLinea(inicio);
  ASSERT_NE(primero, nullptr);
  // Showing point 2 must bring that container to the top of the form.
  presentador->MostrarPunto(1, -1);
  EXPECT_EQ(vista.ObtenerContenedorInterno()->verticalScrollBar()->value(), primero->y());
}
