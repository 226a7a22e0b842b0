// The silent stop: thrown by code that has already told the user what went
// wrong. The event loop and the error handler swallow it without a message.
#pragma once

#include <exception>

class EAbortoSilencioso : public std::exception {
 public:
  const char* what() const noexcept override { return "Operación cancelada"; }
};

// Throws the silent stop.
[[noreturn]] inline void AbortoSilencioso() { throw EAbortoSilencioso(); }
