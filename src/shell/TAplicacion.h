// The program's application object. Every event is delivered inside a guard:
// a silent stop (EAbortoSilencioso) that escapes an event handler ends there
// without a message; any other error goes to the error handler that the main
// window installs, or, before there is one, to an "Error" box with the
// error's text. No exception ever leaves the event loop.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

class TAplicacion : public QApplication {
  Q_OBJECT

 public:
  using TManejadorErrores = std::function<void(std::exception_ptr)>;

  TAplicacion(int& argc, char** argv);

  bool notify(QObject* receptor, QEvent* evento) override;

  // The handler of errors that no command handled; an empty function puts
  // back the plain "Error" box.
  static void FijarManejadorErrores(TManejadorErrores manejador);

  // Runs one delivery inside the guard; gives false when it ended in an error.
  // Public so that the guard can be exercised without a second application.
  static bool EntregarProtegido(const std::function<bool()>& entrega);

  // Loads Qt's Spanish translations (Debian's qt6-translations-l10n) into the
  // application; false when they are not installed.
  static bool CargarTraduccionesQt();
};
