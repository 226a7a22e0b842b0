// Guard of a root composite. The members of a composite hold it through
// Padre, so a root with members never goes by itself: its members must be
// removed (Limpiar(true)) when its owner is done with it. The guard does that
// on leaving its scope, unless the root was handed on with Entregar() to an
// owner that now answers for it (a model that keeps it). As with every guard,
// a clean-up that fails while an error is already leaving is dropped.
#pragma once

#include <exception>
#include <memory>

#include "IComponentes.h"

class TRaizCompuesta {
 public:
  explicit TRaizCompuesta(PCompuesto raiz) : raiz_(std::move(raiz)), errores_(std::uncaught_exceptions()) {}
  ~TRaizCompuesta() noexcept(false) {
    if (!raiz_) return;
    const PCompuesto raiz = std::move(raiz_);
    if (std::uncaught_exceptions() > errores_) {
      try {
        raiz->Limpiar(true);
      } catch (...) {
        // The error already leaving wins.
      }
      return;
    }
    raiz->Limpiar(true);
  }
  TRaizCompuesta(const TRaizCompuesta&) = delete;
  TRaizCompuesta& operator=(const TRaizCompuesta&) = delete;

  IItemPuntoCompuesto* operator->() const { return raiz_.get(); }
  IItemPuntoCompuesto& operator*() const { return *raiz_; }
  const PCompuesto& Raiz() const { return raiz_; }
  // The root, no longer emptied by this guard.
  PCompuesto Entregar() { return std::move(raiz_); }

 private:
  PCompuesto raiz_;
  int errores_;
};
