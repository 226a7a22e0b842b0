/*
 * Builds a model's selection and command set, makes the command set observe the selection, and
 * removes that link again when the model is destroyed.
 */
#include "TModeloMVP.h"

#include "TComandos.h"
#include "TSeleccion.h"

TModeloMVP::TModeloMVP() {
  // Virtual calls made here reach this class's versions (see the header).
  TModeloMVP::CrearSeleccion();
  TModeloMVP::CrearConjuntoComandos();
  TModeloMVP::EnlazarComandos();
}

TModeloMVP::~TModeloMVP() {
  // Skips the separation when the selection does not answer ISujeto or no command set exists.
  if (auto sujeto = Soporta<ISujeto>(seleccion_); sujeto && comandos_) sujeto->Separar(comandos_);
}

void TModeloMVP::CrearSeleccion() { seleccion_ = std::make_shared<TSeleccion>(); }

void TModeloMVP::CrearConjuntoComandos() { comandos_ = std::make_shared<TConjuntoComandos>(this); }

void TModeloMVP::EnlazarComandos() { Como<ISujeto>(seleccion_)->Adjuntar(comandos_); }
