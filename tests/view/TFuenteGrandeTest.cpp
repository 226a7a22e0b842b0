// The program's form at the largest size the font commands reach: what is
// inside dates, grids and buttons grows with the font, nothing is cut.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "TFechaDatos.h"
#include "TFormularioPrueba.h"
#include "TGrillaDatos.h"
#include "TPlantillaEDF.h"

namespace {

// Restores the template values before the base TearDown, so the enlarged font does not carry into
// later tests.
class TFuenteGrandeTest : public TFormularioPrueba {
 protected:
  void TearDown() override {
    ReiniciarValoresPlantilla();
    TFormularioPrueba::TearDown();
  }
};

}  // namespace

TEST_F(TFuenteGrandeTest, DatesGridsAndTheirButtonsFollowTheFontAndAreNotCut) {
  TPlantillaEDF plantilla;
  // The template is loaded and its general font set to 19 points before the definition is opened,
  // so the form is built with it.
  plantilla.Cargado();
  plantilla.FuenteGeneral().FijarSize(19);
  presentador_->AbrirDefinicion(InstalarDefinicionPrograma());
  ventana_->resize(900, 700);
  Abrir();
  QWidget* lienzo = vista_->ObtenerContenedorInterno()->Lienzo();
  const auto fechas = lienzo->findChildren<TFechaDatos*>();
  ASSERT_FALSE(fechas.isEmpty());
  for (TFechaDatos* fecha : fechas) {
    auto* editor = fecha->findChild<QLineEdit*>();
    EXPECT_EQ(editor->font().pointSize(), 19);
    // The date editor must be at least as high as Qt's preferred height for that font.
    EXPECT_GE(editor->height(), editor->sizeHint().height());
    // A full sample date must fit in the editor's width at the large font.
    EXPECT_GE(editor->width(), editor->fontMetrics().horizontalAdvance(QStringLiteral("28/12/2000")));
  }
  const auto grillas = lienzo->findChildren<TGrillaDatos*>();
  ASSERT_FALSE(grillas.isEmpty());
  for (TGrillaDatos* grilla : grillas) {
    QHeaderView* titulos = grilla->Vista()->horizontalHeader();
    EXPECT_EQ(titulos->font().pointSize(), 19);
    EXPECT_GE(titulos->height(), titulos->fontMetrics().height());
    // Rows must be at least one line of the grid's font high.
    EXPECT_GE(grilla->Vista()->verticalHeader()->defaultSectionSize(), grilla->Vista()->fontMetrics().height());
    // Its buttons are whole, beside it, and inside its container.
    QWidget* contenedor = grilla->parentWidget();
    for (QPushButton* boton : contenedor->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
      if (boton->isHidden()) continue;
      EXPECT_GE(boton->width(), boton->sizeHint().width()) << boton->text().toStdString();
      EXPECT_GE(boton->height(), boton->sizeHint().height()) << boton->text().toStdString();
      // Each button must lie wholly to the right of the grid.
      EXPECT_GT(boton->x(), grilla->geometry().right()) << boton->text().toStdString();
      EXPECT_TRUE(contenedor->rect().contains(boton->geometry())) << boton->text().toStdString();
    }
  }
}
