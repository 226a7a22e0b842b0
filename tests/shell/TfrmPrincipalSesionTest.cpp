// A teacher's whole session through the main window: the program's own form
// over the system record, driven through its controls, commands and dialogs,
// with the database read back after every step.
#include <gtest/gtest.h>

#include <QAction>
#include <QWindow>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "ControlesPrueba.h"
#include "TAccesibilidadFormulario.h"
#include "IComponentes.h"
#include "IPropiedadesHojas.h"
#include "TFichaModuloPrueba.h"
#include "TEdicionDatos.h"
#include "TPanelContenedor.h"
#include "TPanelNavegador.h"
#include "TVistaFormulario.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"
#include "TfrmPrincipal.h"
#include "OperacionesFicha.h"

namespace {

class TfrmPrincipalSesionTest : public TFichaModuloPrueba {
 protected:
  void SetUp() override {
    TFichaModuloPrueba::SetUp();
    reloj_->avanzar = false;
    QObject::connect(&pasoReloj_, &QTimer::timeout, [this] { reloj_->tick += 100; });
    pasoReloj_.start(0);
    // The program's definition, in the encoding it is installed with.
    InstalarDefinicionPrograma();
    Conectar();
    interaccion_->ResponderDialogo(QStringLiteral("frmGenerarFicha"), TInteraccionGuion::MostrarHastaCerrar);
    interaccion_->ResponderDialogo(QStringLiteral("frmAyudaRapida"), [this](QDialog&) {
      ++consejos_;
      return int(QDialog::Rejected);
    });
  }
  void TearDown() override {
    ventana_.reset();
    pasoReloj_.stop();
    TFichaModuloPrueba::TearDown();
  }

  void AbrirVentana() {
    ventana_ = std::make_unique<TfrmPrincipal>(*modulo_, QStringList());
    ventana_->resize(1200, 800);
    ventana_->show();
    QApplication::setActiveWindow(ventana_.get());
    QCoreApplication::processEvents();
  }
  TVistaFormulario& Vista() const { return *ventana_->Administrador()->Edificador(0)->Vista(); }
  // The control of the component of that name in the form.
  template <class T>
  T* Control(const QString& nombre) const {
    for (TPanelContenedor* c : Vista().ObtenerContenedores())
      if (auto p = Soporta<IItemPuntoPropiedades>(c->Componente()); p && p->ObtenerNombre() == nombre)
        if (T* control = c->findChild<T*>()) return control;
    return nullptr;
  }
  // Types into a control of the form and leaves it, as the user does.
  void Escribir(QWidget* control, const QString& texto) {
    ASSERT_NE(control, nullptr);
    // A dialog that closed leaves no active window behind.
    QApplication::setActiveWindow(control->window());
    control->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    Teclear(control, texto);
    control->clearFocus();
    QCoreApplication::processEvents();
  }
  QString Valor(const QString& sql) { return Ejecutar(sql).toString(); }

  std::unique_ptr<TfrmPrincipal> ventana_;
  QTimer pasoReloj_;
  int consejos_ = 0;
};

TEST_F(TfrmPrincipalSesionTest, UnDocenteCargaUnaActividadLaGeneraLaReabreYLaImporta) {
  AbrirVentana();
  TedfEdificador* edificador = ventana_->Administrador()->Edificador(0);
  ASSERT_TRUE(edificador->Abierto());

  // The explorer lists the record and its sections, 1.1 among them.
  auto* arbol = qobject_cast<QTreeWidget*>(ventana_->Explorador());
  ASSERT_NE(arbol, nullptr);
  ASSERT_EQ(arbol->topLevelItemCount(), 1);
  QStringList secciones;
  for (int i = 0; i < arbol->topLevelItem(0)->childCount(); ++i) secciones << arbol->topLevelItem(0)->child(i)->text(0);
  EXPECT_TRUE(secciones.contains(QStringLiteral("1.1"))) << secciones.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(arbol->topLevelItem(0)->text(0), QStringLiteral("Ficha de actividades de investigación"));

  // A new activity through the navigator's dialog.
  auto* navegador = ventana_->findChild<TPanelNavegador*>();
  ASSERT_NE(navegador, nullptr);
  interaccion_->ResponderDialogo(QString::fromLatin1(TDialogoNuevaFicha::kNombre), [&](QDialog& d) {
    auto& dialogo = static_cast<TDialogoNuevaFicha&>(d);
    dialogo.show();
    Teclear(dialogo.Cuadros().at(0), QStringLiteral("Redes neuronales"));
    dialogo.BotonAceptar()->click();
    return dialogo.result();
  });
  navegador->AgregarRegistroNavegador();
  EXPECT_EQ(Filas(QStringLiteral("Actividades"), QStringLiteral("Actividad = 'Redes neuronales'")), 1);

  // Its general data, typed into the form.
  Escribir(Control<QLineEdit>(QStringLiteral("tCuadro7")), QStringLiteral("Pérez"));
  Escribir(Control<QLineEdit>(QStringLiteral("tCuadro8")), QStringLiteral("Ana"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT DirectorApellido FROM ActividadesInvestigacion")), QStringLiteral("Pérez"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT DirectorNombre FROM ActividadesInvestigacion")), QStringLiteral("Ana"));

