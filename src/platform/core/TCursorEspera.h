// The hourglass for the length of a scope: shown on construction and restored
// on every way out. The indicator itself belongs to the window layer, which
// installs it (InstalarPlataformaQt); without one (tools, benchmarks, tests of
// the lower layers) the guard does nothing.
#pragma once

#include <functional>

class TCursorEspera {
 public:
  // Called with true when the first guard of a nesting starts and with false
  // when the last one ends.
  using TIndicador = std::function<void(bool mostrar)>;

  TCursorEspera();
  ~TCursorEspera();
  TCursorEspera(const TCursorEspera&) = delete;
  TCursorEspera& operator=(const TCursorEspera&) = delete;

  // Installs the indicator; an empty function removes it.
  static void FijarIndicador(TIndicador indicador);

 private:
  bool activo_;
};
