#include "TAplicacion.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "EAbortoSilencioso.h"
#include "LocalEspanol.h"
#include "ManejoExcepciones.h"
#include "PlataformaQt.h"

TAplicacion::TAplicacion(int& argc, char** argv) : QApplication(argc, argv) {
  InstalarPlataformaQt();
  InstalarInteraccionQt();
  AsegurarLocalEspanol();
  CargarTraduccionesQt();
}

bool TAplicacion::CargarTraduccionesQt() {
  // Qt's own dialogs (files, colours, printing, the context menu of a text
  // box) speak Spanish like the program, whatever the user's language.
  auto traductor = std::make_unique<QTranslator>();
  if (!traductor->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  traductor->setParent(qApp);
  QCoreApplication::installTranslator(traductor.release());
  return true;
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
