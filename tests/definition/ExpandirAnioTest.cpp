/*
 * Checks that ExpandirAnio replaces each $A with a year, shifted by a directly following +N or -N,
 * and that without an explicit year it takes the year from the test environment's clock.
 */
#include <gtest/gtest.h>

#include "ExpandirAnio.h"
#include "TEntornoPrueba.h"

namespace {

// Each case pairs an input with its expansion for the year 2006; for example, "$A-5" gives 2006 -
// 5 = 2001, while "$A-" and the oversized "+99999999999999" keep their tails as plain text.
TEST(ExpandirAnioTest, ExpandsTheYearPlaceholder) {
  struct TCaso {
    QString texto, esperado;
  } casos[] = {
      {"Sin marcador", "Sin marcador"},
      {"$A", "2006"},
      {"Cargos en $A", "Cargos en 2006"},
      {"Período $A - $A", "Período 2006 - 2006"},
      {"Desde $A-5", "Desde 2001"},
      {"Hasta $A+1", "Hasta 2007"},
      {"Años $A-10", "Años 1996"},
      {"$A$A", "20062006"},
      {"Precio $", "Precio $"},
      // Not settled by the rules: every placeholder where it stands.
      {"De $A-5 a $A", "De 2001 a 2006"},
      {"Desde $A-5 años", "Desde 2001 años"},
      {"$A- sin número", "2006- sin número"},
      {"$A+99999999999999", "2006+99999999999999"},
      {"$A-", "2006-"},
  };
  // Streaming the input after the check names the failing case.
  for (const auto& c : casos) EXPECT_EQ(ExpandirAnio(c.texto, 2006), c.esperado) << c.texto.toStdString();
}

class ExpandirAnioRelojTest : public TEntornoPrueba {};

TEST_F(ExpandirAnioRelojTest, TakesTheYearFromTheClock) {
  // The fixture's clock is set before the call so the year is known: 2011, and 2011 - 1 = 2010.
  reloj_->ahora = QDateTime(QDate(2011, 3, 1), QTime(9, 0));
  EXPECT_EQ(ExpandirAnio(QStringLiteral("Cargos en $A, desde $A-1")), QStringLiteral("Cargos en 2011, desde 2010"));
}

}  // namespace
