// The zip writer: puts every file that matches its source patterns into one
// standard zip archive, deflated at level 9, each entry under its bare file
// name (no folder part, no recursion into subfolders).
//
// A pattern is a folder, a separator and a file-name pattern with * and ?
// ("/ruta/Vedav del Sistema/*.nx1"), or the path of one file.
//
// When the archive does not exist, a new one is made with the matching files;
// no matching file at all is an error then, since there would be no archive.
// When it exists, it is updated: a matching file with no entry of its name is
// added, one newer than its entry (or of the same two-second slot of zip
// times, with other contents) replaces it, and entries that match no file
// stay as they were. Either way the archive is written to a temporary file
// beside it and renamed over it only when complete, so a failure leaves the
// previous archive (or none) in place.
#pragma once

#include <QString>
#include <QStringList>

class TCompresorZip {
 public:
  // Source patterns of the next run.
  QStringList& ListaArchivos() { return lista_; }
  void FijarNombreArchivo(const QString& archivo) { archivo_ = archivo; }
  const QString& NombreArchivo() const { return archivo_; }

  // Writes the archive; returns the number of files added or replaced.
  // Throws EZip when a source cannot be read or the archive cannot be written.
  int Comprimir();

 private:
  QStringList lista_;
  QString archivo_;
};
