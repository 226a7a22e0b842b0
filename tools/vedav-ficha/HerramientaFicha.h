// vedav-ficha, the record-file tool, as a function the tests can call:
//
//   vedav-ficha [--aplicacion CARPETA] verificar FICHA
//     Opens the record as the program does (unpack, connect, open the
//     queries) and prints one line per table, "TABLA: N filas".
//   vedav-ficha [--aplicacion CARPETA] generar --sistema DESTINO
//     Writes the system record to DESTINO as "Generar ficha" does:
//     generation, then optimisation.
//   vedav-ficha [--aplicacion CARPETA] optimizar FICHA
//     Compacts and optimises a record file and prints "Tamaño anterior: … KB"
//     and "Tamaño actual: … KB" as the optimisation dialog shows them.
//   vedav-ficha [--aplicacion CARPETA] importar FICHA
//     Imports a record file into the system record, as "Vedav generada..."
//     does (backup first; the system record replaced as a whole or not at all).
//
// Every command first brings the system record back to a whole state, as the
// program does at start, when an earlier import was cut short.
//
// FICHA is a record file ("x.qlv06") or --sistema for the application's
// system record. A record file is unpacked into a private temporary folder
// that is removed afterwards; verificar never changes it. CARPETA is the
// application folder (lookup databases, "Vedav.edf", the system record); by
// default the folder of the program when it holds "Vedav.edf", else the one
// the build stages.
//
// Answers 0 on success, 1 with the program's message on the error stream
// when the record cannot be opened or the operation fails, 2 for a wrong
// command line.
#pragma once

#include <QStringList>
#include <QTextStream>

// argumentos: the options, the command and its operands, without the program name.
int EjecutarHerramientaFicha(const QStringList& argumentos, QTextStream& salida, QTextStream& errores);
