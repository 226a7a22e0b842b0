/*
 * Keeps a session registered in its server's session list and its aliases mirrored into every open
 * database of the session. Changing the server, deactivating and destroying all close the
 * session's databases first. Alias keys are stored upper-cased, so lookups ignore case while the
 * name as given is what databases attach and detach.
 */
#include "TSesion.h"

#include <QRegularExpression>

#include "EErrorBaseDatos.h"
#include "TBaseDatos.h"
#include "TServidorMotor.h"

TSesion::TSesion(TServidorMotor* servidor) { FijarServidor(servidor); }

TSesion::~TSesion() {
  // Deactivates and unregisters from the server before the databases lose their back-pointer, so
  // they are closed while still bound.
  FijarServidor(nullptr);
  for (TBaseDatos* base : bases_) base->sesion_ = nullptr;
}

void TSesion::FijarServidor(TServidorMotor* servidor) {
  // Setting the same server again does nothing, so an active session stays active.
  if (servidor == servidor_) return;
  Desactivar();
  if (servidor_) std::erase(servidor_->sesiones_, this);
  servidor_ = servidor;
  if (servidor_) servidor_->sesiones_.push_back(this);
}

void TSesion::Activar() {
  if (activa_) return;
  if (!servidor_)
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido, QStringLiteral("La sesión no tiene servidor."));
  servidor_->Activar();
  activa_ = true;
}

void TSesion::Desactivar() {
  for (TBaseDatos* base : bases_) base->Cerrar();
  activa_ = false;
}

bool TSesion::NombreAliasValido(const QString& nombre) {
  static const QRegularExpression patron(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return patron.match(nombre).hasMatch();
}

void TSesion::AgregarAlias(const QString& nombre, const QString& carpeta) {
  if (!NombreAliasValido(nombre))
    throw EErrorBaseDatos(EErrorBaseDatos::AliasInvalido, QStringLiteral("Nombre de alias inválido: \"%1\".").arg(nombre));
  // Detaches any existing alias of that name, in any case, before attaching the new folder, so a
  // replaced alias is never attached twice.
  EliminarAlias(nombre);
  alias_.insert(nombre.toUpper(), {nombre, carpeta});
  for (TBaseDatos* base : bases_)
    if (base->Abierta()) base->Adjuntar(nombre, carpeta);
}

bool TSesion::EliminarAlias(const QString& nombre) {
  const auto encontrado = alias_.find(nombre.toUpper());
  if (encontrado == alias_.end()) return false;
  // Copied before the erase invalidates the iterator; databases detach by the name as first given.
  const QString nombreAdjunto = encontrado->Nombre;
  alias_.erase(encontrado);
  for (TBaseDatos* base : bases_)
    if (base->Abierta()) base->Separar(nombreAdjunto);
  return true;
}

bool TSesion::ExisteAlias(const QString& nombre) const { return alias_.contains(nombre.toUpper()); }

QString TSesion::CarpetaAlias(const QString& nombre) const { return alias_.value(nombre.toUpper()).Carpeta; }

int TSesion::NumeroCursoresAbiertos() const {
  int total = 0;
  for (const TBaseDatos* base : bases_) total += base->NumeroCursoresAbiertos();
  return total;
}
