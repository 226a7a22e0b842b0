// vedav-edf, the definition checker, as a function the tests can call:
//
//   vedav-edf verificar [--aplicacion CARPETA] ARCHIVO
//     Every problem the program would meet in the definition (see
//     VerificadorEDF.h), one line each on the error stream, errors and
//     warnings; then, when the program could load it, one line with the
//     numbers of points, subpoints and components, and a line with the
//     numbers of errors and warnings when there was any. Answers 1 when
//     there is an error, 0 otherwise. The data sources checked are the
//     program's own, whatever CARPETA.
//   vedav-edf volcar ARCHIVO
//     Prints the header, the point tree and every component of every point,
//     one line each, indented by nesting, with its kind (number and name),
//     its line (counted from 1, as the messages count), its name and the
//     attributes that differ from their absent value: texts as written,
//     lists unescaped as [a | b], and bindings that name no data source or
//     field of the record marked "(no existe)".
//   vedav-edf reescribir [--forzar] ENTRADA [SALIDA]
//     In design mode, loads every point and subpoint and writes the
//     definition back to SALIDA (ENTRADA itself by default) with the
//     program's own writer. When the reading skipped or dropped anything
//     (lines it does not read, unknown attributes, text outside the
//     attributes), lists it and answers 1 without writing, unless --forzar
//     is given: then it writes and lists what was dropped.
//
// Answers 0 on success, 1 when the definition fails, 2 for a wrong command
// line. While it runs, message boxes go to the error stream.
#pragma once

#include <QStringList>
#include <QTextStream>

// argumentos: the command and its operands, without the program name.
int EjecutarHerramientaEDF(const QStringList& argumentos, QTextStream& salida, QTextStream& errores);
