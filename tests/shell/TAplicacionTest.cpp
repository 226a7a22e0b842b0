/*
 * Checks that TAplicacion::EntregarProtegido returns true when the call returns normally and false
 * when it throws. A silent abort shows nothing, while any other error goes to an "Error" box when
 * no handler is set, or to the installed handler otherwise, even if that handler throws in turn.
 */
#include <gtest/gtest.h>

#include "EAbortoSilencioso.h"
#include "TAplicacion.h"
#include "TControladorPrueba.h"

namespace {

class TAplicacionTest : public TControladorPrueba {
 protected:
  void TearDown() override {
    // Clearing the handler lets later tests get the default "Error" box again.
    TAplicacion::FijarManejadorErrores({});
    TControladorPrueba::TearDown();
  }
};

TEST_F(TAplicacionTest, LaParadaSilenciosaNoMuestraNadaYLosDemasErroresVanAlManejador) {
  EXPECT_TRUE(TAplicacion::EntregarProtegido([] { return true; }));
  // AbortoSilencioso never lets the lambda reach a return, so the false comes from the protected
  // call itself.
  EXPECT_FALSE(TAplicacion::EntregarProtegido([]() -> bool { AbortoSilencioso(); }));
  EXPECT_TRUE(interaccion_->Mensajes().empty());

  // With no handler installed: the error's text in an "Error" box.
  EXPECT_FALSE(TAplicacion::EntregarProtegido([]() -> bool { throw std::runtime_error("Algo falló"); }));
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Titulo, QStringLiteral("Error"));
  EXPECT_EQ(interaccion_->Mensajes()[0].Texto, QStringLiteral("Algo falló"));

  // The main window's handler gets the error itself, and may fail in turn.
  QString recibido;
  TAplicacion::FijarManejadorErrores([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::logic_error& e) {
      recibido = QString::fromUtf8(e.what());
    }
    throw std::runtime_error("el manejador también falla");
  });
  EXPECT_FALSE(TAplicacion::EntregarProtegido([]() -> bool { throw std::logic_error("lógica"); }));
  EXPECT_EQ(recibido, QStringLiteral("lógica"));
  EXPECT_FALSE(TAplicacion::EntregarProtegido([]() -> bool { AbortoSilencioso(); }));
  // Still one message: neither the handler's own exception nor the silent abort added a box.
  EXPECT_EQ(interaccion_->Mensajes().size(), 1u);
}

}  // namespace