  // Two researchers through the grid's add dialog.
  QPushButton* agregar = nullptr;
  for (QPushButton* boton : Vista().ObtenerPanel()->findChildren<QPushButton*>())
    if (boton->property("vedavAyuda").toString() == QStringLiteral("ndsInvestigadoresParticipantesCarrera") &&
        !agregar)
      agregar = boton;
  ASSERT_NE(agregar, nullptr);
  for (const QString& apellido : {QStringLiteral("Gómez"), QStringLiteral("Ibáñez")}) {
    interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), [&](QDialog& d) {
      d.show();
      const auto edits = d.findChildren<QLineEdit*>();
      EXPECT_GE(edits.size(), 2);
      Escribir(edits.value(0), apellido);
      Escribir(edits.value(1), QStringLiteral("Luis"));
      if (auto* participacion = d.findChild<QComboBox*>()) participacion->setCurrentIndex(1);
      d.findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
      return d.result();
    });
    agregar->click();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 2);
  EXPECT_EQ(Filas(QStringLiteral("Investigadores"), QStringLiteral("Apellido = 'Ibáñez'")), 1);

  // Generate, open it (generated-record mode, the tip once), edit, save.
  const QString archivo = Ruta() + QStringLiteral("Ficha 2026.qlv06");
  interaccion_->ResponderArchivo(archivo);
  ventana_->Generar();
  ASSERT_TRUE(QFileInfo::exists(archivo));
  EXPECT_TRUE(edificador->Abierto());
  interaccion_->ResponderArchivo(archivo);
  ventana_->Abrir();
  EXPECT_EQ(ventana_->Modo(), TfrmPrincipal::kModoGenerada);
  EXPECT_EQ(consejos_, 1);
  ASSERT_TRUE(edificador->Abierto());
  EXPECT_EQ(Valor(QStringLiteral("SELECT DirectorNombre FROM ActividadesInvestigacion")), QStringLiteral("Ana"));
  Escribir(Control<QLineEdit>(QStringLiteral("tCuadro9")), QStringLiteral("CONICET"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT AgenciaEvaluadora FROM ActividadesInvestigacion")), QStringLiteral("CONICET"));
  ventana_->GuardarFicha();
  EXPECT_FALSE(ventana_->CambiosSinGuardar());

  // Close: the system record never saw the edit; import the file into it.
  ventana_->CerrarFicha();
  EXPECT_EQ(ventana_->Modo(), TfrmPrincipal::kModoSistema);
  EXPECT_TRUE(Valor(QStringLiteral("SELECT AgenciaEvaluadora FROM ActividadesInvestigacion")).isEmpty());
  interaccion_->ResponderArchivo(archivo);
  ventana_->ImportarFichaGenerada();
  EXPECT_TRUE(QFileInfo::exists(Ruta() + QStringLiteral("Vedav del Sistema-Backup.qlv06")));
  EXPECT_EQ(Valor(QStringLiteral("SELECT AgenciaEvaluadora FROM ActividadesInvestigacion")), QStringLiteral("CONICET"));
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 2);
  EXPECT_TRUE(edificador->Abierto());
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

// Text still in a box when the teacher leaves the record (Salir, through the
// window's real close event, or Abrir) is posted first, in the system record
// as in a generated one; the unsaved-changes question then does what its
// answer says.
TEST_F(TfrmPrincipalSesionTest, LoQueSeEstaEscribiendoNoSePierdeAlSalirNiAlAbrir) {
  enum class TComando { Salir, Abrir };
  const struct {
    const char* caso;
    bool generada;
    TComando comando;
    TBotonMensaje respuesta;  // to the unsaved-changes question (generated only)
    bool enArchivo;           // the typed value reached the record file
    bool sigue;               // the command was cancelled
  } casos[] = {
      {"sistema, Salir", false, TComando::Salir, mbNinguno, false, false},
      {"sistema, Abrir", false, TComando::Abrir, mbNinguno, false, false},
      {"generada, Salir, Sí", true, TComando::Salir, mbSi, true, false},
      {"generada, Salir, No", true, TComando::Salir, mbNo, false, false},
      {"generada, Salir, Cancelar", true, TComando::Salir, mbCancelar, false, true},
      {"generada, Abrir, Sí", true, TComando::Abrir, mbSi, true, false},
      {"generada, Abrir, No", true, TComando::Abrir, mbNo, false, false},
      {"generada, Abrir, Cancelar", true, TComando::Abrir, mbCancelar, false, true},
  };
  modulo_->Desconectar();
  NuevaActividad(QStringLiteral("Actividad con agencia"));
  Conectar();
  const QString otra = Ruta() + QStringLiteral("Otra.qlv06");
  cfGenerarFicha(*modulo_, otra);
  const auto tieneValor = [](const QStringList& volcado) { return !volcado.filter(QStringLiteral("CONICET")).isEmpty(); };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    const QString archivo = Ruta() + QStringLiteral("Generada.qlv06");
    cfGenerarFicha(*modulo_, archivo);
    ventana_ = std::make_unique<TfrmPrincipal>(*modulo_, caso.generada ? QStringList{archivo} : QStringList());
    ventana_->resize(1200, 800);
    ventana_->show();
    QApplication::setActiveWindow(ventana_.get());
    QCoreApplication::processEvents();
    ASSERT_EQ(ventana_->Modo(), caso.generada ? TfrmPrincipal::kModoGenerada : TfrmPrincipal::kModoSistema);

    // Typed, the cursor still in the box.
    QLineEdit* agencia = Control<QLineEdit>(QStringLiteral("tCuadro9"));
    ASSERT_NE(agencia, nullptr);
    agencia->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    Teclear(agencia, QStringLiteral("CONICET"));

    if (caso.comando == TComando::Salir) {
      interaccion_->ResponderMensaje(mbSi);  // "¿Está seguro que desea salir de la aplicación?"
      if (caso.generada) interaccion_->ResponderMensaje(caso.respuesta);
      ventana_->close();
      EXPECT_EQ(ventana_->isVisible(), caso.sigue);
    } else {
      interaccion_->ResponderArchivo(otra);
      if (caso.generada) interaccion_->ResponderMensaje(caso.respuesta);
      ventana_->Abrir();
      EXPECT_EQ(ventana_->ArchivoFicha(), caso.sigue ? archivo : otra);
    }
    if (caso.sigue) {
      // Nothing is lost either: the value waits in the working folder.
      EXPECT_EQ(Valor(QStringLiteral("SELECT AgenciaEvaluadora FROM ActividadesInvestigacion")), QStringLiteral("CONICET"));
    }
    ventana_.reset();
    modulo_->Desconectar();
    EXPECT_EQ(tieneValor(VolcadoCarpeta(FichaSistema())), !caso.generada);
    EXPECT_EQ(tieneValor(VolcadoArchivo(archivo)), caso.enArchivo);
    EXPECT_FALSE(tieneValor(VolcadoArchivo(otra)));
    // Back to the record before the case.
    Conectar();
    Ejecutar(QStringLiteral("UPDATE ActividadesInvestigacion SET AgenciaEvaluadora = NULL"));
  }
}

