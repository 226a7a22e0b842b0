// Record files: generating the record in use into a record file, and
// compacting and optimising a record file. Both report their progress through
// a callback (percent 0..100, text); pending events are processed after each
// report, so the dialogs that run them keep repainting.
//
// Safe forms kept by both:
// - a record file is only ever replaced by renaming a complete archive over
//   it (see TCompresorZip), so a failure or a crash leaves the old file;
// - an optimised archive replaces the user's file only after it has been
//   read back, unpacked and its tables opened without error;
// - the work folder of an optimisation is emptied before use, so nothing left
//   by an earlier run can reach the user's archive.
//
// Errors: the controller's fixed compression and extraction errors
// (EControlador), engine errors, and a silent stop after the compaction
// failure box. The module given is the record data module in use.
#pragma once

#include <QString>
#include <functional>

class TdmFicha;

using TProgresoFicha = std::function<void(int porcentaje, const QString& texto)>;

// Writes the record of `modulo` to `destino` as a record file (a new one, or
// an existing one updated entry by entry). The module is disconnected while
// its files are packed and put back as it was afterwards, also on failure.
bool cfGenerarFicha(TdmFicha& modulo, const QString& destino, const TProgresoFicha& progreso = {});

// Compacts every table of the record file and writes it back. `antes` and
// `despues` receive the file's size in kilobytes. EOperacionInvalida when the
// file does not exist.
void cfOptimizarFicha(const QString& archivo, double& antes, double& despues, const TProgresoFicha& progreso = {});

// The percentage reported before compacting table `indice` of `cantidad`:
// 100 * indice / (cantidad - 1), halves to the even neighbour; 0 for one table.
int PorcentajeSegmento(int indice, int cantidad);

// The work folder of an optimisation: "Temporales" in the application folder
// and the file's name up to its first "." ("Informe.parcial.qlv06" gives
// "Informe"); a name that starts with "." gives "ficha".
QString CarpetaOptimizacion(const QString& archivo);
