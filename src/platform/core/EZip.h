// The error of the zip writer and reader: what went wrong with an archive,
// in words meant for the log rather than for the user.
#pragma once

#include <QString>
#include <stdexcept>

class EZip : public std::runtime_error {
 public:
  explicit EZip(const QString& mensaje) : std::runtime_error(mensaje.toStdString()) {}
};
