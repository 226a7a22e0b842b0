// The program's two file dialogs for record files: "Abrir" (the file must
// exist) and "Guardar" (asks before overwriting), both with the default
// extension "qlv06" and the filter of record files. The main window and the
// optimisation dialog ask them through the interaction service.
//
// Both start in the folder of the record file last opened or written (the
// user's documents folder the first time), never in the program's own
// folder. The folders of recently used record files are kept in the settings
// ("General", "CarpetasFichas"), so that start-up can remove what a killed
// save left beside them.
#pragma once

#include <QStringList>

#include "TServicioInteraccion.h"

TDialogoArchivo DialogoAbrirFicha();
// `sugerido`: the file name offered, without folder; may be empty.
TDialogoArchivo DialogoGuardarFicha(const QString& sugerido = {});

// Remembers a record file the user opened or wrote: its folder becomes the
// dialogs' starting folder and joins the recent folders.
void RecordarFicha(const QString& archivo);
// The folder the dialogs start in.
QString CarpetaInicialFichas();
// The folders of recently used record files, newest first (at most 10).
QStringList CarpetasRecientesFichas();
// The name Generar offers: the name given (the director's or the teacher's)
// and the year, as a safe file name with the record extension; "Ficha <year>"
// when there is no name.
QString NombreSugeridoFicha(const QString& nombre, const QString& anio);
