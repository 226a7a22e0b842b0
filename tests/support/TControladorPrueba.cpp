/*
 * Makes the controller after the base SetUp and destroys it before the base TearDown.
 */
#include "TControladorPrueba.h"

void TControladorPrueba::SetUp() {
  TEntornoPrueba::SetUp();
  controlador_ = std::make_unique<TControlador>();
}

void TControladorPrueba::TearDown() {
  controlador_.reset();
  TEntornoPrueba::TearDown();
}
