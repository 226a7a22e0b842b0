// vedav-ficha consolidar: every record file of a programme in one output.
//
//   vedav-ficha [--aplicacion CARPETA] consolidar [--definicion DEF.edf] [--salida DESTINO]
//               [--resumen RESUMEN.pdf] [--sin-progreso] ENTRADA...
//
// ENTRADA is a record file (any extension) or a folder searched recursively
// for "*.qlv06". DESTINO (default "consolidado.xlsx") is an .xlsx workbook,
// a .csv name (a folder of CSV files named after it) or a .sqlite database;
// see Consolidacion.h. --resumen also writes the summary report as PDF.
//
// Progress goes to the error stream: a line redrawn in place on a terminal,
// otherwise one line per skipped file; --sin-progreso silences both. The
// result is printed on the output stream.
//
// Answers 0 when every file was read, 3 when some were skipped, 1 with the
// reason when DESTINO (or the summary) could not be written (nothing
// half-written is left), 2 for a wrong command line.
#pragma once

#include <QStringList>
#include <QTextStream>

bool EsOrdenConsolidar(const QStringList& argumentos);
// `terminal`: whether the error stream is a terminal (the progress line is redrawn).
int EjecutarConsolidar(const QStringList& argumentos, QTextStream& salida, QTextStream& errores, bool terminal);
// For main: true when argv asks for a consolidation, then runs it in an
// application of its own (a GUI one, offscreen without a display, when the
// summary is asked for) and sets the exit code.
bool CorrerConsolidarFicha(int argc, char** argv, int& codigo);
