// What the teacher types reaches the record as typed: dates, amounts and
// empty optional values through the program's own form, grids that follow
// their activity after a generation, stored choices applied at open and after
// moves, and a detail dialog that keeps an invalid value for correction.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QKeyEvent>

#include "OperacionesFicha.h"
#include "TCasillaDatos.h"
#include "TComboDatos.h"
#include "TEdicionDatos.h"
#include "TFechaDatos.h"
#include "TFormularioPrueba.h"
#include "TGrillaDatos.h"
#include "TGrupoOpcionesDatos.h"
#include "TLookupDatos.h"
#include "TnxMemQuery.h"
#include "TvfCelda.h"
#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"

namespace {

const QString kNoValido =
    QStringLiteral("El valor que está intentando ingresar no es válido. Por favor verifique el tipo de información "
                   "ingresada.");
const QString kPerdida =
    QStringLiteral("La opción seleccionada causará la pérdida de información relacionada. ¿Desea continuar?");

QString Item(const QString& atributos) {
  return QStringLiteral("<Item %1 Ancho=\"250\" Alto=\"21\" Margen=\"10\" Alineacion=\"1\" Visible=\"1\">\r\n</Item>")
      .arg(atributos);
}

// A definition of one point over the activities (and a hidden detail point).
QString DefinicionPrueba(const QStringList& items, const QStringList& detalle = {}) {
  return QStringList{
      QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
      QStringLiteral("<Vedav Nombre=\"Prueba\" Resumen=\"Prueba\" Titulo=\"Prueba\" Detalle=\"Prueba\">"),
      QStringLiteral("<Punto Nombre=\"1\" Resumen=\"Uno\" Titulo=\"Actividad\" Detalle=\"Uno\" Visible=\"1\">"),
      items.join(QStringLiteral("\r\n")),
      QStringLiteral("</Punto>"),
      QStringLiteral("<Punto Nombre=\"2\" Resumen=\"Dos\" Titulo=\"proyecto\" Detalle=\"Dos\" Visible=\"0\">"),
      detalle.join(QStringLiteral("\r\n")),
      QStringLiteral("</Punto>"),
      QStringLiteral("</Vedav>"),
  }
      .join(QStringLiteral("\r\n"));
}

// The add/modify/delete grid of the links to other projects, whose dialog is
// the hidden point.
QString Grilla() {
  return QStringLiteral(
      "<Item Nombre=\"vinculos\" Tipo=\"10\" Ancho=\"385\" Alto=\"100\" Margen=\"10\" Alineacion=\"1\" "
      "Visible=\"1\" Tabla=\"ndsVinculacionOtrosProyectos\" Campos=\"Proyecto\" Titulos=\"Proyecto\" "
      "Medidas=\"200\" Punto=\"1\" TablaABM=\"ndsVinculacionOtrosProyectos\" BotonAgregar=\"1\" "
      "BotonModificar=\"1\" BotonEliminar=\"1\">\r\n</Item>");
}

}  // namespace

class TFormularioEntradaTest : public TFormularioPrueba {
 protected:
  void SetUp() override {
    TFormularioPrueba::SetUp();
    localAnterior_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
  }
  void TearDown() override {
    TFormularioPrueba::TearDown();
    QLocale::setDefault(localAnterior_);
  }

