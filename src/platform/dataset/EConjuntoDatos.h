// The error of the data-access layer: a wrong state for the operation asked, a
// value that does not fit its field, an unknown field, a refused transaction.
#pragma once

#include <QString>
#include <stdexcept>

class EConjuntoDatos : public std::runtime_error {
 public:
  explicit EConjuntoDatos(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
  const QString& Mensaje() const { return mensaje_; }

 private:
  QString mensaje_;
};
