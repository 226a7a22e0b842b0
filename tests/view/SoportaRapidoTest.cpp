#include <gtest/gtest.h>

#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "SoportaRapido.h"
#include "TipoComponente.h"

namespace {

// Every kind, asked for interfaces it has and lacks, twice (the second answer
// comes from what the first one remembered), on two objects of the class:
// the same object, at the same address, as the plain cast, sharing ownership.
template <class I>
void ComoElCastCorriente(const PComponente& a, const PComponente& b, int tipo) {
  for (int vez = 0; vez < 2; ++vez) {
    for (const PComponente& c : {a, b}) {
      const std::shared_ptr<I> esperado = std::dynamic_pointer_cast<I>(c);
      const std::shared_ptr<I> rapido = SoportaRapido<I>(c);
      EXPECT_EQ(rapido.get(), esperado.get()) << "tipo " << tipo << ", " << typeid(I).name();
      if (rapido) {
        EXPECT_FALSE(rapido.owner_before(c) || c.owner_before(rapido)) << "tipo " << tipo;
      }
    }
  }
}

TEST(SoportaRapidoTest, DaLoMismoQueElCastParaCadaTipoEInterfaz) {
  for (int tipo = 0; tipo < CantidadTipos; ++tipo) {
    const PComponente a = CrearComponente(tipo), b = CrearComponente(tipo);
    ASSERT_TRUE(a && b);
    ComoElCastCorriente<IItemPuntoPropiedades>(a, b, tipo);
    ComoElCastCorriente<IItemPuntoHojaPropiedades>(a, b, tipo);
    ComoElCastCorriente<IItemPuntoCompuesto>(a, b, tipo);
    ComoElCastCorriente<IComponenteCompuesto>(a, b, tipo);
    ComoElCastCorriente<ITituloPropiedades>(a, b, tipo);
    ComoElCastCorriente<IBotonPropiedades>(a, b, tipo);
    ComoElCastCorriente<IHojaCuadroPropiedades>(a, b, tipo);
    ComoElCastCorriente<IHojaGrillaPropiedades>(a, b, tipo);
    ComoElCastCorriente<IGrillaABMPropiedades>(a, b, tipo);
  }
  EXPECT_EQ(SoportaRapido<IItemPuntoPropiedades>(PComponente()), nullptr);
}

}  // namespace
