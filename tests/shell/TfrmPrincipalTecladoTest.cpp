// The keyboard alone: a teacher who never touches the mouse fills an
// activity with a researcher, adds a second activity, moves between them and
// reaches the required-information panel. Every key goes to the widget with
// the focus, as the keyboard delivers it; the database is read after each step.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMultiMap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "ControlesPrueba.h"
#include "TAccesibilidadFormulario.h"
#include "TGrillaDatos.h"
#include "TMnemonicosFormulario.h"
#include "TVentanaPrueba.h"
#include "TPanelNavegador.h"
#include "TPanelRequeridos.h"
#include "TVistaFormulario.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"
#include "TfrmPrincipal.h"

namespace {

class TfrmPrincipalTecladoTest : public TVentanaPrueba {
 protected:
  void SetUp() override {
    TVentanaPrueba::SetUp();
    InstalarDefinicionPrograma();
    modulo_->Desconectar();
    NuevaActividad(QStringLiteral("Uno"));
    Conectar();
    interaccion_->ResponderDialogo(QStringLiteral("frmAyudaRapida"), [](QDialog&) { return int(QDialog::Rejected); });
  }
  void TearDown() override {
    ventana_.reset();
    TVentanaPrueba::TearDown();
  }

  static QWidget* Foco() { return QApplication::focusWidget(); }
  // One key to the widget with the focus (to the active window when none has
  // it, as the window system delivers it); then the event loop turns.
  static void Pulsar(int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
    QWidget* foco = Foco() ? Foco() : QApplication::activeWindow();
    ASSERT_NE(foco, nullptr);
    // The key's text only for letters: the test library knows no text for keys like Insert.
    const QString texto = tecla >= Qt::Key_A && tecla <= Qt::Key_Z && !(modificadores & Qt::ControlModifier)
                              ? QString(QChar(tecla)).toLower()
                              : QString();
    QTest::sendKeyEvent(QTest::Click, foco, Qt::Key(tecla), texto, modificadores);
    QCoreApplication::processEvents();
  }
  static void Escribir(const QString& texto) {
    ASSERT_NE(Foco(), nullptr);
    Teclear(Foco(), texto);  // key events with their text, accents included
  }
  // Tab until the focus is on a widget the condition accepts; false after a whole round.
  static bool TabHasta(const std::function<bool(QWidget*)>& condicion) {
    for (int i = 0; i < 80; ++i) {
      QTest::keyClick(Foco(), Qt::Key_Tab);
      QCoreApplication::processEvents();
      if (Foco() && condicion(Foco())) return true;
    }
    return false;
  }
  QString Valor(const QString& sql) { return Ejecutar(sql).toString(); }
  // The main window at 1200×800, shown and active; the view of its form, laid
  // out for that width (a new width lays the form out again a moment later).
  TVistaFormulario& AbrirVentana() {
    ventana_ = std::make_unique<TfrmPrincipal>(*modulo_, QStringList());
    ventana_->resize(1200, 800);
    ventana_->show();
    QApplication::setActiveWindow(ventana_.get());
    TVistaFormulario& vista = *ventana_->Administrador()->Edificador(0)->Vista();
    auto* medida = vista.ObtenerContenedorInterno()->findChild<QTimer*>(QStringLiteral("medida"));
    QDeadlineTimer plazo(5000);
    for (int vueltas = 0; (vueltas < 5 || (medida && medida->isActive())) && !plazo.hasExpired(); ++vueltas)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return vista;
  }

  std::unique_ptr<TfrmPrincipal> ventana_;
};

}  // namespace

