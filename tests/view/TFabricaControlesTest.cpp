/*
 * Checks that a control class registered under one name is built by CrearPorClase inside the given
 * owner, and that removing the registration stops any further creation.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "TFabricaControles.h"

TEST(TFabricaControlesTest, CrearPorClaseCreaLaClaseRegistradaDentroDelDueno) {
  QWidget dueno;
  RegistrarClaseControl(QStringLiteral("TEdit"), [](QWidget* padre) { return new QLineEdit(padre); });
  QWidget* control = CrearPorClase(QStringLiteral("Edit"), &dueno);
  ASSERT_NE(control, nullptr);
  EXPECT_NE(qobject_cast<QLineEdit*>(control), nullptr);
  EXPECT_EQ(control->parentWidget(), &dueno);
  // The lookup matches the name regardless of letter case.
  EXPECT_NE(CrearPorClase(QStringLiteral("edit"), &dueno), nullptr);
  EXPECT_EQ(CrearPorClase(QStringLiteral("Memo"), &dueno), nullptr);
  EXPECT_EQ(CrearPorClase(QStringLiteral("TEdit"), &dueno), nullptr);  // "T" + "TEdit" is not registered
  EXPECT_TRUE(QuitarClaseControl(QStringLiteral("TEdit")));
  EXPECT_EQ(CrearPorClase(QStringLiteral("Edit"), &dueno), nullptr);
  // Both controls built before the removal stay children of the owner, so exactly two are found.
  EXPECT_EQ(dueno.findChildren<QLineEdit*>().size(), 2);
}
