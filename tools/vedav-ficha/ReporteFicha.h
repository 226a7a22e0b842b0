// vedav-ficha reporte: the report of a record, written without a window.
//
//   vedav-ficha reporte [--en-blanco] [--todas] [--fuente NOMBRE] [--tamano N]
//                       [--definicion DEFINICION.edf] [--aplicacion CARPETA]
//                       FICHA SALIDA
//
// Writes to SALIDA the report the options dialog would show, in the export
// format of SALIDA's extension (.pdf, .html or .htm, .xlsx, .odt). Points
// hidden by their conditions are left out, as the program leaves them out. --en-blanco prints the blank
// form, --todas repeats it for every activity (otherwise only the current,
// first one prints); the font is "Times New Roman" 12 unless told. The form
// is read from DEFINICION (by default "Vedav.edf" of the application folder).
// FICHA is a record file or --sistema; CARPETA as for the other commands
// (--aplicacion may also stand before "reporte").
//
// Answers 0 on success, 1 with the program's message when the record cannot
// be opened (a damaged record: the program's "parece dañado" box) or the report cannot be generated, 2 for a wrong command line.
#pragma once

#include <QStringList>
#include <QTextStream>

// Whether the command line (without the program name) asks for a report.
bool EsOrdenReporte(const QStringList& argumentos);
// Runs the command; a Qt GUI application must exist.
int EjecutarReporteFicha(const QStringList& argumentos, QTextStream& salida, QTextStream& errores);
// For main: true when argv asks for a report, then runs it in a GUI
// application of its own (offscreen when there is no display) and sets the
// exit code.
bool CorrerReporteFicha(int argc, char** argv, int& codigo);