  void UsarDefinicion(const QString& texto) {
    QFile archivo(Ruta() + QStringLiteral("entrada.edf"));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(texto.toUtf8());
    archivo.close();
    presentador_->AbrirDefinicion(archivo.fileName());
  }
  void Reabrir() {
    modulo_->CerrarConsultas();
    modulo_->AbrirConsultas();
  }
  // Keys go to whatever has the focus, as the keyboard's do.
  static QWidget* Foco() { return QApplication::focusWidget(); }
  static void Tecla(Qt::Key tecla) {
    QKeyEvent pulsar(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(Foco(), &pulsar);
    QKeyEvent soltar(QEvent::KeyRelease, tecla, Qt::NoModifier);
    if (Foco()) QCoreApplication::sendEvent(Foco(), &soltar);
  }
  static void Tab() { Tecla(Qt::Key_Tab); }
  // Types over the whole text of the focused edit (Backspace for none).
  static void Escribir(const QString& texto) {
    if (auto* edit = qobject_cast<QLineEdit*>(Foco())) edit->selectAll();
    if (texto.isEmpty())
      Tecla(Qt::Key_Backspace);
    else
      Teclear(Foco(), texto);
  }
  QVariant Valor(const char* campo) {
    return Ejecutar(QStringLiteral("SELECT %1 FROM Actividades A INNER JOIN ActividadesInvestigacion AI "
                                   "ON (A.idActividades = AI.idActividades) WHERE AI.idActividadesInvestigacion = %2")
                        .arg(QString::fromLatin1(campo))
                        .arg(actividad_));
  }

  QLocale localAnterior_;
};

// Tab and mouse focus changes across the date boxes and the amount of the
// program's own form: every key lands in the box it was typed into, a
// required date left empty gets today, an optional one and an emptied amount
// stay NULL, a mistyped date keeps its text with one message, and the cents
// of an amount are kept.
TEST_F(TFormularioEntradaTest, KeysTypedThroughTheProgramsFormReachTheRecordAsTyped) {
  TnxMemQuery& actividades = modulo_->nxqActividadesInvestigacion();
  // A new activity starts without amount or dates nobody gave.
  actividades.Agregar();
  for (const char* campo : {"MontoFinanciado", "FechaInicio", "FechaFinalizacion"})
    EXPECT_TRUE(actividades.CampoPorNombre(QString::fromLatin1(campo)).EsNulo()) << campo;
  actividades.Cancelar();

  presentador_->AbrirDefinicion(InstalarDefinicionPrograma());
  ventana_->resize(900, 700);
  Abrir();
  auto* inicio = Control<TFechaDatos>(QStringLiteral("tFecha5"));      // required
  auto* fin = Control<TFechaDatos>(QStringLiteral("tFecha6"));         // optional
  auto* monto = Control<TEdicionDatos>(QStringLiteral("tCuadro13"));  // optional amount
  ASSERT_TRUE(inicio && fin && monto);

  // The required date, left empty with Tab: today, and the focus moves on.
  inicio->Editor()->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(Esperar([&] { return inicio->Editor()->hasFocus(); }));
  Tab();
  EXPECT_TRUE(Esperar([&] { return fin->Editor()->hasFocus(); }));
  EXPECT_EQ(Valor("A.FechaInicio").toDate(), QDate::currentDate());
  // The optional one, left empty with Tab: stays NULL.
  Tab();
  EXPECT_FALSE(fin->Editor()->hasFocus());
  EXPECT_TRUE(Valor("A.FechaFinalizacion").isNull());

  // Emptying the required date and clicking into the amount: the digits typed
  // at once land in the amount, the date gets today.
  inicio->Editor()->setFocus(Qt::MouseFocusReason);
  Escribir(QString());
  monto->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(Foco(), monto);
  Escribir(QString());
  EXPECT_EQ(Foco(), monto);
  fin->Editor()->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(Valor("AI.MontoFinanciado").isNull());  // an emptied amount is NULL, not 0
  EXPECT_EQ(Valor("A.FechaInicio").toDate(), QDate::currentDate());
  monto->setFocus(Qt::MouseFocusReason);
  Escribir(QStringLiteral("2.500.000,75"));
  EXPECT_EQ(monto->text(), QStringLiteral("2.500.000,75"));
  fin->Editor()->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(Valor("AI.MontoFinanciado").value<TImporte>(), TImporte::DesdeDiezmilesimos(25000007500));

  // A mistyped date: one message, the text kept, the focus back for correction.
  interaccion_->Limpiar();
  ASSERT_EQ(Foco(), fin->Editor());
  Escribir(QStringLiteral("31/02/2025"));
  Tab();
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto, kNoValido);
  EXPECT_TRUE(Esperar([&] { return fin->Editor()->hasFocus(); }));
  EXPECT_EQ(fin->Texto(), QStringLiteral("31/02/2025"));
  EXPECT_TRUE(Valor("A.FechaFinalizacion").isNull());
  Escribir(QStringLiteral("28/02/2025"));
  Tab();
  EXPECT_EQ(Valor("A.FechaFinalizacion").toDate(), QDate(2025, 2, 28));
  EXPECT_EQ(interaccion_->Mensajes().size(), 1u);
}

