/*
 * Checks how the required-items panel turns text lines into a tree. Lines starting with two
 * exclamation marks or one become bold headings, and the other lines become plain items under the
 * last heading. Activating an item reports the activity number taken from its heading together
 * with the line; Copiar puts the tree's text on the clipboard, and an empty list clears the panel.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>

#include "TPanelRequeridos.h"

namespace {

TEST(TPanelRequeridosTest, AgrupaPorEncabezadosYAvisaLaActividadDelItemActivado) {
  TPanelRequeridos panel;
  panel.FijarLineas({
      QStringLiteral("!!Ficha de actividades de investigación - Actividades del docente"),
      QStringLiteral("!Vedav 1: Redes neuronales"),
      QStringLiteral("1 - Completar la fecha de inicio."),
      QStringLiteral("1.1 - Completar el apellido del director."),
      QStringLiteral("!Vedav 3: Visión artificial"),
      QStringLiteral("Investigador participante de la carrera (Detalles 1 al 3, 5): Completar el nombre."),
  });
  // Only the three item lines are counted, not the three headings.
  EXPECT_EQ(panel.CantidadItems(), 3);
  const QTreeWidgetItem* registro = panel.Lista()->topLevelItem(0);
  EXPECT_EQ(registro->text(0), QStringLiteral("Ficha de actividades de investigación - Actividades del docente"));
  EXPECT_TRUE(registro->font(0).bold());
  EXPECT_TRUE(panel.Lista()->topLevelItem(1)->font(0).bold());
  EXPECT_FALSE(panel.Lista()->topLevelItem(1)->child(0)->font(0).bold());

  std::vector<std::pair<int, QString>> activados;
  panel.AlActivar = [&](int actividad, const QString& linea) { activados.emplace_back(actividad, linea); };
  // The index counts items only: 1 is the second item, under activity 1, and 2 is the third, under
  // activity 3.
  panel.ActivarItem(1);
  panel.ActivarItem(2);
  ASSERT_EQ(activados.size(), 2u);
  EXPECT_EQ(activados[0], std::make_pair(1, QStringLiteral("1.1 - Completar el apellido del director.")));
  EXPECT_EQ(activados[1].first, 3);

  panel.Copiar();
  EXPECT_EQ(QApplication::clipboard()->text().split(QLatin1Char('\n')).value(1), QStringLiteral("Vedav 1: Redes neuronales"));
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("  1 - Completar la fecha de inicio.")));

  panel.FijarLineas({});
  EXPECT_EQ(panel.CantidadItems(), 0);
}

}  // namespace
