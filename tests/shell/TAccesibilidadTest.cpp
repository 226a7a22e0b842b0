// What assistive technology reads from the main window with the program's own
// form, walked through Qt's accessibility interface (the tree AT-SPI exports):
// every input control named after the label a sighted reader sees beside it,
// with its role, its value, its section and whether it must be filled; the
// grids with their rows and headers, the navigator with its position, the
// explorer's points, the toolbar's buttons and the message boxes.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "ColorPlataforma.h"
#include "IComponentes.h"
#include "IControlDatos.h"
#include "TAccesibilidadFormulario.h"
#include "TArbolEDF.h"
#include "TGrillaDatos.h"
#include "TPanelContenedor.h"
#include "TPanelNavegador.h"
#include "TPanelRequeridos.h"
#include "TScrollBoxContenedor.h"
#include "TServicioInteraccionQt.h"
#include "TVentanaPrueba.h"
#include "TVistaFormulario.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"
#include "TfrmPrincipal.h"

namespace {

class TAccesibilidadTest : public TVentanaPrueba {
 protected:
  void SetUp() override {
    TVentanaPrueba::SetUp();
    InstalarDefinicionPrograma();
    Conectar();
    interaccion_->ResponderDialogo(QStringLiteral("frmAyudaRapida"), [](QDialog&) { return int(QDialog::Rejected); });
  }
  std::unique_ptr<TfrmPrincipal> Ventana() {
    auto ventana = std::make_unique<TfrmPrincipal>(*modulo_, QStringList{});
    ventana->resize(1400, 900);
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    QCoreApplication::processEvents();
    return ventana;
  }
  // A screen reader comes on, as it does for its users: grids out of sight
  // make their tables then, so the whole form is in the tree.
  void TearDown() override {
    QAccessible::setActive(false);
    TVentanaPrueba::TearDown();
  }
  // The tables it makes lay the form out again: read once that is done.
  static void LectorDePantalla(TfrmPrincipal& ventana) {
    QAccessible::setActive(true);
    auto* medida = Vista(ventana).ObtenerContenedorInterno()->findChild<QTimer*>(QStringLiteral("medida"));
    QDeadlineTimer plazo(5000);
    for (int vueltas = 0; (vueltas < 5 || (medida && medida->isActive())) && !plazo.hasExpired(); ++vueltas)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  // Rows written straight to the record, then read by the module.
  template <class F>
  auto ConDatos(F escribir) {
    modulo_->Desconectar();
    auto resultado = escribir();
    Conectar();
    return resultado;
  }
  static TVistaFormulario& Vista(TfrmPrincipal& ventana) {
    return *ventana.Administrador()->Edificador(0)->Vista();
  }
};

QAccessibleInterface* Interfaz(QObject* objeto) { return QAccessible::queryAccessibleInterface(objeto); }

// The outer band of a control as drawn: its inside, where a caret blinks,
// painted over.
QImage Marco(QWidget& control) {
  QImage imagen = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QPainter pintor(&imagen);
  pintor.fillRect(QRect(3, 3, control.width() - 6, control.height() - 6), Qt::black);
  return imagen;
}

// Every interface under `raiz`, depth first.
void Recorrer(QAccessibleInterface* raiz, const std::function<void(QAccessibleInterface*)>& visitar, int nivel = 0) {
  if (!raiz || nivel > 60) return;
  visitar(raiz);
  for (int i = 0; i < raiz->childCount(); ++i) Recorrer(raiz->child(i), visitar, nivel + 1);
}

// The text of a title label as the eye reads it.
QString TextoEtiqueta(const QLabel& etiqueta) { return TAccesibilidadFormulario::SinMnemonico(etiqueta.text()); }

bool EsEtiquetaTitulo(const QWidget* w) {
  auto* etiqueta = qobject_cast<const QLabel*>(w);
  return etiqueta && !dynamic_cast<const IControlDatos*>(w) && etiqueta->isVisible() &&
         !etiqueta->text().trimmed().isEmpty();
}

// The label a sighted reader takes for the control's: the title in its own
// container, otherwise the nearest title of the form just above it (sharing
// some of its width) or on its left (sharing some of its height).
QString EtiquetaVisible(QWidget& control, QWidget& lienzo) {
  QWidget* contenedor = &control;
  while (contenedor && !qobject_cast<TPanelContenedor*>(contenedor)) contenedor = contenedor->parentWidget();
  if (!contenedor) return {};
  for (QObject* hijo : contenedor->children())
    if (EsEtiquetaTitulo(qobject_cast<QWidget*>(hijo))) return TextoEtiqueta(*qobject_cast<QLabel*>(hijo));
  const QRect caja(control.mapTo(&lienzo, QPoint(0, 0)), control.size());
  const QLabel* mejor = nullptr;
  int distancia = INT_MAX;
  for (QLabel* etiqueta : lienzo.findChildren<QLabel*>()) {
    if (!EsEtiquetaTitulo(etiqueta)) continue;
    const QRect e(etiqueta->mapTo(&lienzo, QPoint(0, 0)), etiqueta->size());
    int d = INT_MAX;
    if (e.bottom() <= caja.top() + 2 && e.left() < caja.right() && e.right() > caja.left()) d = caja.top() - e.bottom();
    if (e.right() <= caja.left() + 2 && e.top() < caja.bottom() && e.bottom() > caja.top())
      d = std::min(d, caja.left() - e.right());
    if (d < distancia) {
      distancia = d;
      mejor = etiqueta;
    }
  }
  return mejor ? TextoEtiqueta(*mejor) : QString();
}

// The numbered section heading ("1.1 Director de la actividad") last above
// the control.
QString SeccionVisible(QWidget& control, QWidget& lienzo) {
  static const QRegularExpression numerada(QStringLiteral("^\\d+(\\.\\d+)* \\S"));
  const int arriba = control.mapTo(&lienzo, QPoint(0, 0)).y();
  const QLabel* mejor = nullptr;
  for (QLabel* etiqueta : lienzo.findChildren<QLabel*>()) {
    const int y = etiqueta->mapTo(&lienzo, QPoint(0, 0)).y();
    if (EsEtiquetaTitulo(etiqueta) && numerada.match(TextoEtiqueta(*etiqueta)).hasMatch() && y < arriba &&
        (!mejor || y > mejor->mapTo(&lienzo, QPoint(0, 0)).y()))
      mejor = etiqueta;
  }
  return mejor ? TextoEtiqueta(*mejor) : QString();
}

// The role and the value a control of the form must show.
struct TEsperado {
  QAccessible::Role rol;
  QString valor;
};
std::optional<TEsperado> Esperado(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return TEsperado{QAccessible::EditableText, e->text()};
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return TEsperado{QAccessible::EditableText, m->toPlainText()};
  if (auto* c = qobject_cast<QComboBox*>(w)) return TEsperado{QAccessible::ComboBox, c->currentText()};
  if (qobject_cast<QCheckBox*>(w)) return TEsperado{QAccessible::CheckBox, QString()};
  if (qobject_cast<QTableView*>(w)) return TEsperado{QAccessible::Table, QString()};
  return std::nullopt;
}

QString ValorLeido(QAccessibleInterface* i) {
  if (i->role() == QAccessible::EditableText && i->textInterface())
    return i->textInterface()->text(0, i->textInterface()->characterCount());
  return i->text(QAccessible::Value);
}

// The form's input controls as the accessibility tree of the window has
// them: a date's editor stands for the date, a list for its line edit.
std::vector<std::pair<QAccessibleInterface*, QWidget*>> CamposDelArbol(QWidget& ventana, QWidget& lienzo) {
  std::vector<std::pair<QAccessibleInterface*, QWidget*>> campos;
  Recorrer(Interfaz(&ventana), [&](QAccessibleInterface* i) {
    auto* w = qobject_cast<QWidget*>(i->object());
    if (w && lienzo.isAncestorOf(w) && w->isVisible() && Esperado(w) && !qobject_cast<QComboBox*>(w->parentWidget()))
      campos.emplace_back(i, w);
  });
  return campos;
}

TEST(TAccesibilidadFormularioTest, UnaEtiquetaSeLeeSinSusMarcasDeAtajo) {
  const std::pair<const char*, const char*> casos[] = {
      {"&Vedav:", "Vedav:"}, {"Investigación && desarrollo", "Investigación & desarrollo"},
      {"Fin&", "Fin"},       {"  Título\n máximo ", "Título máximo"},
      {"&&&Nueva", "&Nueva"}, {"", ""},
  };
  for (const auto& [texto, leido] : casos)
    EXPECT_EQ(TAccesibilidadFormulario::SinMnemonico(QString::fromUtf8(texto)), QString::fromUtf8(leido)) << texto;
}

TEST_F(TAccesibilidadTest, CadaControlDelFormularioLlevaSuEtiquetaRolValorYSeccion) {
  ConDatos([this] { return NuevoInvestigador(NuevaActividad(QStringLiteral("Redes neuronales")), QStringLiteral("García")); });
  auto ventana = Ventana();
  LectorDePantalla(*ventana);
  QWidget& lienzo = *Vista(*ventana).ObtenerContenedorInterno()->Lienzo();

  QSet<QWidget*> alcanzados;
  int campos = 0;
  for (const auto& [i, w] : CamposDelArbol(*ventana, lienzo)) {
    const auto esperado = Esperado(w);
    alcanzados.insert(w);
    ++campos;
    const QString etiqueta = EtiquetaVisible(*w, lienzo);
    SCOPED_TRACE(etiqueta.toStdString() + " / " + w->metaObject()->className());
    EXPECT_FALSE(etiqueta.isEmpty());
    EXPECT_EQ(i->text(QAccessible::Name), etiqueta);
    EXPECT_EQ(i->role(), esperado->rol);
    if (esperado->rol != QAccessible::Table) {
      EXPECT_EQ(ValorLeido(i), esperado->valor);
    }
    // The section, numbered as the explorer has it, unless it is the label.
    const QString seccion = SeccionVisible(*w, lienzo);
    EXPECT_FALSE(seccion.isEmpty());
    if (seccion != etiqueta) {
      EXPECT_TRUE(i->text(QAccessible::Description).contains(seccion))
          << i->text(QAccessible::Description).toStdString() << " / " << seccion.toStdString();
    }
  }
  EXPECT_GE(campos, 15);
  // None is left out of the tree.
  for (QWidget* w : lienzo.findChildren<QWidget*>())
    if (w->isVisible() && Esperado(w) && !qobject_cast<QComboBox*>(w->parentWidget())) {
      EXPECT_TRUE(alcanzados.contains(w)) << w->metaObject()->className() << " " << w->accessibleName().toStdString();
    }

  // A few by name: the field, its section and whether it must be filled.
  struct TCaso {
    const char* nombre;
    const char* descripcion;
    const char* valor;
  };
  const TCaso casos[] = {
      {"Denominación de la actividad", "obligatorio; 1 Actividad de investigación", "Redes neuronales"},
      {"Objetivos", "obligatorio; 1 Actividad de investigación", ""},
      {"Apellido", "obligatorio; 1.1 Director de la actividad", ""},
      {"Tipo de institución financiadora", "1.2 Evaluación y financiamiento", "Universidad"},
      {"Fecha de finalización", "1 Actividad de investigación", ""},
  };
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    QAccessibleInterface* hallado = nullptr;
    Recorrer(Interfaz(&lienzo), [&](QAccessibleInterface* i) {
      if (!hallado && i->text(QAccessible::Name) == QString::fromUtf8(caso.nombre) && Esperado(qobject_cast<QWidget*>(i->object())))
        hallado = i;
    });
    ASSERT_NE(hallado, nullptr);
    EXPECT_EQ(hallado->text(QAccessible::Description), QString::fromUtf8(caso.descripcion));
    EXPECT_EQ(ValorLeido(hallado), QString::fromUtf8(caso.valor));
  }