// A new researcher's default participation is one of the list's values.
TEST_F(TFormularioEntradaTest, TheDefaultParticipationIsAValueOfItsList) {
  QFile definicion(InstalarDefinicionPrograma());
  ASSERT_TRUE(definicion.open(QIODevice::ReadOnly));
  const QString texto = QString::fromLatin1(definicion.readAll());
  const qsizetype item = texto.indexOf(QStringLiteral("Campo=\"Participacion\""));
  ASSERT_GE(item, 0);
  const QString linea = texto.mid(item, texto.indexOf(u'\n', item) - item);
  TnxMemQuery& participantes = modulo_->Consulta(TdmFicha::InvestigadoresParticipantesCarrera);
  participantes.Agregar();
  const QString valor = participantes.CampoPorNombre(QStringLiteral("Participacion")).ComoTexto();
  participantes.Cancelar();
  EXPECT_TRUE(linea.contains(QStringLiteral("&#10;") + valor + u'"') ||
              linea.contains(QStringLiteral("Items=\"") + valor + QStringLiteral("&#13;")))
      << valor.toStdString();
}

// After "Generar ficha" the record is connected again and the activities
// open on their first row: moving to another activity shows its own rows in
// the grid at once, and a delete from there removes only that activity's row.
TEST_F(TFormularioEntradaTest, AGridFollowsItsActivityAfterAGeneration) {
  const qint64 dos = NuevaActividad(QStringLiteral("Actividad dos"));  // sorts first
  Ejecutar(QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto) "
                          "VALUES (%1, 'Proyecto de uno'); "
                          "INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto) "
                          "VALUES (%2, 'Proyecto de dos')")
               .arg(actividad_)
               .arg(dos));
  Reabrir();
  Abrir();
  TnxMemQuery& actividades = modulo_->nxqActividadesInvestigacion();
  auto* grilla = Control<TGrillaDatos>(QStringLiteral("vinculos"));
  ASSERT_NE(grilla, nullptr);
  auto filas = [&] {
    QStringList proyectos;
    for (int i = 0; i < grilla->Vista()->model()->rowCount(); ++i) proyectos << grilla->Vista()->model()->index(i, 0).data().toString();
    return proyectos;
  };
  EXPECT_EQ(filas(), QStringList{QStringLiteral("Proyecto de dos")});
  actividades.Siguiente();
  ASSERT_EQ(actividades.CampoPorNombre(QStringLiteral("idActividadesInvestigacion")).ComoEntero(), actividad_);
  EXPECT_EQ(filas(), QStringList{QStringLiteral("Proyecto de uno")});

  ASSERT_TRUE(cfGenerarFicha(*modulo_, Ruta() + QStringLiteral("Generada.qlv06")));
  EXPECT_EQ(filas(), QStringList{QStringLiteral("Proyecto de dos")});
  actividades.Siguiente();
  ASSERT_EQ(actividades.CampoPorNombre(QStringLiteral("idActividadesInvestigacion")).ComoEntero(), actividad_);
  EXPECT_EQ(filas(), QStringList{QStringLiteral("Proyecto de uno")});
  modulo_->Consulta(TdmFicha::VinculacionOtrosProyectos).Eliminar();
  EXPECT_EQ(Filas(QStringLiteral("VinculacionOtrosProyectos"), QStringLiteral("idActividadesInvestigacion = %1").arg(dos)), 1);
  EXPECT_EQ(Filas(QStringLiteral("VinculacionOtrosProyectos")), 1);
  actividades.Primero();
  EXPECT_EQ(filas(), QStringList{QStringLiteral("Proyecto de dos")});
}

