// The process-wide handler of errors that reach the user: code that catches an
// error it cannot deal with itself (an event handler, a control that could not
// post its value) hands it here instead of showing its raw text. The main
// window installs its handler, which knows the program's messages for each
// kind of error; until then an "Error" box shows the error's text. A silent
// stop (EAbortoSilencioso) is never shown.
#pragma once

#include <exception>
#include <functional>

using TManejadorExcepcion = std::function<void(std::exception_ptr)>;

// Hands the error to the installed handler. Never throws, except the silent
// stop a handler may raise after its own message when `propagarAborto`.
void ManejarExcepcion(std::exception_ptr error, bool propagarAborto = false);
// Installs a handler (an empty one puts back the plain box) and returns the
// previous one.
TManejadorExcepcion FijarManejadorExcepcion(TManejadorExcepcion manejador);
