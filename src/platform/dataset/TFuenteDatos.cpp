/*
 * Keeps a source, its dataset's fuentes_ and the master links in enlaces_ pointing at each other,
 * and fans each notification out to the links first, then to the Qt signals.
 */
#include "TFuenteDatos.h"

#include <algorithm>

#include "TEnlaceMaestro.h"

TFuenteDatos::TFuenteDatos(QObject* padre) : QObject(padre) {}

TFuenteDatos::~TFuenteDatos() {
  // Quietly: nobody is told about a source that goes away.
  if (conjunto_) std::erase(conjunto_->fuentes_, this);
  // Cleared so a link's destructor or FijarFuente never touches this source once it is gone.
  for (TEnlaceMaestro* enlace : enlaces_) enlace->fuente_ = nullptr;
}

void TFuenteDatos::FijarConjuntoDatos(TConjuntoDatos* conjunto) {
  if (conjunto == conjunto_) return;
  if (conjunto) {
    // Refused before the old dataset is unhooked, so nothing changes on this throw.
    for (TEnlaceMaestro* enlace : enlaces_)
      if (&enlace->Detalle() == conjunto)
        throw EConjuntoDatos(QStringLiteral("%1: referencia circular entre maestro y detalle").arg(Nombre()));
  }
  if (conjunto_) std::erase(conjunto_->fuentes_, this);
  conjunto_ = conjunto;
  if (conjunto_) conjunto_->fuentes_.push_back(this);
  // Controls redraw from the new dataset, or as inactive when there is none.
  Notificar(TEventoDatos::EstadoCambiado, nullptr);
  Notificar(TEventoDatos::ConjuntoCambiado, nullptr);
}

bool TFuenteDatos::Editar() {
  if (!conjunto_ || !conjunto_->Activo()) return false;
  if (conjunto_->Editando()) return true;
  if (!edicionAutomatica_) return false;
  conjunto_->Editar();
  return conjunto_->Editando();
}

void TFuenteDatos::Notificar(TEventoDatos evento, TCampo* campo) {
  // Iterates a copy because a detail's reaction may attach or detach links, changing enlaces_.
  const auto enlaces = enlaces_;
  for (TEnlaceMaestro* enlace : enlaces) enlace->EventoFuente(evento, campo);
  emit EventoDatos(evento, campo);
  switch (evento) {
    case TEventoDatos::EstadoCambiado:
      emit EstadoCambiado();
      break;
    case TEventoDatos::ActualizarRegistro:
      emit ActualizarDatos();
      break;
    default:
      emit DatosCambiados(campo);
  }
}