  // The researchers' grid: its title, its rows and its column headers.
  QTableView* tabla = nullptr;
  for (QTableView* t : lienzo.findChildren<QTableView*>())
    if (t->accessibleName() == QStringLiteral("2.1 Investigadores participantes de la carrera")) tabla = t;
  ASSERT_NE(tabla, nullptr);
  QAccessibleInterface* grilla = Interfaz(tabla);
  EXPECT_EQ(grilla->text(QAccessible::Description), QStringLiteral("1 fila"));
  ASSERT_NE(grilla->tableInterface(), nullptr);
  EXPECT_EQ(grilla->tableInterface()->rowCount(), 1);
  ASSERT_GT(grilla->tableInterface()->columnCount(), 0);
  // The column headers, as the table's header cells.
  QStringList cabeceras, esperadas;
  for (int c = 0; c < grilla->childCount(); ++c)
    if (QAccessibleInterface* hijo = grilla->child(c); hijo && hijo->role() == QAccessible::ColumnHeader)
      cabeceras << hijo->text(QAccessible::Name);
  for (int c = 0; c < tabla->model()->columnCount(); ++c)
    if (!tabla->isColumnHidden(c)) esperadas << tabla->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(cabeceras, esperadas);
  EXPECT_FALSE(esperadas.filter(QRegularExpression(QStringLiteral("\\S"))).isEmpty());
}


// The widget of the form whose accessible name is `nombre` and whose
// description names `seccion`.
template <class T>
T* CampoNombrado(QWidget& lienzo, const QString& nombre, const QString& seccion) {
  for (T* w : lienzo.findChildren<T*>())
    if (w->accessibleName() == nombre && w->accessibleDescription().contains(seccion)) return w;
  return nullptr;
}

TEST_F(TAccesibilidadTest, UnObligatorioQueFaltaLlevaUnaSenalAdemasDelRojo) {
  // A linked project without its name: a row that lacks a value.
  ConDatos([this] {
    NuevaActividad(QStringLiteral("Redes"));
    return Ejecutar(QStringLiteral("INSERT INTO VinculacionOtrosProyectos (idActividadesInvestigacion, Institucion) "
                                   "SELECT idActividadesInvestigacion, 'UNC' FROM ActividadesInvestigacion"));
  });
  auto ventana = Ventana();
  LectorDePantalla(*ventana);
  QWidget& lienzo = *Vista(*ventana).ObtenerContenedorInterno()->Lienzo();
  const QString seccion = QStringLiteral("1.1 Director de la actividad");
  auto* apellido = CampoNombrado<QLineEdit>(lienzo, QStringLiteral("Apellido"), seccion);
  ASSERT_NE(apellido, nullptr);
  EXPECT_EQ(apellido->findChild<QWidget*>(QStringLiteral("vedavMarcaFaltante")), nullptr);

  // The panel of missing information takes its room, then "Actualizar" scans.
  ventana->Accion(QStringLiteral("actInformacionRequerida"))->setChecked(true);
  auto* medida = Vista(*ventana).ObtenerContenedorInterno()->findChild<QTimer*>(QStringLiteral("medida"));
  QDeadlineTimer plazo(5000);
  for (int vueltas = 0; (vueltas < 5 || (medida && medida->isActive())) && !plazo.hasExpired(); ++vueltas)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ventana->PanelRequeridos()->AlActualizar();
  QCoreApplication::processEvents();
  EXPECT_EQ(Interfaz(apellido)->text(QAccessible::Description),
            TAccesibilidadFormulario::TextoFalta() + QStringLiteral("; ") + seccion);
  EXPECT_EQ(dynamic_cast<IControlDatos*>(apellido)->Color(), kColorRequerido);
  // The sign beside the colour: a frame over the whole field that takes no click.
  auto* marca = apellido->findChild<QWidget*>(QStringLiteral("vedavMarcaFaltante"));
  ASSERT_NE(marca, nullptr);
  EXPECT_TRUE(marca->isVisible());
  EXPECT_EQ(marca->geometry(), apellido->rect());
  EXPECT_TRUE(marca->testAttribute(Qt::WA_TransparentForMouseEvents));
  apellido->resize(apellido->width() + 30, apellido->height());
  EXPECT_EQ(marca->geometry(), apellido->rect());
  // A grid tells its rows that lack a value.
  auto* tabla = CampoNombrado<QTableView>(lienzo, QStringLiteral("3 Vinculación con otros proyectos"), {});
  ASSERT_NE(tabla, nullptr);
  auto* contenedor = qobject_cast<TPanelContenedor*>(tabla->parentWidget()->parentWidget());
  ASSERT_NE(contenedor, nullptr);
  Vista(*ventana).ObtenerPresentador()->MostrarRequeridos(
      {{contenedor->Componente()->ObtenerLinea(), QStringLiteral("ndsVinculacionOtrosProyectos"), QStringLiteral("proyecto"), 0}});
  // Which row, as shown, and what it lacks; its cells say it too.
  EXPECT_EQ(Interfaz(tabla)->text(QAccessible::Description),
            QStringLiteral("1 fila; 1 fila con datos obligatorios que faltan: fila 1 (Proyecto)"));
  QAccessibleTableInterface* celdas = Interfaz(tabla)->tableInterface();
  ASSERT_NE(celdas, nullptr);
  for (int columna = 0; columna < celdas->columnCount(); ++columna)
    EXPECT_EQ(celdas->cellAt(0, columna)->text(QAccessible::Description), QStringLiteral("falta completar: Proyecto"));

  // The cell with the cursor in a red row is marked as well: the same cell
  // is drawn otherwise when the grid has the focus than when it has not.
  tabla->setCurrentIndex(tabla->model()->index(0, 0));
  const QRect celda = tabla->visualRect(tabla->currentIndex());
  ventana->Explorador()->setFocus();
  QCoreApplication::processEvents();
  const QImage celdaSinFoco = tabla->viewport()->grab(celda).toImage();
  tabla->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), tabla);
  EXPECT_NE(tabla->viewport()->grab(celda).toImage(), celdaSinFoco);

  // Entering the field takes the sign away with the colour; the focus shows
  // on its frame, red or not.
  const QImage rojoSinFoco = Marco(*apellido);
  apellido->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), apellido);
  EXPECT_EQ(Interfaz(apellido)->text(QAccessible::Description),
            TAccesibilidadFormulario::TextoObligatorio() + QStringLiteral("; ") + seccion);
  EXPECT_EQ(apellido->findChild<QWidget*>(QStringLiteral("vedavMarcaFaltante")), nullptr);
  const QImage conFoco = Marco(*apellido);
  EXPECT_NE(conFoco, rojoSinFoco);
  ventana->Explorador()->setFocus();
  QCoreApplication::processEvents();
  EXPECT_NE(conFoco, Marco(*apellido));
}

