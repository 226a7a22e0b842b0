/*
 * Exercises the form view through the fixture: each test opens the record, then drives the
 * controls with focus changes, clicks, keystrokes or hand-made mouse events, and checks both the
 * widgets and the rows read back with Ejecutar or Filas. Questions and dialogs go through
 * interaccion_, whose answers (ResponderMensaje, ResponderDialogo) must be queued before the
 * action that asks; its recorded messages are checked afterwards. Tests that change item
 * properties through Soporta then call Notificar, MostrarRequeridos or HabilitarPorEvento so the
 * view applies them. Layout and design-mode tests compare pixel geometry, so they depend on the
 * fixture's font and window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "IPropiedadesHojas.h"
#include "ModoDiseno.h"
#include "TCampo.h"
#include "TConfiguracionControles.h"
#include "TConjuntoDatos.h"
#include "TFechaDatos.h"
#include "TFormularioPrueba.h"
#include "TFuenteDatos.h"
#include "TGrillaDatos.h"
#include "TGrupoOpcionesDatos.h"
#include "TScrollBoxContenedor.h"

namespace {

// Joins title and text with ": ", so a title "Información" and a text "Debe especificar la
// denominación." give the exact string the required-value test expects.
QString Informacion(const TMensaje& m) { return m.Titulo + QStringLiteral(": ") + m.Texto; }

// Clicks an option as the mouse does: the option takes the focus (its
// container puts the record into edit), then it is chosen.
void Elegir(TGrupoOpcionesDatos* grupo, int i) {
  QRadioButton* boton = grupo->Boton(i);
  boton->setFocus(Qt::MouseFocusReason);
  // click() emits the same signals as a user's click, so the group's question logic runs;
  // FijarIndiceElegido, used at the end of the option test, does not ask.
  boton->click();
}

}  // namespace

using TFormularioTest = TFormularioPrueba;

TEST_F(TFormularioTest, TypingAndLeavingPostsTheRow) {
  Abrir();
  auto* actividad = Control<QLineEdit>(QStringLiteral("actividad"));
  ASSERT_NE(actividad, nullptr);
  EXPECT_EQ(actividad->text(), QStringLiteral("Actividad uno"));
  actividad->setFocus();
  // setFocus only takes effect once the window is active, so the event loop is run until the edit
  // really has the focus; without this the keystrokes could go elsewhere.
  ASSERT_TRUE(Esperar([&] { return actividad->hasFocus(); }));
  // Selecting everything first makes the typed text replace the loaded value instead of being
  // inserted into it.
  actividad->selectAll();
  // "Proyecto Alfa" is 13 characters, so the counter reads 150 − 13 = 137.
  Teclear(actividad, QStringLiteral("Proyecto Alfa"));
  // The counter tells what is left of the field's 150 characters.
  EXPECT_EQ(actividad->toolTip(), QStringLiteral("Caracteres restantes: 137 de 150"));
  // Moving the focus away is what posts the row; no explicit save is called.
  Control<QPlainTextEdit>(QStringLiteral("objetivos"))->setFocus();
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Actividad FROM Actividades")).toString(), QStringLiteral("Proyecto Alfa"));
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

TEST_F(TFormularioTest, AnEmptyRequiredValueIsRefusedWithItsArticleAndKeepsTheFocus) {
  Abrir();
  auto* actividad = Control<QLineEdit>(QStringLiteral("actividad"));
  actividad->setFocus();
  ASSERT_TRUE(Esperar([&] { return actividad->hasFocus(); }));
  actividad->selectAll();
  // The selection is erased with a real key event rather than setText, so the edit's own change
  // handling runs as it does for a user.
  QKeyEvent borrar(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCoreApplication::sendEvent(actividad, &borrar);
  ASSERT_TRUE(actividad->text().isEmpty());
  // Leaving the empty required field triggers the check that raises the single information
  // message.
  Control<QPlainTextEdit>(QStringLiteral("objetivos"))->setFocus();
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(Informacion(interaccion_->Mensajes()[0]), QStringLiteral("Información: Debe especificar la denominación."));
  // The focus is given back after the message, possibly through the event loop, so it is awaited
  // rather than read at once.
  EXPECT_TRUE(Esperar([&] { return actividad->hasFocus(); }));
  // Nothing was written; the typed (empty) value is still on screen.
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Actividad FROM Actividades")).toString(), QStringLiteral("Actividad uno"));
  EXPECT_TRUE(actividad->text().isEmpty());
}

TEST_F(TFormularioTest, AnEmptyDateBecomesTodayOnLeavingOnlyWhenRequired) {
  Abrir();
  auto* fecha = Control<TFechaDatos>(QStringLiteral("inicio"));
  ASSERT_NE(fecha, nullptr);
  auto* actividad = Control<QLineEdit>(QStringLiteral("actividad"));
  // Optional: left empty, it stays empty.
  fecha->setFocus();
  ASSERT_TRUE(Esperar([&] { return fecha->hasFocus(); }));
  actividad->setFocus();
  // A NULL column means the optional date was not written as today.
  EXPECT_TRUE(Ejecutar(QStringLiteral("SELECT FechaInicio FROM Actividades")).isNull());
  EXPECT_TRUE(fecha->Texto().isEmpty());
  // Required: today, and the focus stays where it went.
  Soporta<IItemPuntoHojaPropiedades>(Contenedor(QStringLiteral("inicio"))->Componente())->FijarRequerido(1);
  fecha->setFocus();
  ASSERT_TRUE(Esperar([&] { return fecha->hasFocus(); }));
  actividad->setFocus();
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT FechaInicio FROM Actividades")).toDate(), QDate::currentDate());
  // Lets any queued focus change run, so the check proves the focus was not pulled back to the
  // date.
  QCoreApplication::processEvents();
  EXPECT_TRUE(actividad->hasFocus());
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

TEST_F(TFormularioTest, OptionGroupAsksBeforeSwitchingOffFilledTargets) {
  // The stored value 1 opens the group on index 0, as checked below, with a filled director that
  // option 2 would clear.
  Ejecutar(QStringLiteral("UPDATE ActividadesInvestigacion SET idTiposInstitucionFinanciadora = 1, "
                          "DirectorApellido = 'Pérez'"));
  // Closing and reopening the queries makes the module read the updated rows before the form is
  // built.
  modulo_->CerrarConsultas();
  modulo_->AbrirConsultas();
  Abrir();
  auto* grupo = Control<TGrupoOpcionesDatos>(QStringLiteral("tipo"));
  auto* director = Control<QLineEdit>(QStringLiteral("director"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->IndiceElegido(), 0);
  EXPECT_TRUE(director->isEnabled());
  // Option 1 is not among the action values: nothing is asked.
  Elegir(grupo, 1);
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  // Option 2 switches the targets off: refused, option 1 comes back.
  interaccion_->ResponderMensaje(mbNo);
  Elegir(grupo, 2);
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto,
            QStringLiteral("La opción seleccionada causará la pérdida de información relacionada. ¿Desea continuar?"));
  // After the refusal the previous choice, index 1, is restored and the director stays enabled.
  EXPECT_EQ(grupo->IndiceElegido(), 1);
  EXPECT_TRUE(director->isEnabled());
  // Accepted: the target is disabled and cleared, and both rows are posted.
  interaccion_->ResponderMensaje(mbSi);
  Elegir(grupo, 2);
  EXPECT_EQ(grupo->IndiceElegido(), 2);
  EXPECT_FALSE(director->isEnabled());
  EXPECT_TRUE(director->text().isEmpty());
  // Leaving the group's area posts the cleared value, so DirectorApellido is read back as NULL.
  Control<QLineEdit>(QStringLiteral("actividad"))->setFocus();
  EXPECT_TRUE(Ejecutar(QStringLiteral("SELECT DirectorApellido FROM ActividadesInvestigacion")).isNull());
  // The program changing the option asks nothing.
  interaccion_->Limpiar();
  grupo->FijarIndiceElegido(0);
  grupo->FijarIndiceElegido(2);
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

TEST_F(TFormularioTest, SwitchingOffAGridDeletesItsRowsOnlyAfterTheQuestionIsAnsweredYes) {
  Ejecutar(QStringLiteral("UPDATE ActividadesInvestigacion SET idTiposInstitucionFinanciadora = 1"));
  // One linked project for the activity, so deleting the grid's rows is visible as a count going
  // from 1 to 0.
  Ejecutar(QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto) "
                          "VALUES (:id, 'Red de laboratorios')"),
           {{QStringLiteral("id"), actividad_}});
  modulo_->CerrarConsultas();
  modulo_->AbrirConsultas();
  Abrir();
  // The grid answers to the event the option group's line switches off.
  Soporta<IItemPuntoHojaPropiedades>(Contenedor(QStringLiteral("vinculos"))->Componente())->FijarEventoID(5);
  auto* grupo = Control<TGrupoOpcionesDatos>(QStringLiteral("tipo"));
  auto* grilla = Control<TGrillaDatos>(QStringLiteral("vinculos"));
  ASSERT_NE(grilla, nullptr);
  interaccion_->ResponderMensaje(mbNo);
  Elegir(grupo, 2);
  // With No the row survives and the grid stays enabled.
  EXPECT_EQ(Filas(QStringLiteral("VinculacionOtrosProyectos")), 1);
  EXPECT_TRUE(grilla->isEnabled());
  interaccion_->ResponderMensaje(mbSi);
  Elegir(grupo, 2);
  // Two messages: one for the refused attempt and one for the accepted one.
  EXPECT_EQ(interaccion_->Mensajes().size(), 2u);
  EXPECT_FALSE(grilla->isEnabled());
  EXPECT_EQ(Filas(QStringLiteral("VinculacionOtrosProyectos")), 0);
}

TEST_F(TFormularioTest, CheckBoxAsksEachTimeItSwitchesTargetsOff) {
  Abrir();
  auto* casilla = Control<QCheckBox>(QStringLiteral("casilla"));
  auto* nombre = Control<QLineEdit>(QStringLiteral("nombre"));
  ASSERT_NE(casilla, nullptr);
  interaccion_->ResponderMensaje(mbNo);
  // Checking the box switches its targets off, so it asks; with No the box stays unchecked.
  casilla->click();
  EXPECT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_FALSE(casilla->isChecked());
  EXPECT_TRUE(nombre->isEnabled());
  interaccion_->ResponderMensaje(mbSi);
  casilla->click();
  EXPECT_TRUE(casilla->isChecked());
  EXPECT_FALSE(nombre->isEnabled());
  casilla->click();  // unchecking switches them on without a question
  // Still two messages: the uncheck added none.
  EXPECT_EQ(interaccion_->Mensajes().size(), 2u);
  EXPECT_TRUE(nombre->isEnabled());
}

TEST_F(TFormularioTest, RequiredFieldsTurnRedUntilTheControlIsEntered) {
  Abrir();
  auto* actividad = Control<QLineEdit>(QStringLiteral("actividad"));
  IControlDatos* datos = ComoControlDatos(actividad);
  // The colour before marking, compared after the control is entered.
  const TColor antes = datos->Color();
  // Only required components (or ones with a reference) are painted.
  Soporta<IItemPuntoHojaPropiedades>(Contenedor(QStringLiteral("actividad"))->Componente())->FijarRequerido(1);
  // Each entry names the item's line, the dataset and the field that is missing.
  presentador_->MostrarRequeridos({{Contenedor(QStringLiteral("actividad"))->Componente()->ObtenerLinea(),
                                    QStringLiteral("ndsActividadesInvestigacion"), QStringLiteral("Actividad")}});
  EXPECT_EQ(datos->Color(), kColorRequerido);
  EXPECT_EQ(datos->ColorFuente(), kColorBlanco);
  // The required colour shows as a pure red base in the edit's palette.
  EXPECT_EQ(actividad->palette().color(QPalette::Base), QColor(255, 0, 0));
  actividad->setFocus();
  ASSERT_TRUE(Esperar([&] { return actividad->hasFocus(); }));
  // Entering the control takes the red away: the background returns to its earlier colour and the
  // text to the window text colour.
  EXPECT_EQ(datos->Color(), antes);
  EXPECT_EQ(datos->ColorFuente(), kColorTextoVentana);
}

// A missing value in a grid's dataset marks every row of the grid whose
// column is empty.
TEST_F(TFormularioTest, RequiredFieldsMarkTheGridRowsWhoseColumnIsEmpty) {
  // Three rows, "Uno", NULL and "Tres"; NULLIF turns the empty string into NULL, so only the
  // middle row has no project.
  for (const char* proyecto : {"Uno", "", "Tres"})
    Ejecutar(QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto) SELECT "
                            "idActividadesInvestigacion, NULLIF(:p, '') FROM ActividadesInvestigacion"),
             {{QStringLiteral("p"), QString::fromLatin1(proyecto)}});
  modulo_->CerrarConsultas();
  modulo_->AbrirConsultas();
  Abrir();
  auto* grilla = Control<TGrillaDatos>(QStringLiteral("vinculos"));
  ASSERT_EQ(grilla->Modelo()->rowCount(), 3);
  const int linea = Contenedor(QStringLiteral("vinculos"))->Componente()->ObtenerLinea();
  const TCampoRequeridoVacio faltante{linea, QStringLiteral("ndsVinculacionOtrosProyectos"), QStringLiteral("proyecto"), 1};
  // The same entry given twice gives one mark: row 1, the NULL row, counted from 0.
  presentador_->MostrarRequeridos({faltante, faltante});
  EXPECT_EQ(grilla->FilasResaltadas(), QStringList{QStringLiteral("1")});
}

// A marked row stays marked as itself: red while its value is missing, not
// red once it is filled, and the mark does not pass to another row when a
// row before it is deleted; a new scan replaces the marks.
TEST_F(TFormularioTest, GridRowMarksFollowTheRowAndItsValue) {
  // Rows 0 to 3 are "Uno", NULL, "Tres" and NULL, so the marks go on rows 1 and 3.
  for (const char* proyecto : {"Uno", "", "Tres", ""})
    Ejecutar(QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto) SELECT "
                            "idActividadesInvestigacion, NULLIF(:p, '') FROM ActividadesInvestigacion"),
             {{QStringLiteral("p"), QString::fromLatin1(proyecto)}});
  modulo_->CerrarConsultas();
  modulo_->AbrirConsultas();
  Abrir();
  auto* grilla = Control<TGrillaDatos>(QStringLiteral("vinculos"));
  TConjuntoDatos* vinculos = grilla->FuenteDatos()->ConjuntoDatos();
  ASSERT_EQ(vinculos->CantidadRegistros(), 4);
  const int linea = Contenedor(QStringLiteral("vinculos"))->Componente()->ObtenerLinea();
  auto fila = [&](int n) {
    return TCampoRequeridoVacio{linea, QStringLiteral("ndsVinculacionOtrosProyectos"), QStringLiteral("Proyecto"), n};
  };
  presentador_->MostrarRequeridos({fila(1), fila(3)});
  EXPECT_EQ(grilla->FilasResaltadas(), (QStringList{"1", "3"}));
  // Deleting the first row moves the marked rows up with their marks.
  vinculos->FijarNumeroRegistro(1);
  vinculos->Eliminar();
  // After the delete the NULL rows are now at 0 and 2, and their marks moved with them.
  EXPECT_EQ(grilla->FilasResaltadas(), (QStringList{"0", "2"}));
  // Filling one in takes its mark away at once.
  vinculos->FijarNumeroRegistro(1);
  vinculos->Editar();
  vinculos->CampoPorNombre(QStringLiteral("Proyecto")).FijarComoTexto(QStringLiteral("Cero"));
  vinculos->Guardar();
  EXPECT_EQ(grilla->FilasResaltadas(), QStringList{"2"});
  // The mark stays with the row until the next scan, which replaces the marks.
  vinculos->FijarNumeroRegistro(1);
  vinculos->Editar();
  // Setting the value back to NULL makes the row's mark show again, as the row still carries it.
  vinculos->CampoPorNombre(QStringLiteral("Proyecto")).FijarValor(QVariant());
  vinculos->Guardar();
  EXPECT_EQ(grilla->FilasResaltadas(), (QStringList{"0", "2"}));
  // A new scan naming only row 2 replaces every earlier mark.
  presentador_->MostrarRequeridos({fila(2)});
  EXPECT_EQ(grilla->FilasResaltadas(), QStringList{"2"});
}

// Event ids 260, 770 and 1025 leave a remainder of 5 when divided by 255, as does 5 itself, so
// event 5 matches the first four controls; 6 does not, and only "inicio" stays enabled.
TEST_F(TFormularioTest, HabilitarPorEventoMatchesTheIdModulo255) {
  Abrir();
  const QString nombres[] = {QStringLiteral("actividad"), QStringLiteral("objetivos"), QStringLiteral("director"),
                             QStringLiteral("nombre"), QStringLiteral("inicio")};
  const int eventos[] = {5, 260, 770, 1025, 6};
  for (int i = 0; i < 5; ++i)
    Soporta<IItemPuntoHojaPropiedades>(Contenedor(nombres[i])->Componente())->FijarEventoID(eventos[i]);
  EXPECT_TRUE(vista_->HabilitarPorEvento(false, false, {5}));
  for (int i = 0; i < 5; ++i) {
    // The control is the first direct child widget of its container.
    QWidget* control = Contenedor(nombres[i])->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0);
    EXPECT_EQ(control->isEnabled(), i == 4) << nombres[i].toStdString();
  }
}

TEST_F(TFormularioTest, LayoutFollowsTheGeneralProperties) {
  Abrir();
  TPanelContenedor* titulo = Contenedor(QStringLiteral("titulo"));
  TPanelContenedor* actividad = Contenedor(QStringLiteral("actividad"));
  TPanelContenedor* director = Contenedor(QStringLiteral("director"));
  TPanelContenedor* nombre = Contenedor(QStringLiteral("nombre"));
  // The first line starts at the border; a new line starts below the last container.
  EXPECT_EQ(titulo->pos(), QPoint(4, 4));
  EXPECT_EQ(actividad->y(), titulo->y() + titulo->height());
  EXPECT_EQ(actividad->x(), 4);
  // A single-line edit is as high as its 8-point font needs (21), and its
  // container follows: margin 10 + 21 + 3, and the border.
  EXPECT_EQ(actividad->size(), QSize(302, 36));
  EXPECT_EQ(Control<QLineEdit>(QStringLiteral("actividad"))->height(), 21);
  // Alineacion 0 continues the line right of the previous container.
  EXPECT_EQ(nombre->x(), director->x() + director->width() + 1);
  EXPECT_EQ(nombre->y(), director->y());
  // A right-anchored container reaches the border of the window.
  TPanelContenedor* objetivos = Contenedor(QStringLiteral("objetivos"));
  // QRect::right() is the last pixel inside, so the edge is right() + 1, and it must sit 4 pixels
  // from the parent's width.
  EXPECT_EQ(objetivos->geometry().right() + 1, objetivos->parentWidget()->width() - 4);
  // The buttons beside a right-anchored grid move with its right edge.
  TPanelContenedor* vinculos = Contenedor(QStringLiteral("vinculos"));
  auto* agregar = vinculos->findChild<QPushButton*>();
  // The distance from the grid's right edge to its button, which must stay the same after
  // widening.
  const int derecha = vinculos->width() - agregar->x();
  vinculos->resize(vinculos->width() + 50, vinculos->height());
  EXPECT_EQ(vinculos->width() - agregar->x(), derecha);
  // Alto 30 is an edit, 31 a memo; a refresh in place recreates the control.
  auto props = Soporta<IItemPuntoPropiedades>(actividad->Componente());
  props->FijarAlto(30);
  // A refresh with 1 rebuilds the item in place, choosing the control from the new height.
  presentador_->Notificar(1);
  EXPECT_NE(Control<QLineEdit>(QStringLiteral("actividad")), nullptr);
  props->FijarAlto(31);
  presentador_->Notificar(1);
  EXPECT_EQ(Control<QLineEdit>(QStringLiteral("actividad")), nullptr);
  EXPECT_NE(Control<QPlainTextEdit>(QStringLiteral("actividad")), nullptr);
  // The same container object is kept while its control is replaced.
  EXPECT_EQ(Contenedor(QStringLiteral("actividad")), actividad);  // re-used
  // AmpliarAlturas: text boxes over 25 triple, grids double, 25 stays as
  // high as its font.
  vista_->FijarAmpliarAlturas(true);
  // 26 is above 25, so it is tripled to 78 and, being below 31, stays an edit.
  props->FijarAlto(26);
  Soporta<IItemPuntoPropiedades>(Contenedor(QStringLiteral("director"))->Componente())->FijarAlto(25);
  presentador_->Notificar(1);
  EXPECT_EQ(Control<QPlainTextEdit>(QStringLiteral("actividad")), nullptr);
  EXPECT_EQ(Control<QLineEdit>(QStringLiteral("actividad"))->height(), 78);
  EXPECT_EQ(Control<QLineEdit>(QStringLiteral("director"))->height(), 21);
  EXPECT_EQ(Control<TGrillaDatos>(QStringLiteral("vinculos"))->height(), 200);
}

TEST_F(TFormularioTest, AMalformedColumnListFailsThePointLoadWithoutAHalfBuiltGrid) {
  // A copy of the definition where the column widths "200" become the text "doscientos", which
  // cannot be read as a number.
  QFile archivo(Ruta() + QStringLiteral("columnas.edf"));
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
  archivo.write(Definicion().replace(QStringLiteral("Medidas=\"200\""), QStringLiteral("Medidas=\"doscientos\"")).toLatin1());
  archivo.close();
  // The form is built from this file instead of the fixture's definition.
  presentador_->AbrirDefinicion(archivo.fileName());
  try {
    Abrir();
    ADD_FAILURE() << "the point loaded";
  } catch (const EColumnasGrilla& error) {
    // The error names the bad value so it can be found in the file.
    EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("doscientos")));
  }
  // No grid may be left in the canvas after the failed load.
  EXPECT_EQ(vista_->ObtenerContenedorInterno()->findChild<TGrillaDatos*>(), nullptr);
}

TEST_F(TFormularioTest, ADetailDialogAddsWithOkAndAsksBeforeCancelling) {
  Abrir();
  auto escribir = [](QDialog& d, const QString& texto) {
    // The dialog is shown before focusing, since only a visible widget takes the focus.
    d.show();
    auto* edit = d.findChild<QLineEdit*>();
    edit->setFocus();
    Teclear(edit, texto);
  };
  // OK posts the new row.
  interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Agregar proyecto vinculado"));
    escribir(d, QStringLiteral("Red de laboratorios"));
    d.findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
    return d.result();
  });
  const QStringList tablas{QStringLiteral("ndsVinculacionOtrosProyectos")};
  // True because the dialog was accepted, and the new row is posted.
  EXPECT_TRUE(presentador_->MostrarDetalle(1, tablas, QString(), 1, true, false, false, false));
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT Proyecto FROM VinculacionOtrosProyectos")).toString(),
            QStringLiteral("Red de laboratorios"));
  // Cancel with typed data asks; Yes discards.
  interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), [&](QDialog& d) {
    escribir(d, QStringLiteral("Descartado"));
    d.findChild<QPushButton*>(QStringLiteral("Cancelar"))->click();
    return d.result();
  });
  // Answers the question raised by cancelling with data typed.
  interaccion_->ResponderMensaje(mbSi);
  EXPECT_FALSE(presentador_->MostrarDetalle(1, tablas, QString(), 1, true, false, false, false));
  EXPECT_EQ(interaccion_->Mensajes().back().Texto, QStringLiteral("¿Está seguro que desea cancelar los cambios?"));
  // Only the row added with OK remains; the discarded one was never posted.
  EXPECT_EQ(Filas(QStringLiteral("VinculacionOtrosProyectos")), 1);
}

TEST_F(TFormularioTest, PostFirstKeepsTheRowOnCancelUnlessATransactionRollsItBack) {
  Abrir();
  const QStringList tablas{QStringLiteral("ndsVinculacionOtrosProyectos")};
  interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), [&](QDialog& d) {
    d.findChild<QPushButton*>(QStringLiteral("Cancelar"))->click();
    return d.result();
  });
  // The row is posted before the dialog opens, so cancelling still leaves it: one row.
  EXPECT_FALSE(presentador_->MostrarDetalle(1, tablas, QString(), 1, true, false, false, true));
  EXPECT_EQ(Filas(QStringLiteral("VinculacionOtrosProyectos")), 1);
  // With the transaction the cancelled row is rolled back, so the count stays at the one row from
  // the first call.
  EXPECT_FALSE(presentador_->MostrarDetalle(1, tablas, QString(), 1, true, false, true, true));
  EXPECT_EQ(Filas(QStringLiteral("VinculacionOtrosProyectos")), 1);
}

TEST_F(TFormularioTest, AViewOnlyDialogClosesWithCerrar) {
  Abrir();
  QString texto;
  interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), [&](QDialog& d) {
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("Aceptar")), nullptr);
    auto* cerrar = d.findChild<QPushButton*>(QStringLiteral("Cancelar"));
    texto = cerrar->text();
    cerrar->click();
    return d.result();
  });
  EXPECT_FALSE(presentador_->MostrarDetalle(1, std::nullopt, QString(), 0, false, false, false, false));
  // The & marks the button's keyboard mnemonic.
  EXPECT_EQ(texto, QStringLiteral("&Cerrar"));
}

TEST_F(TFormularioTest, ASelectionDialogWithOtherTextOpensTickedAndReturnsTheText) {
  Abrir();
  interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Seleccionar proyecto vinculado"));
    auto* casilla = d.findChild<QCheckBox*>(QStringLiteral("CasillaOtro"));
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("EditOtro"));
    EXPECT_TRUE(casilla->isChecked());
    EXPECT_TRUE(casilla->font().bold());
    EXPECT_TRUE(edit->isEnabled());
    // While the free-text box is ticked the composed panel is disabled.
    EXPECT_FALSE(d.findChild<TScrollBoxContenedor*>(QStringLiteral("pnlCompuesto"))->isEnabled());
    edit->setText(QStringLiteral("Otro proyecto"));
    d.accept();
    return d.result();
  });
  // A non-empty text makes the dialog open with the free-text box ticked, and on accept the
  // variable receives the edited text.
  QString otro = QStringLiteral("Algo");
  EXPECT_TRUE(presentador_->MostrarSeleccion(1, otro, QStringLiteral("Proyecto"),
                                             QStringLiteral("ndsVinculacionOtrosProyectos"), true));
  EXPECT_EQ(otro, QStringLiteral("Otro proyecto"));
}

TEST_F(TFormularioTest, AceptarDemandsOnlyTheRequiredFieldsOfBoxesThatAreEnabled) {
  Abrir();
  std::vector<QString> demandas;
  // Collects each required-field message instead of letting the presenter report it.
  presentador_->FijarAlFaltarRequerido(
      [&](int, int, int, const QString& mensaje) { demandas.push_back(mensaje); });
  const QStringList tablas{QStringLiteral("ndsVinculacionOtrosProyectos")};
  // The boxes disabled as a whole, as the selection list is while its
  // free-text box is ticked: nothing of theirs is demanded.
  for (const bool habilitadas : {false, true}) {
    SCOPED_TRACE(habilitadas);
    demandas.clear();
    interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), [&](QDialog& d) {
      // Disabling the whole panel must suppress the demand for its empty required field; enabling
      // it brings the demand back.
      d.findChild<TScrollBoxContenedor*>(QStringLiteral("pnlCompuesto"))->setEnabled(habilitadas);
      d.findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
      return d.result();
    });
    // The result is not checked; only the demands collected during Aceptar matter.
    presentador_->MostrarDetalle(1, tablas, QString(), 1, true, false, false, false);
    EXPECT_EQ(demandas, habilitadas ? std::vector<QString>{QStringLiteral("Debe especificar el proyecto.")}
                                    : std::vector<QString>{});
  }
}

// The program's own definition over the record: every container is laid out
// inside the window, none overlaps another, and texts keep their accents.
// With VEDAV_CAPTURA set to a file name the form is also written as a PNG.
TEST_F(TFormularioTest, TheProgramsDefinitionIsLaidOutWithoutOverlaps) {
  presentador_->AbrirDefinicion(InstalarDefinicionPrograma());
  // A fixed window size makes the layout checks independent of the default size.
  ventana_->resize(900, 700);
  Abrir();
  const auto contenedores = vista_->ObtenerContenedores();
  // The program's definition has more than 20 containers; fewer would mean it was not loaded.
  ASSERT_GT(contenedores.size(), 20u);
  for (size_t i = 0; i < contenedores.size(); ++i) {
    // Hidden containers take no space, so they are left out of the overlap checks.
    if (contenedores[i]->isHidden()) continue;
    EXPECT_GE(contenedores[i]->x(), 0);
    for (size_t j = i + 1; j < contenedores.size(); ++j) {
      if (contenedores[j]->isHidden()) continue;
      EXPECT_FALSE(contenedores[i]->geometry().intersects(contenedores[j]->geometry())) << i << " " << j;
    }
  }
  // Every control lies inside its container.
  for (TPanelContenedor* c : contenedores)
    for (QWidget* control : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control->isHidden()) continue;
      EXPECT_TRUE(c->rect().contains(control->geometry()))
          << Soporta<IItemPuntoPropiedades>(c->Componente())->ObtenerNombre().toStdString();
    }
  bool acentos = false;
  for (QLabel* etiqueta : vista_->ObtenerContenedorInterno()->findChildren<QLabel*>())
    acentos = acentos || etiqueta->text().contains(QStringLiteral("ó"));
  EXPECT_TRUE(acentos);
  if (const QString captura = qEnvironmentVariable("VEDAV_CAPTURA"); !captura.isEmpty()) {
    auto* interno = vista_->ObtenerContenedorInterno();
    // The canvas is grabbed and saved to the path named by the variable.
    interno->Lienzo()->grab().save(captura);
  }
}

namespace {

// Sends a press and a release at the same point with the given modifiers; the global position is
// mapped from the local one so handlers reading either see the same place.
void Pulsar(QWidget* control, QPoint punto, Qt::KeyboardModifiers teclas = Qt::NoModifier) {
  const QPointF global = control->mapToGlobal(QPointF(punto));
  QMouseEvent pulsar(QEvent::MouseButtonPress, QPointF(punto), global, Qt::LeftButton, Qt::LeftButton, teclas);
  QCoreApplication::sendEvent(control, &pulsar);
  QMouseEvent soltar(QEvent::MouseButtonRelease, QPointF(punto), global, Qt::LeftButton, Qt::NoButton, teclas);
  QCoreApplication::sendEvent(control, &soltar);
}

}  // namespace

// In design mode a click selects a container (or, with shift, adds it), a
// click on a control selects the control's container, and the selected
// containers show three handles; dragging the corner handle resizes the
// component in the model.
TEST_F(TFormularioTest, InDesignModeClicksSelectContainersAndTheCornerHandleResizes) {
  struct TRestaurar {
    // Resets the global design-mode flag when the test leaves, even through a failed ASSERT that
    // returns early.
    ~TRestaurar() { ModoDiseno = false; }
  } restaurar;
  ModoDiseno = true;
  Abrir();
  TPanelContenedor* actividad = Contenedor(QStringLiteral("actividad"));
  TPanelContenedor* director = Contenedor(QStringLiteral("director"));
  // Every container has four handles, but a selected one shows only three.
  ASSERT_EQ(actividad->Manijas().size(), 4u);
  std::vector<std::pair<PComponente, bool>> avisos;
  vista_->AlSeleccionar = [&](const PComponente& c, bool s) { avisos.emplace_back(c, s); };
  auto manijasVisibles = [](TPanelContenedor* c) {
    int n = 0;
    for (const auto& m : c->Manijas()) n += m && m->isVisibleTo(c) ? 1 : 0;
    return n;
  };

  Pulsar(actividad, QPoint(2, 2));
  EXPECT_TRUE(actividad->Seleccionado());
  EXPECT_EQ(manijasVisibles(actividad), 3);
  ASSERT_EQ(avisos.size(), 1u);
  // The selection callback gets the component and true for the newly selected container.
  EXPECT_EQ(avisos[0], std::make_pair(actividad->Componente(), true));

  // A click on the control selects its container and deselects the previous one.
  Pulsar(Control<QLineEdit>(QStringLiteral("director")), QPoint(5, 5));
  EXPECT_TRUE(director->Seleccionado());
  EXPECT_FALSE(actividad->Seleccionado());
  EXPECT_EQ(manijasVisibles(actividad), 0);

  // With shift the click adds to the selection instead of replacing it.
  Pulsar(actividad, QPoint(2, 2), Qt::ShiftModifier);
  EXPECT_TRUE(actividad->Seleccionado());
  EXPECT_TRUE(director->Seleccionado());

  auto props = Soporta<IItemPuntoPropiedades>(director->Componente());
  const int ancho = props->ObtenerAncho(), alto = props->ObtenerAlto();
  // Index 2 holds the corner handle, type 2.
  TManija* esquina = director->Manijas()[2];
  ASSERT_EQ(esquina->Tipo(), 2);
  const QPointF desde = esquina->mapToGlobal(QPointF(2, 2));
  QMouseEvent pulsar(QEvent::MouseButtonPress, QPointF(2, 2), desde, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(esquina, &pulsar);
  // Moving 30 right and 10 down while pressed resizes the component in the model at once, before
  // release.
  QMouseEvent mover(QEvent::MouseMove, QPointF(32, 12), desde + QPointF(30, 10), Qt::NoButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(esquina, &mover);
  EXPECT_EQ(props->ObtenerAncho(), ancho + 30);
  EXPECT_EQ(props->ObtenerAlto(), alto + 10);
  QMouseEvent soltar(QEvent::MouseButtonRelease, QPointF(32, 12), desde + QPointF(30, 10), Qt::LeftButton,
                     Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(esquina, &soltar);  // rebuilds the form with the new measures
  // The rebuilt container is 2 pixels wider than the component's width.
  EXPECT_EQ(Contenedor(QStringLiteral("director"))->width(), ancho + 30 + 2);
}
