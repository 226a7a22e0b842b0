// The main window's handler of every error that no command handled: it logs
// the error, hides the splash window and, by the kind of error, shows the
// error window, a message box or nothing. Silent stops never reach it.
#pragma once

#include <exception>

// What the handler did, for the window's callers and the tests.
enum class TReaccionExcepcion {
  Ignorada,        // a silent stop, or no error
  VentanaError,    // the error window was shown
  MensajeGenerico  // the "Información" box, then a silent stop
};

// Handles the error. For a data-access error (EConjuntoDatos) the box is
// shown and then the silent stop (EAbortoSilencioso) is raised, so the
// operation in progress ends without a further message.
TReaccionExcepcion appEventosException(std::exception_ptr error);