TEST_F(TfrmPrincipalTecladoTest, TheWholeJobWithTheKeyboardAlone) {
  TVistaFormulario& vista = AbrirVentana();
  ventana_->Explorador()->setFocus();
  QCoreApplication::processEvents();
  QWidget* formulario = vista.ObtenerPanel();
  QWidget* lienzo = vista.ObtenerContenedorInterno()->Lienzo();

  // F6: from the explorer to the form's first field, the activity's name.
  Pulsar(Qt::Key_F6);
  auto* nombre = qobject_cast<QLineEdit*>(Foco());
  ASSERT_NE(nombre, nullptr);
  ASSERT_TRUE(formulario->isAncestorOf(nombre));
  Pulsar(Qt::Key_End);
  Escribir(QStringLiteral(" bis"));
  Pulsar(Qt::Key_Tab);
  EXPECT_EQ(Valor(QStringLiteral("SELECT Actividad FROM Actividades")), QStringLiteral("Uno bis"));

  // Tab goes down the form in reading order, into the researchers' grid.
  int y = nombre->mapTo(lienzo, QPoint()).y();
  QTableView* investigadores = nullptr;
  ASSERT_TRUE(TabHasta([&](QWidget* w) {
    if (!lienzo->isAncestorOf(w)) return false;
    const int abajo = w->mapTo(lienzo, QPoint()).y();
    EXPECT_GE(abajo, y - 2) << w->metaObject()->className();  // never back up the form
    y = std::max(y, abajo);
    investigadores = qobject_cast<QTableView*>(w);
    return investigadores != nullptr;
  }));
  EXPECT_EQ(investigadores->model()->rowCount(), 0);

  // Insert opens the grid's add dialog with the cursor in its first field.
  bool abierto = false;
  interaccion_->ResponderDialogo(QStringLiteral("DialogoFormulario"), [&](QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QCoreApplication::processEvents();
    abierto = qobject_cast<QLineEdit*>(Foco()) && d.isAncestorOf(Foco());
    if (!abierto) return int(QDialog::Rejected);
    Escribir(QStringLiteral("Gómez"));
    Pulsar(Qt::Key_Tab);
    Escribir(QStringLiteral("Luis"));
    Pulsar(Qt::Key_Tab);
    Pulsar(Qt::Key_Down);  // the first kind of participation
    Pulsar(Qt::Key_Return);
    return d.result();
  });
  Pulsar(Qt::Key_Insert);
  EXPECT_TRUE(abierto);
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  EXPECT_EQ(Filas(QStringLiteral("Investigadores"), QStringLiteral("Apellido = 'Gómez' AND Nombre = 'Luis'")), 1);
  EXPECT_EQ(investigadores->model()->rowCount(), 1);

  // Back up the form to the navigator's "Nueva": a second activity.
  interaccion_->ResponderDialogo(QString::fromLatin1(TDialogoNuevaFicha::kNombre), [&](QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QCoreApplication::processEvents();
    Escribir(QStringLiteral("Dos"));
    Pulsar(Qt::Key_Return);
    return d.result();
  });
  QApplication::setActiveWindow(ventana_.get());
  auto* navegador = ventana_->findChild<TPanelNavegador*>();
  ASSERT_NE(navegador, nullptr);
  for (int i = 0; i < 80 && Foco() != navegador->BotonAgregar(); ++i) Pulsar(Qt::Key_Backtab, Qt::ShiftModifier);  // Mayús+Tab, as the keyboard sends it
  ASSERT_EQ(Foco(), navegador->BotonAgregar());
  Pulsar(Qt::Key_Space);
  // The closed dialog hands the activation back to the window, as the window system does.
  QApplication::setActiveWindow(ventana_.get());
  QCoreApplication::processEvents();
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 2);
  EXPECT_EQ(navegador->Contador()->text(), QStringLiteral("2 de 2"));

  // Ctrl+PgUp and Ctrl+PgDn move between them; the grid follows.
  const auto investigadoresMostrados = [&] {
    for (QTableView* tabla : formulario->findChildren<QTableView*>())
      if (tabla->isVisibleTo(formulario)) return tabla->model()->rowCount();
    return -1;
  };
  Pulsar(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(navegador->Contador()->text(), QStringLiteral("1 de 2"));
  EXPECT_EQ(investigadoresMostrados(), 1);
  Pulsar(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(navegador->Contador()->text(), QStringLiteral("2 de 2"));
  EXPECT_EQ(investigadoresMostrados(), 0);
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 1);

  // Ctrl+I shows the required-information panel; F6 reaches it.
  Pulsar(Qt::Key_I, Qt::ControlModifier);
  TPanelRequeridos* panel = ventana_->PanelRequeridos();
  ASSERT_TRUE(panel->isVisible());
  for (int i = 0; i < 3 && !panel->isAncestorOf(Foco()); ++i) Pulsar(Qt::Key_F6);
  EXPECT_EQ(Foco(), panel->Lista());
  EXPECT_GT(panel->Lista()->topLevelItemCount(), 0);
  // And on round to the explorer.
  Pulsar(Qt::Key_F6);
  EXPECT_EQ(Foco(), ventana_->Explorador());
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 2);
}

