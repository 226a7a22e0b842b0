/*
 * Implements the master link. The link registers itself in its master source's enlaces_, so that
 * source calls EventoFuente on every notification; EventoFuente filters the event and hands what
 * is left to the detail through CambioMaestro. maestroActivo_ keeps the master's open state from
 * the last pass, so a state change only counts when the master opened or closed. The field lists
 * are split afresh by Nombres on each use.
 */
#include "TEnlaceMaestro.h"

#include <algorithm>

#include "TFuenteDatos.h"

TEnlaceMaestro::~TEnlaceMaestro() {
  // Unhooks from the source so it never calls a destroyed link.
  if (fuente_) std::erase(fuente_->enlaces_, this);
}

void TEnlaceMaestro::FijarFuente(TFuenteDatos* fuente) {
  if (fuente == fuente_) return;
  // Checked before anything changes, so on this throw the old source stays attached.
  if (fuente && fuente->ConjuntoDatos() == &detalle_)
    throw EConjuntoDatos(
        QStringLiteral("%1: referencia circular entre maestro y detalle").arg(detalle_.Nombre()));
  if (fuente_) std::erase(fuente_->enlaces_, this);
  fuente_ = fuente;
  if (fuente_) fuente_->enlaces_.push_back(this);
  // Resynced so the next EstadoCambiado is compared with the new master; the detail itself is not
  // told here.
  maestroActivo_ = Maestro() && Maestro()->Activo();
}

TConjuntoDatos* TEnlaceMaestro::Maestro() const { return fuente_ ? fuente_->ConjuntoDatos() : nullptr; }

void TEnlaceMaestro::Desconectar() { conectado_ = false; }

void TEnlaceMaestro::Conectar() {
  // A repeated attach does nothing; otherwise the detail is told once to re-apply the filter.
  if (conectado_) return;
  conectado_ = true;
  maestroActivo_ = Maestro() && Maestro()->Activo();
  detalle_.CambioMaestro();
}

bool TEnlaceMaestro::Activo() const {
  const TConjuntoDatos* maestro = Maestro();
  return conectado_ && maestro && maestro->Activo() && !Nombres(maestros_).isEmpty() &&
         !Nombres(detalles_).isEmpty();
}

QVariantList TEnlaceMaestro::ValoresMaestros() const {
  QVariantList valores;
  const TConjuntoDatos* maestro = Maestro();
  for (const QString& nombre : Nombres(maestros_)) {
    const TCampo* campo = maestro ? maestro->BuscarCampo(nombre) : nullptr;
    // A NULL keeps the list aligned with the names: "Id;Falta" gives the Id value, then NULL.
    valores.append(campo ? campo->Valor() : QVariant());
  }
  return valores;
}

// For example " A;;B ; " gives A and B.
QStringList TEnlaceMaestro::Nombres(const QString& lista) {
  QStringList nombres;
  for (const QString& parte : lista.split(QLatin1Char(';'))) {
    const QString nombre = parte.trimmed();
    if (!nombre.isEmpty()) nombres.append(nombre);
  }
  return nombres;
}

void TEnlaceMaestro::EventoFuente(TEventoDatos evento, TCampo* campo) {
  if (!conectado_) return;
  const bool activo = Maestro() && Maestro()->Activo();
  switch (evento) {
    case TEventoDatos::ConjuntoCambiado:
    case TEventoDatos::Desplazamiento:
    case TEventoDatos::RegistroCambiado:
      break;
    case TEventoDatos::CampoCambiado:
      // Without regard to case, as BuscarCampo finds fields.
      if (!campo || !Nombres(maestros_).contains(campo->Nombre(), Qt::CaseInsensitive)) return;
      break;
    case TEventoDatos::EstadoCambiado:
      // Only opening or closing the master reaches the detail, not edit or insert.
      if (activo == maestroActivo_) return;
      break;
    case TEventoDatos::ActualizarRegistro:
      return;
  }
  maestroActivo_ = activo;
  detalle_.CambioMaestro();
}
