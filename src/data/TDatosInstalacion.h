// The installation data a fresh application folder needs, built from the SQL
// scripts of data/sql (ficha.sql, SIS_40.sql, Gestion.sql), which are built
// into the program as the resource folder ":/sql": the lookup databases
// "SIS_40" and "Gestión", the blank record archive "AddFiles.RudoZuzez" and
// the initial system record "Vedav del Sistema". Used by the build's data
// step (tools/vedav-datos) and by tests; a test may pass a folder of its own
// copies of the scripts.
//
// Errors: the engine's (EErrorBaseDatos) when a script cannot be read or run
// or a database cannot be put in place; EZip when the archive cannot be
// written. Every file is built under a temporary name beside its target and
// renamed into place, so a failure never leaves a half-built entry.
#pragma once

#include <QString>
#include <QStringList>

#include "Instalacion.h"

namespace DatosInstalacion {

// The scripts as built into the program.
inline constexpr char CarpetaGuiones[] = ":/sql";

inline constexpr char GuionFicha[] = "ficha.sql";
inline constexpr char GuionSis40[] = "SIS_40.sql";
inline constexpr char GuionGestion[] = "Gestion.sql";


// Builds (or replaces) the database of a blank record in `carpeta`, which is
// created when missing.
void CrearFichaEnBlanco(const QString& carpeta, const QString& carpetaGuiones = QString::fromLatin1(CarpetaGuiones));

// Writes the archive `archivo` (replacing it as a whole): a standard zip
// holding the tables of a blank record under their bare file names.
void CrearArchivoEnBlanco(const QString& archivo,
                          const QString& carpetaGuiones = QString::fromLatin1(CarpetaGuiones));

// Stages the installation data in the application folder and returns the
// names of the entries it wrote:
//   - "SIS_40" and "Gestión", and "AddFiles.RudoZuzez": built when missing or
//     older than their script;
//   - "Vedav del Sistema": built only when it has no database file, so a
//     system record that holds data is never overwritten.
QStringList Preparar(const QString& carpetaAplicacion,
                     const QString& carpetaGuiones = QString::fromLatin1(CarpetaGuiones));

}  // namespace DatosInstalacion
