#include "TAplicacion.h"

#include "EAbortoSilencioso.h"
#include "PlataformaQt.h"
#include "TServicioInteraccion.h"

namespace {

TAplicacion::TManejadorErrores& Manejador() {
  static TAplicacion::TManejadorErrores manejador;
  return manejador;
}

void MostrarSinManejador(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    MostrarError(QString::fromUtf8(e.what()));
  } catch (...) {
    MostrarError(QStringLiteral("Error desconocido"));
  }
}

}  // namespace

TAplicacion::TAplicacion(int& argc, char** argv) : QApplication(argc, argv) {
  InstalarPlataformaQt();
  InstalarInteraccionQt();
}

bool TAplicacion::notify(QObject* receptor, QEvent* evento) {
  return EntregarProtegido([&] { return QApplication::notify(receptor, evento); });
}

void TAplicacion::FijarManejadorErrores(TManejadorErrores manejador) { Manejador() = std::move(manejador); }

bool TAplicacion::EntregarProtegido(const std::function<bool()>& entrega) {
  try {
    return entrega();
  } catch (const EAbortoSilencioso&) {
    return false;
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    // The handler may itself fail or stop silently; nothing leaves the loop.
    try {
      if (Manejador())
        Manejador()(error);
      else
        MostrarSinManejador(error);
    } catch (...) {
    }
    return false;
  }
}