namespace {

// The mnemonic letters shown now in the window: the menu bar's titles and
// the labels (with a control to take the cursor) and buttons in sight.
QMultiMap<QChar, QString> MnemonicosEnVista(const QWidget& ventana) {
  QMultiMap<QChar, QString> letras;
  for (const QMenuBar* barra : ventana.findChildren<const QMenuBar*>())
    for (const QAction* accion : barra->actions())
      if (const QChar c = LetraMnemonico(accion->text()); !c.isNull()) letras.insert(c, accion->text());
  for (const QWidget* w : ventana.findChildren<const QWidget*>()) {
    if (!w->isVisible() || w->visibleRegion().isEmpty()) continue;
    QString texto;
    if (auto* etiqueta = qobject_cast<const QLabel*>(w); etiqueta && etiqueta->buddy())
      texto = etiqueta->text();
    else if (auto* boton = qobject_cast<const QPushButton*>(w))
      texto = boton->text();
    if (const QChar c = LetraMnemonico(texto); !c.isNull()) letras.insert(c, texto);
  }
  return letras;
}

QStringList Repetidas(const QMultiMap<QChar, QString>& letras) {
  QStringList repetidas;
  for (const QChar c : letras.uniqueKeys())
    if (letras.count(c) > 1) repetidas << QStringLiteral("%1: %2").arg(c).arg(letras.values(c).join(QStringLiteral(", ")));
  return repetidas;
}

}  // namespace

// Labels carry letters that take the cursor to their control, never one the
// menu bar or another shown label or button already uses; the letters follow
// what is in sight as the form scrolls.
TEST_F(TfrmPrincipalTecladoTest, AltAndTheLabelsLetterFocusesItsControl) {
  TVistaFormulario& vista = AbrirVentana();
  QScrollArea* desplazable = vista.ObtenerContenedorInterno();
  QWidget* lienzo = desplazable->widget();
  const auto etiqueta = [&](const QString& texto) -> QLabel* {
    for (QLabel* l : lienzo->findChildren<QLabel*>())
      if (TAccesibilidadFormulario::SinMnemonico(l->text()).endsWith(texto)) return l;
    return nullptr;
  };
  // The menu's own letters are read from the menu bar, as the form reads them.
  const QSet<QChar> menu = MnemonicosDeVentana(*ventana_, vista.ObtenerPanel());
  for (const QChar c : {u'a', u'e', u'v'}) EXPECT_TRUE(menu.contains(c)) << QString(c).toStdString();

  const struct {
    const char* etiqueta;
    const char* control;  // class of the widget that takes the cursor
  } casos[] = {
      {"Denominación de la actividad", "TEdicionDatos"},
      {"Monto financiado", "TEdicionDatos"},
      {"Fecha de inicio", "QLineEdit"},  // the editor of a date
      {"Investigadores participantes de la carrera", "QTableView"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.etiqueta);
    QLabel* l = etiqueta(QString::fromUtf8(caso.etiqueta));
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->buddy(), nullptr);
    desplazable->ensureWidgetVisible(l, 0, 200);
    // The letters are dealt once the event loop turns after the scroll; a
    // grid made as it comes near lays the form out again, which deals anew.
    const auto repartidas = [&] {
      return Repetidas(MnemonicosEnVista(*ventana_)).isEmpty() && !LetraMnemonico(l->text()).isNull();
    };
    for (QDeadlineTimer plazo(5000); !repartidas() && !plazo.hasExpired();) QCoreApplication::processEvents();
    const QMultiMap<QChar, QString> letras = MnemonicosEnVista(*ventana_);
    EXPECT_TRUE(Repetidas(letras).isEmpty()) << Repetidas(letras).join(u'\n').toStdString();
    const QChar letra = LetraMnemonico(l->text());
    ASSERT_FALSE(letra.isNull()) << l->text().toStdString() << " / " << QStringList(letras.values()).join(u'|').toStdString();
    EXPECT_FALSE(menu.contains(letra));
    ventana_->Explorador()->setFocus();
    QTest::keyClick(ventana_.get(), letra.toLatin1(), Qt::AltModifier);
    QCoreApplication::processEvents();
    ASSERT_NE(Foco(), nullptr);
    EXPECT_TRUE(Foco()->inherits(caso.control)) << Foco()->metaObject()->className();
    EXPECT_TRUE(Foco() == l->buddy() || l->buddy()->isAncestorOf(Foco()));
  }
  // Out of sight, a label has no letter (the letters are dealt to what is seen).
  desplazable->verticalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
  QLabel* abajo = etiqueta(QStringLiteral("Investigadores participantes de la carrera"));
  ASSERT_NE(abajo, nullptr);
  ASSERT_TRUE(abajo->visibleRegion().isEmpty());
  EXPECT_TRUE(LetraMnemonico(abajo->text()).isNull()) << abajo->text().toStdString();
}

