// TPresentadorMVP: binds one model to one view and keeps the view attached
// as an observer of the model, so every change of the model reaches the
// view. The form presenter derives from it.
//
// Create it with Crear: taking a view needs the presenter's own counted
// reference, which a constructor does not have yet. The constructors are
// protected (a derived presenter keeps its own protected too), so Crear is
// the only way to make one.
#pragma once

#include <memory>

#include "IPresentadorMVP.h"

class TPresentadorMVP : public virtual IPresentadorMVP {
 public:
  // make_shared, then FijarModelo(modelo) and FijarVista(vista).
  template <class T = TPresentadorMVP, class... Args>
  static std::shared_ptr<T> Crear(PInterfaz modelo, PInterfaz vista, Args&&... args) {
    struct TCreado final : T {
      explicit TCreado(Args&&... a) : T(std::forward<Args>(a)...) {}
    };
    std::shared_ptr<T> presentador = std::make_shared<TCreado>(std::forward<Args>(args)...);
    presentador->FijarModelo(std::move(modelo));
    presentador->FijarVista(std::move(vista));
    return presentador;
  }

  PInterfaz ObtenerModelo() const override { return modelo_; }
  PInterfaz ObtenerVista() const override { return vista_; }
  // Stores the model; nothing is attached or detached here.
  void FijarModelo(PInterfaz modelo) override { modelo_ = std::move(modelo); }
  // The same view again changes nothing. Otherwise the old view is detached
  // from the model (as IObservador from its ISujeto), the new one stored,
  // told its presenter (as IVistaFormulario, this presenter as
  // IComponentePresentadorMVP) and attached to the model. A null view is
  // only detached; it keeps its presenter until the presenter clears it.
  // Throws EConversionInterfaz when the view or this presenter lacks those
  // interfaces.
  void FijarVista(PInterfaz vista) override;

 protected:
  TPresentadorMVP() = default;

 private:
  PInterfaz modelo_;
  PInterfaz vista_;
};
