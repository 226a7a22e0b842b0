/*
 * Keeps the installed balloon factory in a function-local static, and falls back to a balloon
 * whose Mostrar does nothing.
 */
#include "IAyudaEmergente.h"

namespace {

class TAyudaEmergenteMuda : public IAyudaEmergente {
 public:
  void Mostrar(const QString&, QWidget*) override {}
};

TFabricaAyudaEmergente& Fabrica() {
  static TFabricaAyudaEmergente fabrica;
  return fabrica;
}

}  // namespace

void FijarFabricaAyudaEmergente(TFabricaAyudaEmergente fabrica) { Fabrica() = std::move(fabrica); }

std::unique_ptr<IAyudaEmergente> CrearAyudaEmergente() {
  // An empty factory and a factory that returns null both give the silent balloon.
  if (Fabrica())
    if (auto ayuda = Fabrica()()) return ayuda;
  return std::make_unique<TAyudaEmergenteMuda>();
}
