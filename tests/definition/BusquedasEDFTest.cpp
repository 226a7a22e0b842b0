#include "BusquedasEDF.h"
#include "PruebaEDF.h"
#include "THojas.h"

namespace {

class BusquedasEDFTest : public TPruebaEDF {};

TEST_F(BusquedasEDFTest, FindsThePointOfAComponentByItsLine) {
  auto archivo = Analizada({
      "<Punto Nombre=\"P1\" Visible=\"1\">",                      // 2, to 13
      "<Item Tipo=\"1\">", "</Item>",                                // 3
      "<Punto Nombre=\"S1\" Visible=\"1\">",                        // 5, to 8
      "<Item Tipo=\"1\">", "</Item>", "</Punto>",                  // 6
      "<Punto Nombre=\"S2\" Visible=\"1\">",                        // 9, to 12
      "<Item Tipo=\"1\">", "</Item>", "</Punto>", "</Punto>",      // 10
      "<Punto Nombre=\"P2\" SiempreActivado=\"1\">",                // 14, to 21
      "<Punto Nombre=\"S3\">", "<Item Tipo=\"1\">", "</Item>", "</Punto>",  // 15
      "<Item Tipo=\"1\">", "</Item>", "</Punto>",                  // 19
  });
  auto nombre = [&](int linea) {
    const PPunto p = PuntoDeComponente(linea, *archivo);
    return p ? p->ObtenerNombre() : QStringLiteral("-");
  };
  // The first point whose block, widened by four lines up and one down, holds
  // the line: P1 from -2 to 14, S1 from 1 to 9, S2 from 5 to 13, P2 from 10.
  EXPECT_EQ(nombre(0), QStringLiteral("P1"));
  EXPECT_EQ(nombre(1), QStringLiteral("S1"));
  EXPECT_EQ(nombre(3), QStringLiteral("S1"));
  EXPECT_EQ(nombre(6), QStringLiteral("S1"));
  EXPECT_EQ(nombre(10), QStringLiteral("S2"));
  EXPECT_EQ(nombre(13), QStringLiteral("S2"));
  EXPECT_EQ(nombre(14), QStringLiteral("P1"));   // P1 ends at 2 + 12; no subpoint reaches it
  EXPECT_EQ(nombre(15), QStringLiteral("P2"));   // always active: not its subpoint
  EXPECT_EQ(nombre(19), QStringLiteral("P2"));
  EXPECT_EQ(nombre(22), QStringLiteral("P2"));
  EXPECT_EQ(nombre(23), QStringLiteral("-"));
}

TEST_F(BusquedasEDFTest, FindsThePreviousSiblingAndAMemberByLine) {
  auto grupo = Raiz();
  auto a = std::make_shared<THojaCuadro>(), b = std::make_shared<THojaCuadro>();
  a->FijarLinea(3);
  b->FijarLinea(5);
  grupo->Agregar(a);
  grupo->Agregar(b);
  EXPECT_EQ(HermanoAnterior(b), a);
  EXPECT_EQ(HermanoAnterior(a), nullptr);
  EXPECT_EQ(HermanoAnterior(std::make_shared<THojaCuadro>()), nullptr);
  EXPECT_EQ(HermanoAnterior(nullptr), nullptr);
  EXPECT_EQ(MiembroPorLinea(grupo, 5), b);
  EXPECT_EQ(MiembroPorLinea(grupo, 4), nullptr);
  EXPECT_EQ(MiembroPorLinea(nullptr, 5), nullptr);
}

}  // namespace
