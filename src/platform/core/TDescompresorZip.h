// The zip reader: extracts every entry of an archive into a destination
// folder (created when missing), overwriting existing files, read-only ones
// included, and giving each file the time stored in its entry.
//
// A record archive holds bare file names only, so the whole archive is
// refused, before anything is written, when an entry has a folder part, is
// "." or "..", is an absolute path, has a hidden name (one that begins with
// "."), or is a link or a folder. Nothing is ever
// written outside the destination folder. Every file is first written to a
// temporary file in the destination and checked to its last byte; only when
// all are complete are they renamed over their targets, so a damaged entry
// leaves the destination as it was.
// The archive is refused, too, before anything is written, when its entries
// together would unpack to more than 4 GiB or more than the free space where
// they go; an entry that inflates beyond the size it declares is damaged.
#pragma once

#include <QString>

class TDescompresorZip {
 public:
  // Returns the number of files extracted. Throws EZip when the archive cannot
  // be read, is refused, or a file cannot be written.
  int Descomprimir(const QString& archivo, const QString& destino);

  // Whether `archivo` already holds what the zip writer would write from
  // `carpeta`: one deflated entry per file of the folder (hidden ones
  // included), each with that file's name, size and CRC-32, and no other
  // entry. False when either cannot be read.
  static bool Refleja(const QString& archivo, const QString& carpeta);
};
