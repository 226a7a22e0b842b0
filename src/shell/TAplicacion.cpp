#include "TAplicacion.h"

#include <QLocale>

#include "EAbortoSilencioso.h"
#include "ManejoExcepciones.h"
#include "PlataformaQt.h"

TAplicacion::TAplicacion(int& argc, char** argv) : QApplication(argc, argv) {
  InstalarPlataformaQt();
  InstalarInteraccionQt();
  // Dates, month names and numbers in Spanish whatever the system's language
  // (a Spanish system keeps its own country).
  if (QLocale::system().language() != QLocale::Spanish) QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
}

bool TAplicacion::notify(QObject* receptor, QEvent* evento) {
  return EntregarProtegido([&] { return QApplication::notify(receptor, evento); });
}

void TAplicacion::FijarManejadorErrores(TManejadorErrores manejador) {
  FijarManejadorExcepcion(std::move(manejador));
}

bool TAplicacion::EntregarProtegido(const std::function<bool()>& entrega) {
  try {
    return entrega();
  } catch (const EAbortoSilencioso&) {
    return false;
  } catch (...) {
    // The handler may itself fail or stop silently; nothing leaves the loop.
    ManejarExcepcion(std::current_exception());
    return false;
  }
}