// Opening the panel scans, then the panel's room re-lays the form: the marks
// of that scan must outlive the re-lay.
TEST_F(TAccesibilidadTest, LasMarcasDelPanelSobrevivenAlNuevoAnchoDelFormulario) {
  ConDatos([this] { return NuevaActividad(QStringLiteral("Redes")); });
  auto ventana = Ventana();
  QWidget& lienzo = *Vista(*ventana).ObtenerContenedorInterno()->Lienzo();
  auto* apellido = CampoNombrado<QLineEdit>(lienzo, QStringLiteral("Apellido"), QStringLiteral("1.1 Director de la actividad"));
  ASSERT_NE(apellido, nullptr);
  const int ancho = lienzo.width();
  ventana->Accion(QStringLiteral("actInformacionRequerida"))->setChecked(true);
  auto* medida = Vista(*ventana).ObtenerContenedorInterno()->findChild<QTimer*>(QStringLiteral("medida"));
  QDeadlineTimer plazo(5000);
  for (int vueltas = 0; (vueltas < 5 || (medida && medida->isActive())) && !plazo.hasExpired(); ++vueltas)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_NE(lienzo.width(), ancho);  // the form was laid out again, narrower
  EXPECT_EQ(dynamic_cast<IControlDatos*>(apellido)->Color(), kColorRequerido);
  EXPECT_NE(apellido->findChild<QWidget*>(QStringLiteral("vedavMarcaFaltante")), nullptr);
}

