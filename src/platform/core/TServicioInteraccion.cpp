/*
 * Keeps one interaction service for the whole process and sends every message shorthand through
 * it. If nothing was installed before the first call, it creates a console service that writes
 * boxes to standard error.
 */
#include "TServicioInteraccion.h"

#include <QTextStream>

#include "TInteraccionConsola.h"

namespace {
// Returns a reference to the static slot, so FijarInteraccion can both move the old service out
// and store the new one.
std::unique_ptr<IServicioInteraccion>& Instalado() {
  static std::unique_ptr<IServicioInteraccion> servicio;
  return servicio;
}
}  // namespace

IServicioInteraccion& Interaccion() {
  auto& servicio = Instalado();
  if (!servicio) {
    // Nothing installed: a program without windows. Boxes go to standard error.
    static QTextStream errores(stderr);
    servicio = std::make_unique<TInteraccionConsola>(errores);
  }
  return *servicio;
}

std::unique_ptr<IServicioInteraccion> FijarInteraccion(std::unique_ptr<IServicioInteraccion> servicio) {
  // The previous service may be null if nothing was installed and Interaccion was never called.
  auto anterior = std::move(Instalado());
  Instalado() = std::move(servicio);
  return anterior;
}

TBotonMensaje MostrarMensaje(const QString& titulo, const QString& texto, TIconoMensaje icono,
                             unsigned botones, TBotonMensaje defecto) {
  return Interaccion().Mensaje(TMensaje{titulo, texto, icono, botones, defecto});
}

void MostrarInformacion(const QString& texto) {
  MostrarMensaje(QStringLiteral("Información"), texto, TIconoMensaje::Informacion);
}

void MostrarAdvertencia(const QString& texto) {
  MostrarMensaje(QStringLiteral("Advertencia"), texto, TIconoMensaje::Advertencia);
}

void MostrarError(const QString& texto) {
  MostrarMensaje(QStringLiteral("Error"), texto, TIconoMensaje::Error);
}

bool Confirmar(const QString& texto, TBotonMensaje defecto) {
  // Any answer other than mbSi gives false, including mbNo and mbNinguno.
  return MostrarMensaje(QStringLiteral("Confirmación"), texto, TIconoMensaje::Pregunta, mbSi | mbNo, defecto) ==
         mbSi;
}
