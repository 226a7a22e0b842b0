// Money amounts: exact text in and out, rounding (never truncation) from
// floats.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "TImporte.h"

namespace {

TEST(TImporte, LeeTextoExactoConLosSeparadoresPedidos) {
  // Each case is text, the separators it may use, and the expected amount in ten-thousandths, or
  // nothing when the text must be rejected.
  const struct {
    const char* Texto;
    const char16_t* Separadores;
    std::optional<std::int64_t> Diezmilesimos;
  } casos[] = {
      {"12", u".", 120000},     {"-0.0001", u".", -1},    {"+3.5", u".", 35000}, {" 1234.5678 ", u".", 12345678},
      {".5", u".", 5000},       {"1,5", u",.", 15000},    {"1.23456", u".", {}}, {"", u".", {}},
      {"-", u".", {}},          {"1,5", u".", {}},        {"abc", u".", {}},     {"1e3", u".", {}},
      {"1.2.3", u",.", {}},     {"9223372036854775807", u".", {}},
  };
  // The cases are read as follows. "12" gives 12 × 10000 = 120000. "1.23456" has five decimals and
  // is rejected instead of rounded. "1,5" is refused when only "." is allowed.
  // "9223372036854775807" is the int64 maximum, so it cannot be scaled by 10000 and is rejected.
  for (const auto& caso : casos) {
    const std::optional<TImporte> leido =
        TImporte::DesdeTexto(QString::fromLatin1(caso.Texto), QStringView(caso.Separadores));
    // When the expected value is empty, DesdeTexto must return an empty optional.
    ASSERT_EQ(leido.has_value(), caso.Diezmilesimos.has_value()) << caso.Texto;
    if (leido) {
      EXPECT_EQ(leido->Diezmilesimos(), *caso.Diezmilesimos) << caso.Texto;
    }
  }
}

TEST(TImporte, EscribeElTextoMasCorto) {
  // The shortest text drops trailing zeros, so -125000 gives -12.5.
  EXPECT_EQ(TImporte::DesdeDiezmilesimos(-125000).ComoTexto(QLatin1Char('.')), QStringLiteral("-12.5"));
  // With no separator given, a comma is written here: 7 ten-thousandths gives 0,0007.
  EXPECT_EQ(TImporte::DesdeDiezmilesimos(7).ComoTexto(), QStringLiteral("0,0007"));
  // The int64 minimum has no positive counterpart, yet it still prints exactly:
  // -9223372036854775808 / 10000 = -922337203685477.5808.
  EXPECT_EQ(TImporte::DesdeDiezmilesimos(std::numeric_limits<std::int64_t>::min()).ComoTexto(QLatin1Char('.')),
            QStringLiteral("-922337203685477.5808"));
}

// A float 1.15 is 1.14999997..., and 0.57 and 1.13 scale to just under a whole
// number of ten-thousandths: truncating would give 1.1499, 0.5699, 1.1299.
TEST(TImporte, UnFlotanteSeRedondeaAlDiezmilesimoMasCercanoSinTruncar) {
  // The result rounds to the nearest unit. -0.00004 gives 0, not -1, and 99999999999.9999 keeps
  // its last digit as 999999999999999.
  const std::pair<double, std::int64_t> casos[] = {
      {1.15, 11500},          {-1.15, -11500}, {0.1 + 0.2, 3000},   {-2.00005, -20001},
      {double(1.15f), 11500}, {-double(1.15f), -11500}, {0.57, 5700}, {-1.13, -11300},
      {1500.25, 15002500},    {4.35, 43500},   {-0.00004, 0},       {100000000000.0, 1000000000000000},
      {99999999999.9999, 999999999999999},
  };
  for (const auto& [doble, diezmilesimos] : casos)
    EXPECT_EQ(TImporte::DesdeDoble(doble).Diezmilesimos(), diezmilesimos) << doble;
}

// Every amount up to 100,000,000,000 survives the trip through a double.
TEST(TImporte, LosImportesHastaCienMilMillonesVuelvenExactosDesdeUnDoble) {
  // The bound is 100,000,000,000 whole units in ten-thousandths, which matches the
  // 1000000000000000 expected for 100000000000.0 above.
  const std::int64_t maximo = 100000000000LL * TImporte::Escala;
  // The set covers both bounds, the values next to them and both signs, so a rounding slip at the
  // edges would show.
  for (std::int64_t n : {maximo, maximo - 1, -maximo, -(maximo - 1), maximo - 12345, std::int64_t(11500)}) {
    const TImporte importe = TImporte::DesdeDiezmilesimos(n);
    EXPECT_EQ(TImporte::DesdeDoble(importe.ComoDoble()), importe) << n;
  }
  // A spread of amounts across the whole range.
  for (std::int64_t n = 1; n < maximo; n = n * 7 + 3) {
    // n runs through 1, 10, 73, 514, … (n × 7 + 3), 18 values up to about 3.5e14, one or so per
    // order of magnitude, each tried with both signs.
    EXPECT_EQ(TImporte::DesdeDoble(TImporte::DesdeDiezmilesimos(n).ComoDoble()).Diezmilesimos(), n);
    EXPECT_EQ(TImporte::DesdeDoble(TImporte::DesdeDiezmilesimos(-n).ComoDoble()).Diezmilesimos(), -n);
  }
}

}  // namespace