// Ctrl+A and Ctrl+E are Abrir and Seleccionar todo also while the cursor is in
// a text box, which would otherwise keep them for itself.
TEST_F(TfrmPrincipalSesionTest, CtrlAYCtrlELleganASusComandosDesdeUnCuadroDeTexto) {
  modulo_->Desconectar();
  NuevaActividad(QStringLiteral("Actividad"));
  Conectar();
  AbrirVentana();
  QLineEdit* cuadro = Control<QLineEdit>(QStringLiteral("tCuadro9"));
  ASSERT_NE(cuadro, nullptr);
  cuadro->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), cuadro);
  const struct {
    Qt::Key tecla;
    const char* accion;
  } casos[] = {{Qt::Key_A, "actAbrir"}, {Qt::Key_E, "actSeleccionarTodo"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.accion);
    int disparos = 0;
    const auto conexion = QObject::connect(ventana_->Accion(QString::fromLatin1(caso.accion)), &QAction::triggered,
                                           [&] { ++disparos; });
    interaccion_->ResponderArchivo(QString());  // Abrir: the dialog is cancelled
    QKeyEvent pulsar(QEvent::KeyPress, caso.tecla, Qt::ControlModifier);
    QKeyEvent soltar(QEvent::KeyRelease, caso.tecla, Qt::ControlModifier);
    QCoreApplication::sendEvent(cuadro->window()->windowHandle(), &pulsar);
    QCoreApplication::sendEvent(cuadro->window()->windowHandle(), &soltar);
    QCoreApplication::processEvents();
    QObject::disconnect(conexion);
    EXPECT_EQ(disparos, 1);
  }
}

}  // namespace

