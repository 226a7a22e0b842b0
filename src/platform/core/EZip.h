// The error of the zip writer and reader: what went wrong with an archive,
// in words meant for the log, and, when the cause is one the user can act on
// (a write-protected file, a folder that takes no files, a full disk), a
// Spanish sentence that names it.
#pragma once

#include <QString>
#include <stdexcept>

class EZip : public std::runtime_error {
 public:
  explicit EZip(const QString& mensaje, const QString& causa = {})
      : std::runtime_error(mensaje.toStdString()), causa_(causa) {}
  const QString& Causa() const { return causa_; }

 private:
  QString causa_;
};
