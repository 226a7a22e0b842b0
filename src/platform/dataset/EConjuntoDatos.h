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

// A text typed by the user that is not a value of its field's type in the
// user's locale. Its message is the one the form shows for such a value.
class EValorNoValido : public EConjuntoDatos {
 public:
  EValorNoValido()
      : EConjuntoDatos(QStringLiteral("El valor que está intentando ingresar no es válido. Por favor verifique el "
                                      "tipo de información ingresada.")) {}
};
