// Fixture of the shell tests: a fresh application folder (TEntornoPrueba) and
// a controller of its own, made after the seams are set and destroyed before
// they are put back.
#pragma once

#include <QStringList>
#include <memory>

#include "FControlador.h"
#include "TEntornoPrueba.h"

class TControladorPrueba : public TEntornoPrueba {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<TControlador> controlador_;
};
