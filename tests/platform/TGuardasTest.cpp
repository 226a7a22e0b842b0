// Scope guards: clean-up on every way out, and the first error wins.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TControlesDeshabilitados.h"
#include "TGuardas.h"
#include "TTablaMemoria.h"

namespace {

struct EPrimero : std::runtime_error {
  EPrimero() : std::runtime_error("primero") {}
};
struct ELimpieza : std::runtime_error {
  ELimpieza() : std::runtime_error("limpieza") {}
};

TEST(TGuardas, LaLimpiezaCorreAlSalirPorCualquierCamino) {
  int corridas = 0;
  { TAlSalir guarda([&] { ++corridas; }); }
  EXPECT_THROW(
      {
        TAlSalir guarda([&] { ++corridas; });
        throw EPrimero();
      },
      EPrimero);
  {
    TAlSalir guarda([&] { ++corridas; });
    guarda.Cancelar();
  }
  EXPECT_EQ(corridas, 2);
}

// A clean-up that fails while an error is leaving never replaces that error;
// on a normal way out its own error reaches the caller. The guards after it
// in the scope still run.
TEST(TGuardas, UnaLimpiezaQueFallaNoReemplazaAlErrorQueYaSale) {
  bool otraCorrio = false;
  EXPECT_THROW(
      {
        TAlSalir otra([&] { otraCorrio = true; });
        TAlSalir falla([] { throw ELimpieza(); });
        throw EPrimero();
      },
      EPrimero);
  EXPECT_TRUE(otraCorrio);

  otraCorrio = false;
  EXPECT_THROW(
      {
        TAlSalir otra([&] { otraCorrio = true; });
        TAlSalir falla([] { throw ELimpieza(); });
      },
      ELimpieza);
  EXPECT_TRUE(otraCorrio);

  // Inside a handler of an earlier error, a scope that ends normally still
  // reports its own failure.
  try {
    throw EPrimero();
  } catch (const EPrimero&) {
    EXPECT_THROW({ TAlSalir falla([] { throw ELimpieza(); }); }, ELimpieza);
  }
}

TEST(TGuardas, RestaurarDevuelveElValorAnterior) {
  int valor = 1;
  EXPECT_THROW(
      {
        TRestaurar<int> restaurar(valor, 5);
        EXPECT_EQ(valor, 5);
        throw EPrimero();
      },
      EPrimero);
  EXPECT_EQ(valor, 1);
  {
    TRestaurar<int> recordar(valor);
    valor = 9;
  }
  EXPECT_EQ(valor, 1);
}

TEST(TGuardas, LosControlesDeUnConjuntoVuelvenAHabilitarseTrasUnError) {
  TTablaMemoria tabla;
  tabla.AgregarCampo(QStringLiteral("a"), TTipoDato::Entero);
  tabla.Abrir();
  EXPECT_THROW(
      {
        TControlesDeshabilitados exterior(tabla);
        {
          TControlesDeshabilitados interior(tabla);
        }
        EXPECT_TRUE(tabla.ControlesDeshabilitados());
        throw EPrimero();
      },
      EPrimero);
  EXPECT_FALSE(tabla.ControlesDeshabilitados());
}

}  // namespace
