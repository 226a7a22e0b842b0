#include "TCursorEspera.h"

namespace {
TCursorEspera::TIndicador& Indicador() {
  static TCursorEspera::TIndicador indicador;
  return indicador;
}
}  // namespace

TCursorEspera::TCursorEspera() : activo_(static_cast<bool>(Indicador())) {
  if (activo_) Indicador()(true);
}

TCursorEspera::~TCursorEspera() {
  // The indicator may have been removed meanwhile; a destructor never throws.
  if (activo_ && Indicador()) {
    try {
      Indicador()(false);
    } catch (...) {
    }
  }
}

void TCursorEspera::FijarIndicador(TIndicador indicador) { Indicador() = std::move(indicador); }