TEST_F(TAccesibilidadTest, ElNavegadorDiceQueActividadDeCuantasSeMuestra) {
  ConDatos([this] { return NuevaActividad(QStringLiteral("Redes")) + NuevaActividad(QStringLiteral("Grafos")); });
  auto ventana = Ventana();
  auto* navegador = ventana->findChild<TPanelNavegador*>();
  ASSERT_NE(navegador, nullptr);
  for (const auto& [mover, posicion] : {std::pair{&TPanelNavegador::Primero, "Actividad 1 de 2"},
                                        std::pair{&TPanelNavegador::Siguiente, "Actividad 2 de 2"}}) {
    (navegador->*mover)();
    QCoreApplication::processEvents();
    EXPECT_EQ(Interfaz(navegador)->text(QAccessible::Name), QString::fromUtf8(posicion));
    EXPECT_EQ(Interfaz(navegador->Selector())->text(QAccessible::Description), QString::fromUtf8(posicion));
  }
}

TEST_F(TAccesibilidadTest, ExploradorBarraYCajasDeMensajeSeLeenComoSeVen) {
  auto ventana = Ventana();
  // The explorer's points: their number and their text.
  auto* explorador = ventana->findChild<TArbolEDF*>();
  ASSERT_NE(explorador, nullptr);
  QStringList puntos;
  Recorrer(Interfaz(explorador), [&](QAccessibleInterface* i) { puntos << i->text(QAccessible::Name); });
  for (const char* punto : {"1.1 Director de la actividad", "2 Investigadores",
                            "5 Publicaciones"})
    EXPECT_TRUE(puntos.contains(QString::fromUtf8(punto))) << punto;

  // Every button of the toolbar: its command's caption, not only an icon.
  int botones = 0;
  for (QAction* accion : ventana->BarraEstandar()->actions()) {
    QWidget* boton = ventana->BarraEstandar()->widgetForAction(accion);
    if (accion->isSeparator() || !boton || !boton->isVisible()) continue;
    ++botones;
    const QString nombre = Interfaz(boton)->text(QAccessible::Name);
    EXPECT_FALSE(nombre.isEmpty()) << accion->objectName().toStdString();
    EXPECT_EQ(nombre, accion->iconText()) << accion->objectName().toStdString();
  }
  EXPECT_GE(botones, 5);

  // A message box: its title, then its message.
  auto guion = FijarInteraccion(std::make_unique<TServicioInteraccionQt>());
  QString nombre, descripcion;
  QTimer contestar;
  QObject::connect(&contestar, &QTimer::timeout, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caja || caja->buttons().isEmpty()) return;
    nombre = Interfaz(caja)->text(QAccessible::Name);
    descripcion = Interfaz(caja)->text(QAccessible::Description);
    caja->buttons().first()->click();
  });
  contestar.start(0);
  Interaccion().Mensaje({QStringLiteral("Advertencia"), QStringLiteral("No se pudo guardar la ficha."),
                         TIconoMensaje::Advertencia, mbOK, mbNinguno});
  contestar.stop();
  FijarInteraccion(std::move(guion));
  EXPECT_EQ(nombre, QStringLiteral("Advertencia"));
  EXPECT_EQ(descripcion, QStringLiteral("No se pudo guardar la ficha."));
}

