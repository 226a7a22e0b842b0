// Currency amounts: exact text in and out, rounding from floats.
#include <gtest/gtest.h>

#include <limits>

#include "TMoneda.h"

namespace {

TEST(TMoneda, LeeTextoExacto) {
  const struct {
    const char* Texto;
    std::optional<qint64> Diezmilesimos;
  } casos[] = {
      {"12", 120000},   {"-0.0001", -1},       {"+3.5", 35000}, {" 1234.5678 ", 12345678}, {".5", 5000},
      {"1.23456", {}},  {"", {}},              {"-", {}},       {"1,5", {}},               {"abc", {}},
      {"1e3", {}},      {"9223372036854775807", {}},
  };
  // An empty optional means the text must be refused. The refused cases are more than four
  // decimals, an empty text, a sign alone, a comma separator, an exponent, and
  // 9223372036854775807, whose value times 10000 cannot fit in qint64.
  for (const auto& caso : casos) {
    const std::optional<TMoneda> leida = TMoneda::DesdeTexto(QString::fromLatin1(caso.Texto));
    ASSERT_EQ(leida.has_value(), caso.Diezmilesimos.has_value()) << caso.Texto;
    if (leida) {
      EXPECT_EQ(leida->Diezmilesimos(), *caso.Diezmilesimos) << caso.Texto;
    }
  }
}

TEST(TMoneda, EscribeCuatroDecimales) {
  EXPECT_EQ(TMoneda::DesdeDiezmilesimos(-125000).ComoTexto(), QStringLiteral("-12.5000"));
  EXPECT_EQ(TMoneda::DesdeDiezmilesimos(7).ComoTexto(), QStringLiteral("0.0007"));
  // The qint64 minimum must print in full, with no overflow from negating it.
  EXPECT_EQ(TMoneda::DesdeDiezmilesimos(std::numeric_limits<qint64>::min()).ComoTexto(),
            QStringLiteral("-922337203685477.5808"));
  // As a double, 0.1 + 0.2 is slightly above 0.3 and still rounds to 3000.
  EXPECT_EQ(TMoneda::DesdeDoble(0.1 + 0.2).Diezmilesimos(), 3000);
  // The expected -20001 means this half ten-thousandth rounds away from zero.
  EXPECT_EQ(TMoneda::DesdeDoble(-2.00005).Diezmilesimos(), -20001);
}

}  // namespace