// Each kind of choice control with a stored value that switches its target
// off: the target is off when the form opens and after every move back to
// that activity, on for the other one; a change by the teacher that would
// clear the filled-in target asks first, and No keeps everything.
TEST_F(TFormularioEntradaTest, StoredChoicesSwitchTheirTargetsAtOpenAndAfterMoves) {
  const QString t = QStringLiteral("Tabla=\"ndsActividadesInvestigacion\"");
  struct TCaso {
    const char* nombre;
    QString item;
    QString valorApagado;   // SQL assignment of the activity that sorts first
    QString valorEncendido;  // and of the other one
    std::function<void(QWidget*)> apagar;  // the teacher's change to the switching-off value
  };
  const std::vector<TCaso> casos{
      {"opciones",
       Item(QStringLiteral("Nombre=\"eleccion\" Tipo=\"4\" %1 Campo=\"idTiposInstitucionFinanciadora\" "
                           "Items=\"Pública&#13;&#10;Privada&#13;&#10;Ninguna\" Valores=\"1&#13;&#10;2&#13;&#10;3\" "
                           "Columnas=\"3\" Acciones=\"A:0|5\"")
                .arg(t)),
       QStringLiteral("idTiposInstitucionFinanciadora = 1"), QStringLiteral("idTiposInstitucionFinanciadora = 2"),
       [](QWidget* c) {
         auto* boton = qobject_cast<TGrupoOpcionesDatos*>(c)->Boton(0);
         boton->setFocus(Qt::MouseFocusReason);
         boton->click();
       }},
      {"combo",
       Item(QStringLiteral("Nombre=\"eleccion\" Tipo=\"2\" %1 Campo=\"AgenciaEvaluadora\" "
                           "Items=\"Ninguna&#13;&#10;CONICET\" Acciones=\"A:1|5\"")
                .arg(t)),
       QStringLiteral("AgenciaEvaluadora = 'Ninguna'"), QStringLiteral("AgenciaEvaluadora = 'CONICET'"),
       [](QWidget* c) {
         auto* combo = qobject_cast<QComboBox*>(c);
         combo->setFocus(Qt::MouseFocusReason);
         combo->setCurrentIndex(0);
         emit combo->activated(0);
       }},
      {"lookup",
       Item(QStringLiteral("Nombre=\"eleccion\" Tipo=\"16\" %1 Campo=\"idTiposInstitucionFinanciadora\" "
                           "TablaLookup=\"ndsTiposInstitucionFinanciadora\" CampoLookup=\"TipoInstitucionFinanciadora\" "
                           "CampoClave=\"idTiposInstitucionFinanciadora\" Acciones=\"A:2|5\"")
                .arg(t)),
       QStringLiteral("idTiposInstitucionFinanciadora = 1"), QStringLiteral("idTiposInstitucionFinanciadora = 2"),
       [](QWidget* c) {
         auto* lookup = qobject_cast<QComboBox*>(c);
         lookup->setFocus(Qt::MouseFocusReason);
         lookup->setCurrentIndex(0);
         emit lookup->activated(0);
       }},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const qint64 primera = NuevaActividad(QStringLiteral("A primera"));
    Ejecutar(QStringLiteral("UPDATE ActividadesInvestigacion SET %1, DirectorApellido = 'Pérez' "
                            "WHERE idActividadesInvestigacion = %2")
                 .arg(caso.valorApagado)
                 .arg(primera));
    Ejecutar(QStringLiteral("UPDATE ActividadesInvestigacion SET %1, DirectorApellido = 'Gómez' "
                            "WHERE idActividadesInvestigacion = %2")
                 .arg(caso.valorEncendido)
                 .arg(actividad_));
    Reabrir();
    UsarDefinicion(DefinicionPrueba(
        {caso.item, Item(QStringLiteral("Nombre=\"director\" Tipo=\"1\" %1 Campo=\"DirectorApellido\" EventoID=\"260\"")
                             .arg(t))}));
    Abrir();
    TnxMemQuery& actividades = modulo_->nxqActividadesInvestigacion();
    auto* director = Control<QLineEdit>(QStringLiteral("director"));
    QWidget* eleccion = Contenedor(QStringLiteral("eleccion"))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first();
    ASSERT_TRUE(director && eleccion);
    EXPECT_FALSE(director->isEnabled());  // at open
    actividades.Siguiente();
    EXPECT_TRUE(director->isEnabled());
    actividades.Primero();
    EXPECT_FALSE(director->isEnabled());
    actividades.Siguiente();
    EXPECT_TRUE(director->isEnabled());
    EXPECT_TRUE(interaccion_->Mensajes().empty());

    // The teacher's change that would clear "Gómez" asks; No keeps it all.
    interaccion_->ResponderMensaje(mbNo);
    caso.apagar(eleccion);
    ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
    EXPECT_EQ(interaccion_->Mensajes()[0].Texto, kPerdida);
    EXPECT_TRUE(director->isEnabled());
    EXPECT_EQ(director->text(), QStringLiteral("Gómez"));
    director->setFocus();
    EXPECT_EQ(Ejecutar(QStringLiteral("SELECT DirectorApellido FROM ActividadesInvestigacion "
                                      "WHERE idActividadesInvestigacion = %1")
                           .arg(actividad_))
                  .toString(),
              QStringLiteral("Gómez"));
    interaccion_->Limpiar();
    presentador_->Liberar();
    Ejecutar(QStringLiteral("DELETE FROM ActividadesInvestigacion WHERE idActividadesInvestigacion = %1").arg(primera));
  }
}

