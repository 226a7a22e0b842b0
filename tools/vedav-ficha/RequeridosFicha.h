// vedav-ficha requeridos: the missing-information report of a record.
//
//   vedav-ficha [--aplicacion CARPETA] requeridos [--definicion DEFINICION.edf] FICHA
//
// Prints, one line per line, the report the program makes of the required
// information still missing in every activity of the record (headings "!!"
// and "!Vedav N" included), over the form definition given or the
// application's "Vedav.edf". FICHA is a record file, unpacked into a private
// temporary folder and never changed, or --sistema for the system record.
// Answers 0 when nothing is missing, 3 when something is, 1 with the
// program's message on the error stream when the record or the definition
// cannot be opened, 2 with the usage line for a wrong command line.
#pragma once

#include <QStringList>
#include <QTextStream>

// Whether the command word of the arguments is "requeridos".
bool EsOrdenRequeridos(const QStringList& argumentos);
int EjecutarRequeridos(const QStringList& argumentos, QTextStream& salida, QTextStream& errores);
