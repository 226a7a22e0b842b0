// TSujeto, the subject object of the form model, and TSujetoDelegado, the base
// through which an object answers ISujeto with a subject of its own.
#pragma once

#include <exception>

#include "ISujeto.h"

class TSujeto : public virtual ISujeto {
 public:
  // dueno is not counted; it must outlive the subject.
  explicit TSujeto(IInterfaz* dueno) : dueno_(dueno) {}

  PListaObservadores ObtenerObservadores() const override { return observadores_; }
  void FijarObservadores(PListaObservadores lista) override { observadores_ = std::move(lista); }
  int Adjuntar(std::shared_ptr<IObservador> observador) override;
  void Separar(const std::shared_ptr<IObservador>& observador) override;
  void IniciarCambios() override;
  void DescartarCambios() override;
  void TerminarCambios() override;
  IInterfaz* ObtenerDueno() const override { return dueno_; }
  void Notificar() override;

 private:
  IInterfaz* dueno_;
  PListaObservadores observadores_;
};

// Implements ISujeto by handing every operation to a TSujeto created with the
// whole object as its owner. The model, the selection and the command set
// answer ISujeto this way.
class TSujetoDelegado : public virtual ISujeto {
 public:
  PListaObservadores ObtenerObservadores() const override { return sujeto_->ObtenerObservadores(); }
  void FijarObservadores(PListaObservadores lista) override { sujeto_->FijarObservadores(std::move(lista)); }
  int Adjuntar(std::shared_ptr<IObservador> observador) override { return sujeto_->Adjuntar(std::move(observador)); }
  void Separar(const std::shared_ptr<IObservador>& observador) override { sujeto_->Separar(observador); }
  void IniciarCambios() override { sujeto_->IniciarCambios(); }
  void DescartarCambios() override { sujeto_->DescartarCambios(); }
  void TerminarCambios() override { sujeto_->TerminarCambios(); }
  IInterfaz* ObtenerDueno() const override { return sujeto_->ObtenerDueno(); }
  void Notificar() override { sujeto_->Notificar(); }

 protected:
  TSujetoDelegado() : sujeto_(std::make_shared<TSujeto>(static_cast<IInterfaz*>(this))) {}

 private:
  std::shared_ptr<TSujeto> sujeto_;
};

// Update bracket: IniciarCambios now, TerminarCambios when the scope ends
// normally. When the scope is left by an exception the bracket is closed with
// DescartarCambios instead, so the counter stays balanced and nobody is
// notified in the middle of unwinding.
class TCambios {
 public:
  explicit TCambios(ISujeto& sujeto) : sujeto_(sujeto), excepciones_(std::uncaught_exceptions()) {
    sujeto_.IniciarCambios();
  }
  ~TCambios() noexcept(false) {
    if (std::uncaught_exceptions() > excepciones_)
      sujeto_.DescartarCambios();
    else
      sujeto_.TerminarCambios();
  }
  TCambios(const TCambios&) = delete;
  TCambios& operator=(const TCambios&) = delete;

 private:
  ISujeto& sujeto_;
  int excepciones_;
};