// The same names through AT-SPI, as a screen reader on the desktop gets them:
// the test runs itself again on a virtual display with a session bus of its
// own, where the window exports its tree and a small Python program
// (pyatspi) lists it.
TEST_F(TAccesibilidadTest, PorAtspiSeLeenLosMismosNombres) {
  const char* const dentro = "VEDAV_ATSPI_DENTRO";
  if (!qEnvironmentVariableIsSet(dentro)) {
    for (const char* herramienta : {"dbus-run-session", "xvfb-run", "python3"})
      ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(herramienta)).isEmpty())
          << herramienta << " no está instalado (scripts/common.sh lo instala)";
    QProcess prueba;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(dentro), QStringLiteral("1"));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    entorno.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    entorno.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    entorno.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    entorno.remove(QStringLiteral("DISPLAY"));
    prueba.setProcessEnvironment(entorno);
    prueba.setProcessChannelMode(QProcess::MergedChannels);
    prueba.start(QStringLiteral("dbus-run-session"),
                 {QStringLiteral("--"), QStringLiteral("xvfb-run"), QStringLiteral("-a"), QStringLiteral("-s"),
                  QStringLiteral("-screen 0 1600x1000x24"), QCoreApplication::applicationFilePath(),
                  QStringLiteral("--gtest_filter=TAccesibilidadTest.PorAtspiSeLeenLosMismosNombres")});
    ASSERT_TRUE(prueba.waitForFinished(240000)) << "la prueba bajo AT-SPI no terminó";
    const QString salida = QString::fromUtf8(prueba.readAll());
    EXPECT_EQ(prueba.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(prueba.exitCode(), 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << salida.toStdString();
    return;
  }

  ConDatos([this] { return NuevoInvestigador(NuevaActividad(QStringLiteral("Redes neuronales")), QStringLiteral("García")); });
  auto ventana = Ventana();
  QWidget& lienzo = *Vista(*ventana).ObtenerContenedorInterno()->Lienzo();
  QProcess lista;
  // Debian's own Python: pyatspi comes with it, not with another one first in PATH.
  const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                : QStringLiteral("python3");
  lista.start(python, {RutaFuentes() + QStringLiteral("/tests/support/atspi_nombres.py"),
                                           QString::number(QCoreApplication::applicationPid()), QStringLiteral("60")});
  // The window answers the bus while the list is read: the loop turns.
  QDeadlineTimer plazo(120000);
  while (lista.state() != QProcess::NotRunning && !plazo.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(lista.state(), QProcess::NotRunning) << "atspi_nombres.py no terminó";
  ASSERT_EQ(lista.exitCode(), 0) << lista.readAllStandardError().toStdString();
  QMultiHash<QString, std::pair<QString, QString>> leidos;  // name -> AT-SPI role, description
  for (const QString& linea : QString::fromUtf8(lista.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    const QStringList partes = linea.split(QLatin1Char('\t'));
    if (partes.size() == 3) leidos.insert(partes[1], {partes[0], partes[2]});
  }
  const QHash<QAccessible::Role, QStringList> roles = {
      {QAccessible::EditableText, {QStringLiteral("text"), QStringLiteral("entry"), QStringLiteral("paragraph")}},
      {QAccessible::ComboBox, {QStringLiteral("combo box")}},
      {QAccessible::CheckBox, {QStringLiteral("check box")}},
      {QAccessible::Table, {QStringLiteral("table")}},
  };
  int campos = 0;
  for (const auto& [i, w] : CamposDelArbol(*ventana, lienzo)) {
    ++campos;
    const QString nombre = i->text(QAccessible::Name);
    SCOPED_TRACE(nombre.toStdString());
    ASSERT_TRUE(leidos.contains(nombre));
    // One object of that name with the role and the description.
    bool hallado = false;
    QStringList vistos;
    for (const auto& [rol, descripcion] : leidos.values(nombre)) {
      hallado = hallado || (roles.value(i->role()).contains(rol) && descripcion == i->text(QAccessible::Description));
      vistos << rol + QStringLiteral(": ") + descripcion;
    }
    EXPECT_TRUE(hallado) << vistos.join(QStringLiteral(" | ")).toStdString();
  }
  EXPECT_GE(campos, 15);
}

}  // namespace
