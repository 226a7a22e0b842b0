/*
 * Keeps the installed error handler in a function-local static. ManejarExcepcion drops the silent
 * stop, then passes the error to that handler or to a plain error box, and swallows whatever the
 * handler throws.
 */
#include "ManejoExcepciones.h"

#include "EAbortoSilencioso.h"
#include "TServicioInteraccion.h"

namespace {

TManejadorExcepcion& Instalado() {
  static TManejadorExcepcion manejador;
  return manejador;
}

void MostrarTexto(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EAbortoSilencioso&) {
  } catch (const std::exception& e) {
    MostrarError(QString::fromUtf8(e.what()));
  } catch (...) {
    MostrarError(QStringLiteral("Error desconocido"));
  }
}

}  // namespace

void ManejarExcepcion(std::exception_ptr error, bool propagarAborto) {
  if (!error) return;
  try {
    // A silent stop is dropped before any handler sees it.
    std::rethrow_exception(error);
  } catch (const EAbortoSilencioso&) {
    return;
  } catch (...) {
  }
  try {
    if (Instalado())
      Instalado()(error);
    else
      MostrarTexto(error);
  } catch (const EAbortoSilencioso&) {
    // Only a silent stop raised by the handler itself can leave, and only when asked.
    if (propagarAborto) throw;
  } catch (...) {
  }
}

TManejadorExcepcion FijarManejadorExcepcion(TManejadorExcepcion manejador) {
  TManejadorExcepcion anterior = std::move(Instalado());
  Instalado() = std::move(manejador);
  return anterior;
}
