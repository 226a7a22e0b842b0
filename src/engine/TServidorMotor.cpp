/*
 * Fans out deactivation and cursor counts to the registered sessions.
 */
#include "TServidorMotor.h"

#include "TSesion.h"

TServidorMotor::~TServidorMotor() {
  Desactivar();
  // Sessions outlive the server here, so each one loses its pointer back to it.
  for (TSesion* sesion : sesiones_) sesion->servidor_ = nullptr;
}

void TServidorMotor::Desactivar() {
  for (TSesion* sesion : sesiones_) sesion->Desactivar();
  activo_ = false;
}

int TServidorMotor::NumeroCursoresAbiertos() const {
  int total = 0;
  for (const TSesion* sesion : sesiones_) total += sesion->NumeroCursoresAbiertos();
  return total;
}
