// The error window of the main window's error handler: the error type in bold,
// "Si el problema persiste, contáctese con el administrador." under it, and
// the description in a read-only box. "&Continuar" (default, also Escape and
// the title bar's close) closes it and the program goes on; "&Finalizar
// aplicación" asks first and, on Yes, ends the application; "&Enviar informe"
// sends the support mail and leaves the window open.
#pragma once

#include <QDialog>

class TfrmError : public QDialog {
  Q_OBJECT

 public:
  TfrmError(const QString& descripcion, const QString& tipo, QWidget* padre = nullptr);

  // Shows the window modally through the interaction service; true when it
  // was closed with "&Continuar", false when the application is ending.
  static bool MostrarError(const QString& descripcion, const QString& tipo, QWidget* padre = nullptr);

  // Every way of closing but "&Finalizar aplicación" is "&Continuar".
  void reject() override;

 private:
  void Finalizar();
  void Enviar();
};