// A stored check box (here on the activity's protected products) switches its
// target off at open and follows the moves between activities.
TEST_F(TFormularioEntradaTest, AStoredCheckBoxSwitchesItsTargetAtOpenAndAfterMoves) {
  const qint64 primera = NuevaActividad(QStringLiteral("A primera"));
  NuevoProducto(primera, true, QStringLiteral("Patente"));
  Reabrir();
  const QString t = QStringLiteral("Tabla=\"ndsActividadesInvestigacion\"");
  UsarDefinicion(DefinicionPrueba(
      {Item(QStringLiteral("Nombre=\"eleccion\" Tipo=\"3\" Tabla=\"ndsProductosProtegidosAI\" Campo=\"Protegido\" "
                           "Acciones=\"A:1|5\"")),
       Item(QStringLiteral("Nombre=\"director\" Tipo=\"1\" %1 Campo=\"DirectorApellido\" EventoID=\"5\"").arg(t))}));
  Abrir();
  TnxMemQuery& actividades = modulo_->nxqActividadesInvestigacion();
  auto* casilla = Control<QCheckBox>(QStringLiteral("eleccion"));
  auto* director = Control<QLineEdit>(QStringLiteral("director"));
  ASSERT_TRUE(casilla && director);
  EXPECT_TRUE(casilla->isChecked());
  EXPECT_FALSE(director->isEnabled());
  actividades.Siguiente();
  EXPECT_FALSE(casilla->isChecked());
  EXPECT_TRUE(director->isEnabled());
  actividades.Primero();
  EXPECT_FALSE(director->isEnabled());
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

// Aceptar with a value its field cannot take keeps the detail dialog open
// with every value as typed and says so once; corrected, it posts the row.
TEST_F(TFormularioEntradaTest, ADetailDialogWithAnInvalidValueStaysOpenAndKeepsTheValues) {
  const QString v = QStringLiteral("Tabla=\"ndsVinculacionOtrosProyectos\"");
  UsarDefinicion(DefinicionPrueba(
      {Item(QStringLiteral("Nombre=\"actividad\" Tipo=\"1\" Tabla=\"ndsActividadesInvestigacion\" Campo=\"Actividad\"")),
       Grilla()},
      {Item(QStringLiteral("Nombre=\"proyecto\" Tipo=\"1\" %1 Campo=\"Proyecto\"").arg(v)),
       Item(QStringLiteral("Nombre=\"fecha\" Tipo=\"2\" %1 Campo=\"FechaInicio\"").arg(v))}));
  Abrir();
  bool abiertoTrasAceptar = false;
  QString proyecto, fecha;
  size_t mensajes = 0;
  interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), [&](QDialog& d) {
    d.show();
    d.activateWindow();
    Esperar([&] { return QApplication::activeWindow() == &d; });
    auto* edit = d.findChild<TEdicionDatos*>();
    auto* date = d.findChild<TFechaDatos*>();
    if (!edit || !date) {
      ADD_FAILURE() << "the dialog has no edits";
      return 0;
    }
    edit->setFocus();
    Esperar([&] { return edit->hasFocus(); });
    Escribir(QStringLiteral("Red de laboratorios"));
    date->Editor()->setFocus();
    Escribir(QStringLiteral("31/02/2025"));
    d.findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
    abiertoTrasAceptar = d.isVisible();
    mensajes = interaccion_->Mensajes().size();
    proyecto = edit->text();
    fecha = date->Texto();
    EXPECT_TRUE(Esperar([&] { return date->Editor()->hasFocus(); }));
    Escribir(QStringLiteral("28/02/2025"));
    d.findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
    return d.result();
  });
  const QStringList tablas{QStringLiteral("ndsVinculacionOtrosProyectos")};
  EXPECT_TRUE(presentador_->MostrarDetalle(1, tablas, QString(), 1, true, false, false, false));
  EXPECT_TRUE(abiertoTrasAceptar);
  EXPECT_EQ(mensajes, 1u);
  EXPECT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto, kNoValido);
  EXPECT_EQ(proyecto, QStringLiteral("Red de laboratorios"));
  EXPECT_EQ(fecha, QStringLiteral("31/02/2025"));
  EXPECT_EQ(Ejecutar(QStringLiteral("SELECT FechaInicio FROM VinculacionOtrosProyectos WHERE Proyecto = "
                                    "'Red de laboratorios'"))
                .toDate(),
            QDate(2025, 2, 28));
}

