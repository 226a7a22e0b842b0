// The error file "ErroresBD.txt" of the cached-update queries: problems that
// do not stop a query are appended to it as five-line entries. The file lives
// in the user's state folder (Entorno::CarpetaEstado) unless a folder is set.
#pragma once

#include <QString>

namespace ErroresBD {

// Name of the file.
inline constexpr char NombreArchivo[] = "ErroresBD.txt";
// Lines the file may hold before the next entry empties it.
inline constexpr int MaximoLineas = 512;

// Folder of the file; empty (the default) means the user's state folder.
QString Carpeta();
void FijarCarpeta(const QString& carpeta);
// Full path of the file.
QString Ruta();

// Appends an entry for the component `nombre`: 33 hyphens; the current date
// and time (the date in the system's short format, the time as hh:mm:ss);
// "<nombre>: <mensaje> Si el problema persiste, contáctese con el
// administrador."; 33 hyphens; an empty line. A file of more than
// MaximoLineas lines is emptied first. Never throws: when the file cannot be
// read or written the entry is lost. The file is replaced through a temporary
// file in the same folder, so an interrupted write leaves the old file.
void Agregar(const QString& nombre, const QString& mensaje) noexcept;

}  // namespace ErroresBD
