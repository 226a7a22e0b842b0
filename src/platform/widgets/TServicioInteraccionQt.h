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
};
