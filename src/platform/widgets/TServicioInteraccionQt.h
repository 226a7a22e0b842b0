// The interaction service of the running program: real Qt message boxes and
// file dialogs.
#pragma once

#include "TServicioInteraccion.h"

class TServicioInteraccionQt : public IServicioInteraccion {
 public:
  TBotonMensaje Mensaje(const TMensaje& mensaje) override;
  QString ArchivoAbrir(const TDialogoArchivo& dialogo) override;
  QString ArchivoGuardar(const TDialogoArchivo& dialogo) override;
  int Dialogo(QDialog& dialogo) override;

  // The window a box belongs to: a visible window that stays on top (such as
  // the splash window), so the box shows above it and never under it; else
  // the active window.
  static QWidget* VentanaDuena();
};
