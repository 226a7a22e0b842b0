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
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "ControlesPrueba.h"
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

  std::unique_ptr<TfrmPrincipal> ventana_;
};

}  // namespace

TEST_F(TfrmPrincipalTecladoTest, TheWholeJobWithTheKeyboardAlone) {
  ventana_ = std::make_unique<TfrmPrincipal>(*modulo_, QStringList());
  ventana_->resize(1200, 800);
  ventana_->show();
  QApplication::setActiveWindow(ventana_.get());
  QCoreApplication::processEvents();
  ventana_->Explorador()->setFocus();
  QCoreApplication::processEvents();
  TVistaFormulario& vista = *ventana_->Administrador()->Edificador(0)->Vista();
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
