// The zip writer: puts every file that matches its source patterns into one
// standard zip archive, deflated at level 9, each entry under its bare file
// name (no folder part, no recursion into subfolders).
//
// A pattern is a folder, a separator and a file-name pattern with * and ?
// ("/ruta/Vedav del Sistema/*.nx1"), or the path of one file.
//
// Every run writes the whole archive: whatever was there before (an archive
// with entries of any date, an empty file, a file that is not an archive) is
// never read. The archive is written to a temporary file beside the target
// (NombreTemporal), read back entry by entry against the files it came from
// (names, sizes and checksums, the compressed data inflated to its end),
// given to the optional Comprobacion, and only then renamed over the target.
// A failure or a crash at any point leaves the previous target as it was.
//
// A target whose write permission is off is refused, not replaced; so is a
// folder whose write permission is off. Their EZip carries the cause in
// Spanish (EZip::Causa), as does a full disk.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TCompresorZip {
 public:
  // Source patterns of the next run.
  QStringList& ListaArchivos() { return lista_; }
  void FijarNombreArchivo(const QString& archivo) { archivo_ = archivo; }
  const QString& NombreArchivo() const { return archivo_; }
  // Runs on the complete temporary archive before it takes the target's
  // place; throwing refuses it (the target stays as it was).
  std::function<void(const QString& temporal)> Comprobacion;

  // Writes the archive; returns the number of files in it. Throws EZip when
  // no file matches, a source cannot be read, or the archive cannot be
  // written or does not read back as written.
  int Comprimir();

  // The temporary archive written beside `archivo`: "." + its name +
  // ".vedav-nuevo" in the same folder.
  static QString NombreTemporal(const QString& archivo);
  // Whether a file name is one of this writer's temporary files (its own, or
  // the one libzip makes beside it while writing); such files are leftovers
  // of a run that was killed and may be removed when no run is going on.
  static bool EsTemporal(const QString& nombre);
  // Removes this writer's temporary files from a folder; returns how many.
  static int LimpiarTemporales(const QString& carpeta);

 private:
  QStringList lista_;
  QString archivo_;
};
