// The record navigator that stands above the program's form: one, whatever
// refreshes the form while the required-information scan runs.
#include <gtest/gtest.h>

#include <QTimer>

#include "ModoDiseno.h"
#include "TFormularioPrueba.h"
#include "TPanelNavegador.h"
#include "TScrollBoxContenedor.h"

namespace {

class TNavegadorFijoTest : public TFormularioPrueba {
 protected:
  void TearDown() override {
    ModoDiseno = false;
    TFormularioPrueba::TearDown();
  }

  qsizetype Navegadores() const { return ventana_->findChildren<TPanelNavegador*>().size(); }
};

}  // namespace

// The scan lets timers run; a new width that lands inside it (the panel that
// shows the scan's result takes room from the form) must not build the form
// as the scan sees it.
TEST_F(TNavegadorFijoTest, ANewWidthDuringTheScanLeavesOneNavigatorAboveTheForm) {
  presentador_->AbrirDefinicion(InstalarDefinicionPrograma());
  ventana_->resize(900, 700);
  Abrir();
  ASSERT_EQ(Navegadores(), 1);
  auto* navegador = ventana_->findChild<TPanelNavegador*>();
  auto* interno = vista_->ObtenerContenedorInterno();
  auto* medida = interno->findChild<QTimer*>(QStringLiteral("medida"));
  ASSERT_NE(medida, nullptr);
  int pasadas = 0;
  QObject::connect(medida, &QTimer::timeout, [&] { ++pasadas; });

  ModoDiseno = true;
  ventana_->resize(700, 700);
  ASSERT_TRUE(Esperar([&] { return pasadas >= 1; }));
  EXPECT_EQ(Navegadores(), 1);
  ModoDiseno = false;
  // The new width is laid out once the scan is over.
  ASSERT_TRUE(Esperar([&] { return pasadas >= 2 && !medida->isActive(); }));
  EXPECT_EQ(Navegadores(), 1);
  EXPECT_EQ(ventana_->findChild<TPanelNavegador*>(), navegador);
  EXPECT_TRUE(navegador->isVisible());
  EXPECT_LT(navegador->mapTo(ventana_.get(), QPoint()).y(), interno->mapTo(ventana_.get(), QPoint()).y());
}

// A refresh in place asked for while the scan runs keeps the one navigator.
TEST_F(TNavegadorFijoTest, ARefreshInPlaceDuringTheScanKeepsOneNavigator) {
  presentador_->AbrirDefinicion(InstalarDefinicionPrograma());
  Abrir();
  ASSERT_EQ(Navegadores(), 1);
  ModoDiseno = true;
  presentador_->Notificar(3);
  ModoDiseno = false;
  EXPECT_EQ(Navegadores(), 1);
  presentador_->Notificar(1);
  EXPECT_EQ(Navegadores(), 1);
}

// Re-laid at a new width outside the scan, the navigator's own container
// stays hidden and takes no room in the form.
TEST_F(TNavegadorFijoTest, ANewWidthKeepsTheNavigatorsContainerOutOfTheForm) {
  presentador_->AbrirDefinicion(InstalarDefinicionPrograma());
  ventana_->resize(900, 700);
  Abrir();
  TPanelContenedor* contenedor = Contenedor(QStringLiteral("navegador1"));
  ASSERT_NE(contenedor, nullptr);
  ASSERT_TRUE(contenedor->isHidden());
  auto* medida = vista_->ObtenerContenedorInterno()->findChild<QTimer*>(QStringLiteral("medida"));
  int pasadas = 0;
  QObject::connect(medida, &QTimer::timeout, [&] { ++pasadas; });
  ventana_->resize(700, 700);
  ASSERT_TRUE(Esperar([&] { return pasadas >= 1; }));
  EXPECT_TRUE(contenedor->isHidden());
  EXPECT_EQ(Navegadores(), 1);
}
