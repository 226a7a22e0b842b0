// TModeloMVP: base of every component and of the root composite of a form.
// A model owns a subject (answered for ISujeto), a selection and a command set
// that observes the selection.
#pragma once

#include "IModeloMVP.h"
#include "TSujeto.h"

class TModeloMVP : public TSujetoDelegado, public virtual IModeloMVP, public virtual IVisitable {
 public:
  // Creates the subject, then CrearSeleccion, CrearConjuntoComandos and
  // EnlazarComandos, in that order. As with any C++ constructor, the base
  // versions run here; a subclass that supplies its own selection or command
  // set calls its overrides again from its own constructor.
  TModeloMVP();
  // Separates the command set from the selection before both are released:
  // the commands hold the selection and the selection's observers hold the
  // command set, and that loop would otherwise keep both alive.
  ~TModeloMVP() override;

  std::shared_ptr<IConjuntoComandos> ObtenerConjuntoComandos() const override { return comandos_; }
  std::shared_ptr<ISeleccion> ObtenerSeleccion() const override { return seleccion_; }

 protected:
  virtual void CrearSeleccion();
  virtual void CrearConjuntoComandos();
  // Makes the command set an observer of the selection's subject.
  virtual void EnlazarComandos();

  std::shared_ptr<IConjuntoComandos> comandos_;
  std::shared_ptr<ISeleccion> seleccion_;
};
