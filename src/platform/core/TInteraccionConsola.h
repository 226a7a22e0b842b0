// An interaction service for programs without a display: every message box
// is written to a text stream (its text, with its line breaks as line
// breaks) and answered with its default button; file dialogs and modal
// dialogs are cancelled.
#pragma once

#include <QTextStream>

#include "TServicioInteraccion.h"

class TInteraccionConsola : public IServicioInteraccion {
 public:
  explicit TInteraccionConsola(QTextStream& salida) : salida_(salida) {}

  TBotonMensaje Mensaje(const TMensaje& mensaje) override;
  QString ArchivoAbrir(const TDialogoArchivo&) override { return {}; }
  QString ArchivoGuardar(const TDialogoArchivo&) override { return {}; }
  int Dialogo(QDialog& dialogo) override;

 private:
  QTextStream& salida_;
};