// A grid wires its table to its rows only when it is reached. Whichever way
// it is reached (Tab after F6, the explorer, scrolling), the grid reached and
// every grid in sight are wired and show their rows and titles.
TEST_F(TfrmPrincipalTecladoTest, AGridOutOfSightIsWiredWhenReached) {
  TVistaFormulario& vista = AbrirVentana();
  QScrollArea* desplazable = vista.ObtenerContenedorInterno();
  QWidget* lienzo = desplazable->widget();
  QList<TGrillaDatos*> grillas;
  for (TGrillaDatos* g : lienzo->findChildren<TGrillaDatos*>())
    if (g->isVisibleTo(lienzo)) grillas << g;
  std::sort(grillas.begin(), grillas.end(),
            [&](TGrillaDatos* a, TGrillaDatos* b) { return a->mapTo(lienzo, QPoint()).y() < b->mapTo(lienzo, QPoint()).y(); });
  ASSERT_GE(grillas.size(), 3);
  QSet<TGrillaDatos*> lejanas;
  for (TGrillaDatos* g : grillas)
    if (!g->Conectada()) lejanas << g;
  ASSERT_TRUE(lejanas.contains(grillas.last()));
  const auto conectada = [](TGrillaDatos* g) {
    return g->Conectada() && g->Tabla()->model() == g->Modelo() && g->Tabla()->model()->columnCount() > 0 &&
           g->Tabla()->horizontalHeader()->count() == g->Modelo()->columnCount();
  };
  // Whatever is in sight is wired; returns how many of the far ones are.
  const auto comprobar = [&](const char* paso) {
    SCOPED_TRACE(paso);
    int alcanzadas = 0;
    for (TGrillaDatos* g : grillas) {
      if (!g->visibleRegion().isEmpty()) {
        EXPECT_TRUE(conectada(g));
      }
      if (lejanas.contains(g) && g->Conectada()) ++alcanzadas;
    }
    return alcanzadas;
  };
  EXPECT_EQ(comprobar("al abrir"), 0);

  // F6 into the form, then Tab down to the first far grid.
  ventana_->Explorador()->setFocus();
  Pulsar(Qt::Key_F6);
  TGrillaDatos* tabulada = nullptr;
  ASSERT_TRUE(TabHasta([&](QWidget* w) {
    tabulada = w->parentWidget() ? qobject_cast<TGrillaDatos*>(w->parentWidget()) : nullptr;
    return tabulada && lejanas.contains(tabulada);
  }));
  EXPECT_TRUE(conectada(tabulada));
  EXPECT_EQ(tabulada->Tabla()->currentIndex().row(), tabulada->FilaVistaActual());
  const int porTab = comprobar("con Tab");
  EXPECT_GE(porTab, 1);

  // The explorer's last point: the form scrolls down to it.
  auto* explorador = qobject_cast<QTreeWidget*>(ventana_->Explorador());
  ASSERT_NE(explorador, nullptr);
  QTreeWidgetItem* ultimo = nullptr;
  for (QTreeWidgetItemIterator i(explorador); *i; ++i) ultimo = *i;
  ASSERT_NE(ultimo, nullptr);
  explorador->setFocus();
  explorador->setCurrentItem(ultimo);
  QCoreApplication::processEvents();
  const int porExplorador = comprobar("con el explorador");
  EXPECT_GT(porExplorador, porTab);

  // Scrolled to the end, the last grid is wired too.
  desplazable->verticalScrollBar()->setValue(desplazable->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  comprobar("desplazando");
  EXPECT_TRUE(conectada(grillas.last()));
}
