// vedav-edf, the definition checker, as a function the tests can call:
//
//   vedav-edf verificar ARCHIVO
//     Parses, loads the whole record (point -1) and then, in design mode,
//     every point and subpoint on its own. Prints one line with the numbers
//     of points, subpoints and components and answers 0; otherwise the
//     messages the program would show, in order, on the error stream, and 1.
//   vedav-edf volcar ARCHIVO
//     Prints the header, the point tree and every component of every point,
//     one line each, indented by nesting, with its Tipo, Linea, Nombre and
//     the attributes that differ from their absent value (values as written).
//   vedav-edf reescribir ENTRADA SALIDA
//     In design mode, loads every point and subpoint and writes the
//     definition back to SALIDA with the program's own writer.
//
// Answers 0 on success, 1 when the definition fails, 2 for a wrong command
// line. While it runs, message boxes go to the error stream.
#pragma once

#include <QStringList>
#include <QTextStream>

// argumentos: the command and its operands, without the program name.
int EjecutarHerramientaEDF(const QStringList& argumentos, QTextStream& salida, QTextStream& errores);
