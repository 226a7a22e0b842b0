/*
 * Writes each message to the stream with CRLF turned into LF, then answers with the default button
 * or, failing that, the lowest button flag offered.
 */
#include "TInteraccionConsola.h"

TBotonMensaje TInteraccionConsola::Mensaje(const TMensaje& mensaje) {
  QString texto = mensaje.Texto;
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  salida_ << texto << '\n';
  salida_.flush();
  if (mensaje.Defecto != mbNinguno) return mensaje.Defecto;
  // The first button the box offers.
  for (unsigned boton = 1; boton != 0 && boton <= mensaje.Botones; boton <<= 1)
    if (mensaje.Botones & boton) return TBotonMensaje(boton);
  // Reached only when Botones has no flag set.
  return mbOK;
}

int TInteraccionConsola::Dialogo(QDialog&) { return 0; }  // QDialog::Rejected
