// Guards that put things back on every way out of a scope, in place of
// hand-written try/catch "finally" blocks.
//
// The rule they share: a clean-up that fails while an error is already
// leaving the scope is dropped, so the first error is the one the caller
// sees; a clean-up that fails on a normal way out raises its own error.
#pragma once

#include <exception>
#include <utility>

// Runs `limpieza` on leaving the scope (unless Cancelar() was called).
template <class F>
class TAlSalir {
 public:
  explicit TAlSalir(F limpieza) : limpieza_(std::move(limpieza)), errores_(std::uncaught_exceptions()) {}
  ~TAlSalir() noexcept(false) {
    if (!activa_) return;
    if (std::uncaught_exceptions() > errores_) {
      try {
        limpieza_();
      } catch (...) {
        // The error already leaving wins.
      }
      return;
    }
    limpieza_();
  }
  TAlSalir(const TAlSalir&) = delete;
  TAlSalir& operator=(const TAlSalir&) = delete;

  void Cancelar() { activa_ = false; }

 private:
  F limpieza_;
  int errores_;
  bool activa_ = true;
};

// Sets a variable for the length of a scope (or only remembers it) and puts
// the old value back on leaving.
template <class T>
class TRestaurar {
 public:
  explicit TRestaurar(T& variable) : variable_(variable), anterior_(variable) {}
  TRestaurar(T& variable, T temporal) : variable_(variable), anterior_(std::exchange(variable, std::move(temporal))) {}
  ~TRestaurar() { variable_ = std::move(anterior_); }
  TRestaurar(const TRestaurar&) = delete;
  TRestaurar& operator=(const TRestaurar&) = delete;

 private:
  T& variable_;
  T anterior_;
};