namespace {

// Without any activity there is no row for the grids' rows to belong to:
// every grid's Agregar says so and adds nothing. And the edit commands, with
// the cursor on a control that is not a text box, end (the key they send
// reached their own shortcut again, without end).
TEST_F(TfrmPrincipalSesionTest, SinActividadLasGrillasNoAgreganYLosComandosDeEdicionTerminan) {
  AbrirVentana();
  ASSERT_EQ(Filas(QStringLiteral("Actividades")), 0);
  QList<QPushButton*> agregar;
  for (QPushButton* boton : Vista().ObtenerPanel()->findChildren<QPushButton*>())
    if (TAccesibilidadFormulario::SinMnemonico(boton->text()) == QStringLiteral("Agregar") &&
        !boton->property("vedavAyuda").toString().isEmpty())
      agregar << boton;
  ASSERT_GE(agregar.size(), 8);
  int dialogos = 0;
  interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), [&](QDialog& d) {
    ++dialogos;
    d.show();
    for (QLineEdit* edit : d.findChildren<QLineEdit*>())
      if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) Escribir(edit, QStringLiteral("Texto"));
    if (auto* aceptar = d.findChild<QPushButton*>(QStringLiteral("Aceptar"))) aceptar->click();
    return d.result();
  });
  for (QPushButton* boton : agregar) {
    boton->click();
    QCoreApplication::processEvents();
  }
  for (const char* tabla : {"Investigadores", "VinculacionOtrosProyectos", "PublicacionesProductosFichas", "Productos",
                            "Publicaciones"})
    EXPECT_EQ(Filas(QString::fromLatin1(tabla)), 0) << tabla;
  EXPECT_EQ(dialogos, 0);
  const auto mensajes = interaccion_->Mensajes();
  ASSERT_EQ(mensajes.size(), std::size_t(agregar.size()));
  EXPECT_EQ(mensajes.front().Titulo, QStringLiteral("Información"));
  EXPECT_TRUE(mensajes.front().Texto.startsWith(QStringLiteral("No se puede agregar esta información")));

  QPushButton* boton = agregar.front();
  boton->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), boton);
  for (const char* comando : {"actDeshacer", "actCortar", "actCopiar", "actPegar"})
    ventana_->Accion(QString::fromLatin1(comando))->trigger();
  EXPECT_TRUE(ventana_->isVisible());
}

}  // namespace