// The edit laid over a cell of a grid of components follows the container
// rules: the character counter while typing, the post when it is left.
TEST_F(TFormularioEntradaTest, TheEditOfACellFollowsTheContainerRules) {
  UsarDefinicion(DefinicionPrueba(
      {Item(QStringLiteral("Nombre=\"celdas\" Tipo=\"12\" Tabla=\"ndsActividadesInvestigacion\" "
                           "Columnas=\"Apellido\" Filas=\"Cargo&#13;&#10;Director\" Campos=\"DirectorApellido\" "
                           "TituloColumnas=\"1\" TituloFilas=\"1\"")),
       Item(QStringLiteral("Nombre=\"actividad\" Tipo=\"1\" Tabla=\"ndsActividadesInvestigacion\" "
                           "Campo=\"Actividad\""))}));
  Abrir();
  TvfCelda* celda = nullptr;
  for (TvfCelda* c : Contenedor(QStringLiteral("celdas"))->findChildren<TvfCelda*>())
    if (c->NombreCampo() == QStringLiteral("DirectorApellido")) celda = c;
  ASSERT_NE(celda, nullptr);
  celda->Editar();
  ASSERT_TRUE(Esperar([&] { return celda->CuadroInterno()->hasFocus(); }));
  Escribir(QStringLiteral("Ruiz"));
  EXPECT_EQ(celda->CuadroInterno()->toolTip(), QStringLiteral("Caracteres restantes: 31 de 35"));
  Control<QLineEdit>(QStringLiteral("actividad"))->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(Valor("AI.DirectorApellido").toString(), QStringLiteral("Ruiz"));
  EXPECT_FALSE(celda->CuadroInterno()->isVisible());
}

// A delete button outside an add/modify/delete grid deletes nothing: only the
// grid's own delete button removes that grid's row, after asking.
TEST_F(TFormularioEntradaTest, OnlyTheGridsOwnDeleteButtonDeletesItsRow) {
  Ejecutar(QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Proyecto) "
                          "VALUES (%1, 'Proyecto')")
               .arg(actividad_));
  Reabrir();
  UsarDefinicion(DefinicionPrueba(
      {Item(QStringLiteral("Nombre=\"suelto\" Tipo=\"13\" Titulo=\"Quitar\" BotonTipo=\"3\" "
                           "TablaABM=\"ndsVinculacionOtrosProyectos\"")),
       Grilla()}));
  Abrir();
  Control<QPushButton>(QStringLiteral("suelto"))->click();
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  EXPECT_EQ(Filas(QStringLiteral("VinculacionOtrosProyectos")), 1);
  // The grid's delete button: the control made for its type-3 member.
  TPanelContenedor* grilla = Contenedor(QStringLiteral("vinculos"));
  quintptr miembro = 0;
  for (const PComponente& m : Soporta<IItemPuntoCompuesto>(grilla->Componente())->ObtenerMiembros())
    if (auto b = Soporta<IBotonPropiedades>(m); b && b->ObtenerBotonTipo() == 3)
      miembro = reinterpret_cast<quintptr>(m.get());
  QPushButton* eliminar = nullptr;
  for (QPushButton* b : grilla->findChildren<QPushButton*>())
    if (b->property("vedavMiembro").value<quintptr>() == miembro) eliminar = b;
  ASSERT_NE(eliminar, nullptr);
  interaccion_->ResponderMensaje(mbSi);
  eliminar->click();
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto, QStringLiteral("¿Está seguro que desea eliminar el registro seleccionado?"));
  EXPECT_EQ(Filas(QStringLiteral("VinculacionOtrosProyectos")), 0);
}
