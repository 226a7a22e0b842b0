/*
 * Tests the record navigator panel over an in-memory table with one text field, "Actividad". The
 * checks cover which buttons are enabled at each cursor position, the "n de m" counter, the
 * notices sent to the view, the add and delete buttons and their layout, the add dialog, the
 * delete confirmation, and recovery when a move throws. Dialogs and messages are answered through
 * the fixture's scripted interaction. Every panel comes from Navegador(), which needs the table,
 * data source, component and view prepared in SetUp. Each navigation notice lands in avisos_, so a
 * test clears it just before the action it checks.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "IPropiedadesHojas.h"
#include "TEdicionDatos.h"
#include "TEntornoPrueba.h"
#include "TFuenteDatos.h"
#include "TPanelNavegador.h"
#include "TTablaMemoria.h"
#include "TVistaFormulario.h"
#include "TipoComponente.h"

namespace {

// Sends one key press per character, with key code 0 and the character as its text. sendEvent
// delivers each event synchronously, so the control already holds the whole text when the loop
// ends.
void Teclear(QWidget* control, const QString& texto) {
  for (QChar letra : texto) {
    QKeyEvent pulsar(QEvent::KeyPress, 0, Qt::NoModifier, QString(letra));
    QCoreApplication::sendEvent(control, &pulsar);
  }
}

class TPanelNavegadorTest : public TEntornoPrueba {
 protected:
  // The field is added before the table is opened. The data source takes the opened table.
  void SetUp() override {
    TEntornoPrueba::SetUp();
    tabla_.AgregarCampo(QStringLiteral("Actividad"), TTipoDato::Cadena, 40);
    tabla_.Abrir();
    fuente_.FijarConjuntoDatos(&tabla_);
    // The notices checked later carry 18 as their Tipo, which is the number the component is
    // created with here.
    componente_ = CrearComponente(18);
    // Binds the component to table "ndsPrueba" and field "Actividad". "Actividad" is also listed
    // as the field to fill and as the description for the add/delete part. FijarMostrarABM(true)
    // is what gives panels their add and delete buttons; the read-only test shows that without it
    // those buttons are null.
    auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
    hoja->FijarTabla(QStringLiteral("ndsPrueba"));
    hoja->FijarCampo(QStringLiteral("Actividad"));
    auto navegador = Soporta<INavegadorABMPropiedades>(componente_);
    navegador->ObtenerCamposABM()->Agregar(QStringLiteral("Actividad"));
    navegador->ObtenerDescripcionABM()->Agregar(QStringLiteral("Actividad"));
    navegador->FijarMostrarABM(true);
    ventana_ = std::make_unique<QWidget>();
    vista_ = std::make_shared<TVistaFormulario>(ventana_.get());
    // Records every notice the view receives, so tests can check what a move or choice reported.
    vista_->AlNavegar = [this](QObject*, const TedfControlEventoInformacion& info) { avisos_.push_back(info); };
  }
  void TearDown() override {
    // The view is released before the window it was built on.
    vista_.reset();
    ventana_.reset();
    TEntornoPrueba::TearDown();
  }

  void Filas(const QStringList& nombres) {
    for (const QString& nombre : nombres) {
      tabla_.Agregar();
      tabla_.CampoPorNombre(QStringLiteral("Actividad")).FijarValor(nombre);
      tabla_.Guardar();
    }
  }
  // The call order is fixed: the component and view are set before CrearControles, and the data
  // source is set before UbicarControles. Panels are children of ventana_, so any panel a test
  // doesn't delete goes when TearDown resets the window. The 700-pixel width is the room the
  // layout test measures against.
  TPanelNavegador* Navegador() {
    auto* navegador = new TPanelNavegador(ventana_.get());
    navegador->resize(700, 30);
    navegador->FijarComponente(componente_);
    navegador->FijarVista(vista_);
    navegador->CrearControles();
    navegador->FijarOrigenDatos(&fuente_);
    navegador->UbicarControles();
    return navegador;
  }

  TTablaMemoria tabla_;
  TFuenteDatos fuente_;
  PComponente componente_;
  std::unique_ptr<QWidget> ventana_;
  std::shared_ptr<TVistaFormulario> vista_;
  std::vector<TedfControlEventoInformacion> avisos_;
};

TEST_F(TPanelNavegadorTest, ButtonsFollowThePositionAndTheCounterTheRow) {
  struct TCaso {
    const char* nombre;
    int filas;
    std::function<void(TPanelNavegador&)> accion;
    bool atras, adelante, conDatos;
    const char* contador;
  };
  // In each case, "atras" covers first and prior, "adelante" covers next and last, and "conDatos"
  // covers delete, the chooser and its label. An empty table shows a counter of a single space.
  const TCaso casos[] = {
      {"empty", 0, [](TPanelNavegador&) {}, false, false, false, " "},
      {"one row", 1, [](TPanelNavegador&) {}, false, false, true, "1 de 1"},
      {"first", 3, [](TPanelNavegador& n) { n.Primero(); }, false, true, true, "1 de 3"},
      {"prior on the first", 3, [](TPanelNavegador& n) { n.Primero(), n.Anterior(); }, false, true, true, "1 de 3"},
      {"back to the first", 3, [](TPanelNavegador& n) { n.Primero(), n.Siguiente(), n.Anterior(); }, false, true,
       true, "1 de 3"},
      {"middle", 3, [](TPanelNavegador& n) { n.Primero(), n.Siguiente(); }, true, true, true, "2 de 3"},
      {"last", 3, [](TPanelNavegador& n) { n.Ultimo(); }, true, false, true, "3 de 3"},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    tabla_.Vaciar();
    // The table is refilled with the first `filas` names; mid(0, 0) gives an empty list for the
    // empty case.
    Filas(QStringList{QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")}.mid(0, caso.filas));
    // A fresh panel per case means no button state carries over from the previous case.
    TPanelNavegador* n = Navegador();
    avisos_.clear();
    caso.accion(*n);
    EXPECT_EQ(n->BotonPrimero()->isEnabled(), caso.atras);
    EXPECT_EQ(n->BotonAnterior()->isEnabled(), caso.atras);
    EXPECT_EQ(n->BotonSiguiente()->isEnabled(), caso.adelante);
    EXPECT_EQ(n->BotonUltimo()->isEnabled(), caso.adelante);
    EXPECT_EQ(n->BotonEliminar()->isEnabled(), caso.conDatos);
    EXPECT_EQ(n->Selector()->isEnabled(), caso.conDatos);
    EXPECT_EQ(n->Etiqueta()->isEnabled(), caso.conDatos);
    // Add stays enabled even with no rows.
    EXPECT_TRUE(n->BotonAgregar()->isEnabled());
    EXPECT_EQ(n->Contador()->text(), QString::fromUtf8(caso.contador));
    if (caso.conDatos) {
      // The chooser index is zero-based and the record number is one-based. For example, "2 de 3"
      // means record 2 and index 1.
      EXPECT_EQ(n->Selector()->currentIndex(), tabla_.NumeroRegistro() - 1);
    }
    delete n;
  }
}

TEST_F(TPanelNavegadorTest, EveryChangeIsToldToTheViewAndTheChooserMovesToTheRowPicked) {
  Filas({QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")});
  TPanelNavegador* n = Navegador();
  ASSERT_EQ(n->Selector()->count(), 3);
  EXPECT_EQ(n->Selector()->itemText(1), QStringLiteral("Dos"));
  avisos_.clear();
  // Picking chooser entry 1 moves the table to record 2, and the view is notified with the data
  // source as Fuente.
  n->ElegirRegistro(1);
  EXPECT_EQ(tabla_.NumeroRegistro(), 2);
  EXPECT_EQ(n->Contador()->text(), QStringLiteral("2 de 3"));
  ASSERT_FALSE(avisos_.empty());
  EXPECT_EQ(avisos_.back().Tipo, 18);
  EXPECT_EQ(avisos_.back().Fase, 1);
  EXPECT_EQ(avisos_.back().Fuente, &fuente_);
  // A description changed elsewhere reaches the chooser.
  tabla_.Editar();
  tabla_.CampoPorNombre(QStringLiteral("Actividad")).FijarValor(QStringLiteral("Dos bis"));
  tabla_.Guardar();
  EXPECT_EQ(n->Selector()->itemText(1), QStringLiteral("Dos bis"));
}

TEST_F(TPanelNavegadorTest, AddAndDeleteButtonsOnlyWithTheirPartAndNeverWhenReadOnly) {
  Filas({QStringLiteral("Uno")});
  TPanelNavegador* con = Navegador();
  EXPECT_EQ(con->BotonAgregar()->text(), QStringLiteral("&Nueva"));
  // 70 pixels wide, or what their captions need at the font in use.
  const int ancho = std::max({70, con->BotonAgregar()->sizeHint().width(), con->BotonEliminar()->sizeHint().width()});
  // The buttons start at x = 3 with a 2-pixel gap, at y = 2 and 25 high. With ancho = 70, delete
  // sits at x = 75, and the label sits 8 pixels later at 3 + 140 + 2 + 8 = 153.
  EXPECT_EQ(con->BotonEliminar()->geometry(), QRect(3 + ancho + 2, 2, ancho, 25));
  EXPECT_EQ(con->Etiqueta()->text(), QStringLiteral("&Vedav:"));
  EXPECT_EQ(con->Etiqueta()->x(), 3 + 2 * ancho + 2 + 8);
  // 40 characters give 210 pixels, at most 180 beside the buttons.
  EXPECT_EQ(con->Selector()->width(), 180);

  Soporta<IItemPuntoHojaPropiedades>(componente_)->FijarSoloLectura(true);
  // After the component turns read-only, ActualizarEstadoNavegador re-evaluates the buttons, and
  // both add and delete are disabled.
  con->ActualizarEstadoNavegador(false);
  EXPECT_FALSE(con->BotonAgregar()->isEnabled());
  EXPECT_FALSE(con->BotonEliminar()->isEnabled());

  Soporta<INavegadorABMPropiedades>(componente_)->FijarMostrarABM(false);
  // A panel built after FijarMostrarABM(false) has no add or delete buttons. The label then starts
  // at x = 3, and the chooser gets its full 210 pixels.
  TPanelNavegador* sin = Navegador();
  EXPECT_EQ(sin->BotonAgregar(), nullptr);
  EXPECT_EQ(sin->BotonEliminar(), nullptr);
  EXPECT_EQ(sin->Etiqueta()->x(), 3);
  EXPECT_EQ(sin->Selector()->width(), 210);
}

TEST_F(TPanelNavegadorTest, TheAddDialogStaysOpenUntilItsFieldsAreFilled) {
  Filas({QStringLiteral("Uno")});
  TPanelNavegador* n = Navegador();
  bool visto = false;
  // The callback runs when the dialog with this name is shown, and its return value becomes the
  // dialog's result.
  interaccion_->ResponderDialogo(QString::fromLatin1(TDialogoNuevaFicha::kNombre), [&](QDialog& d) {
    auto& dialogo = static_cast<TDialogoNuevaFicha&>(d);
    visto = true;
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Nueva ficha"));
    // The dialog is 420 by 88 pixels, from the sum 34 + 42 + 12.
    EXPECT_EQ(dialogo.size(), QSize(420, 34 + 42 + 12));
    EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Insercion);
    // The table is already inserting while the dialog is open. Accepting with the field empty only
    // shows the information message: the dialog stays open and the insert stays pending.
    dialogo.BotonAceptar()->click();
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);  // not closed
    EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Insercion);
    EXPECT_EQ(interaccion_->Mensajes().back().Texto,
              QStringLiteral("Por favor complete toda la información requerida antes de aceptar los cambios."));
    EXPECT_EQ(interaccion_->Mensajes().back().Titulo, QStringLiteral("Información"));
    Teclear(dialogo.Cuadros().at(0), QStringLiteral("Proyecto Beta"));
    // Once text is typed, accepting closes the dialog. The new row is saved and becomes current,
    // as the "2 de 2" counter and the chooser text show afterwards.
    dialogo.BotonAceptar()->click();
    return dialogo.result();
  });
  n->AgregarRegistroNavegador();
  ASSERT_TRUE(visto);
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Navegacion);
  EXPECT_EQ(tabla_.CantidadRegistros(), 2);
  EXPECT_EQ(tabla_.CampoPorNombre(QStringLiteral("Actividad")).ComoTexto(), QStringLiteral("Proyecto Beta"));
  EXPECT_EQ(n->Contador()->text(), QStringLiteral("2 de 2"));
  EXPECT_EQ(n->Selector()->currentText(), QStringLiteral("Proyecto Beta"));
}

TEST_F(TPanelNavegadorTest, CancellingTheAddDialogAsksFirstWhenSomethingWasTyped) {
  Filas({QStringLiteral("Uno")});
  TPanelNavegador* n = Navegador();
  interaccion_->ResponderDialogo(QString::fromLatin1(TDialogoNuevaFicha::kNombre), [&](QDialog& d) {
    auto& dialogo = static_cast<TDialogoNuevaFicha&>(d);
    Teclear(dialogo.Cuadros().at(0), QStringLiteral("A medias"));
    // The No answer is queued before the cancel click, so the confirmation takes it and the insert
    // stays open. The later Yes plus reject() closes the dialog and drops the row, leaving one
    // row.
    interaccion_->ResponderMensaje(mbNo);
    dialogo.BotonCancelar()->click();
    EXPECT_EQ(interaccion_->Mensajes().back().Texto, QStringLiteral("¿Está seguro que desea cancelar los cambios?"));
    EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Insercion);  // still open
    interaccion_->ResponderMensaje(mbSi);
    dialogo.reject();
    return dialogo.result();
  });
  n->AgregarRegistroNavegador();
  EXPECT_EQ(tabla_.Estado(), TEstadoConjunto::Navegacion);
  EXPECT_EQ(tabla_.CantidadRegistros(), 1);
  EXPECT_EQ(n->Contador()->text(), QStringLiteral("1 de 1"));
}

TEST_F(TPanelNavegadorTest, DeleteOnlyAfterYes) {
  // No is tried first, then Yes. Each pass starts from two rows and an empty message log, and
  // expects exactly one confirmation. The "2 de 2" expected after No shows that the cursor is left
  // on the last row Filas added.
  for (TBotonMensaje respuesta : {mbNo, mbSi}) {
    tabla_.Vaciar();
    Filas({QStringLiteral("Uno"), QStringLiteral("Dos")});
    TPanelNavegador* n = Navegador();
    interaccion_->Limpiar();
    interaccion_->ResponderMensaje(respuesta);
    n->EliminarRegistroNavegador();
    ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
    EXPECT_EQ(interaccion_->Mensajes()[0].Titulo, QStringLiteral("Confirmación"));
    EXPECT_EQ(interaccion_->Mensajes()[0].Texto, QStringLiteral("¿Está seguro que desea eliminar la ficha actual?"));
    EXPECT_EQ(tabla_.CantidadRegistros(), respuesta == mbSi ? 1 : 2);
    EXPECT_EQ(n->Contador()->text(), respuesta == mbSi ? QStringLiteral("1 de 1") : QStringLiteral("2 de 2"));
    delete n;
  }
}

TEST_F(TPanelNavegadorTest, AFailedMoveRestoresTheCursorReportsAndStillTellsTheView) {
  Filas({QStringLiteral("Uno"), QStringLiteral("Dos")});
  TPanelNavegador* n = Navegador();
  n->Primero();
  // Every move now throws. The panel must put the override cursor back, show the exception text
  // once, still notify the view, and leave record 1 current with Next still enabled.
  tabla_.AntesDeDesplazar = [](TConjuntoDatos&) { throw EConjuntoDatos(QStringLiteral("No se puede mover.")); };
  avisos_.clear();
  n->Siguiente();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto, QStringLiteral("No se puede mover."));
  EXPECT_FALSE(avisos_.empty());
  EXPECT_EQ(tabla_.NumeroRegistro(), 1);
  EXPECT_EQ(n->Contador()->text(), QStringLiteral("1 de 2"));
  EXPECT_TRUE(n->BotonSiguiente()->isEnabled());
}

}  // namespace
