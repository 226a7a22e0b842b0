// Record files: generating the record in use into a record file, and
// compacting and optimising a record file. Both report their progress through
// a callback (percent 0..100, text); pending events are processed after each
// report, so the dialogs that run them keep repainting.
//
// Safe forms kept by both:
// - a record file is always written whole, whatever it held before, and only
//   ever replaced by renaming a complete, checked archive over it (see
//   TCompresorZip), so a failure or a crash leaves the old file;
// - an optimised archive replaces the user's file only after it has been
//   read back, unpacked and its tables opened without error;
// - an optimisation that compacts nothing (no free pages, the tables
//   unchanged, every entry already deflated) keeps the archive as it is,
//   after the integrity and schema check that opening a record makes;
// - the work folder of an optimisation is emptied before use, so nothing left
//   by an earlier run can reach the user's archive.
//
// Errors: the controller's fixed compression and extraction errors
// (EControlador), engine errors, and a silent stop after the compaction
// failure box. The module given is the record data module in use.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TdmFicha;

using TProgresoFicha = std::function<void(int porcentaje, const QString& texto)>;

// Writes the record of `modulo` to `destino` as a record file, replacing
// whatever file was there. The module is disconnected while
// its files are packed and put back as it was afterwards, also on failure.
bool cfGenerarFicha(TdmFicha& modulo, const QString& destino, const TProgresoFicha& progreso = {});

// Compacts every table of the record file and writes it back, unless there
// was nothing to compact (then the file stays byte for byte as it was and
// both sizes are equal). `antes` and `despues` receive the file's size in
// kilobytes. EOperacionInvalida when the file does not exist.
void cfOptimizarFicha(const QString& archivo, double& antes, double& despues, const TProgresoFicha& progreso = {});

// Throws EControlador with a message that names the application folder (or
// its "Temporales") when the program cannot write there: a read-only folder
// would otherwise surface as a record file "no válido" or a failed
// "descompresión".
void ComprobarCarpetaPrograma();

// What a run that was killed may have left, removed at start-up while no
// other run can be using it: the record-file writer's temporary files in the
// application folder and in each of `carpetas` (the folders of recently used
// record files), and the whole content of "Temporales" (working folders,
// optimisation folders, the mailed copy), which belongs to the program alone.
// Only names the program itself makes are touched outside "Temporales".
void LimpiarRestosFichas(const QStringList& carpetas);

// The percentage reported before compacting table `indice` of `cantidad`:
// 100 * indice / (cantidad - 1), halves to the even neighbour; 0 for one table.
int PorcentajeSegmento(int indice, int cantidad);

// The work folder of an optimisation: "Temporales" in the application folder
// and the file's name up to its first "." ("Informe.parcial.qlv06" gives
// "Informe"); a name that starts with "." gives "ficha".
QString CarpetaOptimizacion(const QString& archivo);
