// The installation data a fresh application folder needs, built from the SQL
// scripts kept with the sources (ficha.sql, SIS_40.sql, Gestion.sql): the
// lookup databases "SIS_40" and "Gestión", the blank record archive
// "AddFiles.RudoZuzez" and the initial system record "Vedav del Sistema".
// Used by the build's data step (tools/vedav-datos) and by tests.
//
// Errors: the engine's (EErrorBaseDatos) when a script cannot be read or run
// or a database cannot be put in place; EZip when the archive cannot be
// written. Every file is built under a temporary name beside its target and
// renamed into place, so a failure never leaves a half-built entry.
#pragma once

#include <QString>
#include <QStringList>

namespace DatosInstalacion {

inline constexpr char GuionFicha[] = "ficha.sql";
inline constexpr char GuionSis40[] = "SIS_40.sql";
inline constexpr char GuionGestion[] = "Gestion.sql";

inline constexpr char FichaSistema[] = "Vedav del Sistema";
inline constexpr char ArchivoEnBlanco[] = "AddFiles.RudoZuzez";
inline constexpr char Sis40[] = "SIS_40";
inline constexpr char Gestion[] = "Gestión";

// Builds (or replaces) the database of a blank record in `carpeta`, which is
// created when missing.
void CrearFichaEnBlanco(const QString& carpeta, const QString& carpetaGuiones);

// Writes the archive `archivo` (replacing it as a whole): a standard zip
// holding the tables of a blank record under their bare file names.
void CrearArchivoEnBlanco(const QString& archivo, const QString& carpetaGuiones);

// Stages the installation data in the application folder and returns the
// names of the entries it wrote:
//   - "SIS_40" and "Gestión", and "AddFiles.RudoZuzez": built when missing or
//     older than their script;
//   - "Vedav del Sistema": built only when it has no database file, so a
//     system record that holds data is never overwritten.
QStringList Preparar(const QString& carpetaAplicacion, const QString& carpetaGuiones);

}  // namespace DatosInstalacion
