// The exception of the form units: a message for the user, an integer code and
// a text that tells developers where it came from. The main window's error
// handler shows all three.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

class EedfError : public std::exception {
 public:
  explicit EedfError(const QString& mensaje, int codigo = 0, const QString& informacionDesarrollo = {});

  const QString& Mensaje() const noexcept { return mensaje_; }
  int Codigo() const noexcept { return codigo_; }
  const QString& InformacionDesarrollo() const noexcept { return informacionDesarrollo_; }
  // The message in UTF-8.
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString mensaje_;
  int codigo_;
  QString informacionDesarrollo_;
  QByteArray utf8_;
};
