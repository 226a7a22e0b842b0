#include "TSujeto.h"

#include <algorithm>

std::int32_t CambioGlobal = 0;

int TSujeto::Adjuntar(std::shared_ptr<IObservador> observador) {
  if (!observadores_) observadores_ = std::make_shared<TListaObservadores>();
  PInterfaz entrada = observador;
  auto it = std::find(observadores_->begin(), observadores_->end(), entrada);
  if (it != observadores_->end()) return int(it - observadores_->begin());
  observadores_->push_back(std::move(entrada));
  return int(observadores_->size()) - 1;
}

void TSujeto::Separar(const std::shared_ptr<IObservador>& observador) {
  if (!observadores_) return;
  PInterfaz entrada = observador;
  auto it = std::find(observadores_->begin(), observadores_->end(), entrada);
  if (it != observadores_->end()) observadores_->erase(it);
  if (observadores_->empty()) observadores_.reset();
}

void TSujeto::IniciarCambios() { ++CambioGlobal; }

void TSujeto::DescartarCambios() { --CambioGlobal; }

void TSujeto::TerminarCambios() {
  --CambioGlobal;
  if (CambioGlobal == 0) Notificar();
}

void TSujeto::Notificar() {
  if (!observadores_) return;
  // A snapshot: an observer that attaches or separates while being told does
  // not shift the others under the loop, and each stays alive for its call.
  const TListaObservadores observadores = *observadores_;
  for (const auto& entrada : observadores) Como<IObservador>(entrada)->Actualizar(dueno_);
}
