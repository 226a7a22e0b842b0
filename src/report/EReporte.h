// The error of the report engine: a report that cannot be prepared (a bad
// script, a field its data source does not have, an unreadable format).
#pragma once

#include <QString>
#include <stdexcept>

class EReporte : public std::runtime_error {
 public:
  explicit EReporte(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
  const QString& Mensaje() const { return mensaje_; }

 private:
  QString mensaje_;
};
