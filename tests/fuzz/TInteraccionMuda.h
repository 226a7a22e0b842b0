// The interaction service of the fuzz targets: every message box is answered
// at once with OK and every dialog is refused, without a window.
#pragma once

#include "TServicioInteraccion.h"

class TInteraccionMuda : public IServicioInteraccion {
 public:
  TBotonMensaje Mensaje(const TMensaje&) override { return mbOK; }
  QString ArchivoAbrir(const TDialogoArchivo&) override { return {}; }
  QString ArchivoGuardar(const TDialogoArchivo&) override { return {}; }
  int Dialogo(QDialog&) override { return 0; }
};
