// The program's two file dialogs for record files: "Abrir" (the file must
// exist) and "Guardar" (asks before overwriting), both with the default
// extension "qlv06" and the filter of record files. The main window and the
// optimisation dialog ask them through the interaction service.
#pragma once

#include "TServicioInteraccion.h"

TDialogoArchivo DialogoAbrirFicha();
TDialogoArchivo DialogoGuardarFicha();
