// Keeps a dataset's bound controls quiet for the length of a scope:
// DeshabilitarControles now, HabilitarControles on every way out (which
// announces the whole dataset as changed when anything happened meanwhile).
// As with every guard (TGuardas.h), an error from enabling them again is
// dropped while another error is already leaving.
#pragma once

#include "TConjuntoDatos.h"
#include "TGuardas.h"

class TControlesDeshabilitados {
 public:
  explicit TControlesDeshabilitados(TConjuntoDatos& conjunto) : habilitar_(THabilitar{&conjunto}) {
    conjunto.DeshabilitarControles();
  }

 private:
  struct THabilitar {
    TConjuntoDatos* conjunto;
    void operator()() const { conjunto->HabilitarControles(); }
  };
  TAlSalir<THabilitar> habilitar_;
};
