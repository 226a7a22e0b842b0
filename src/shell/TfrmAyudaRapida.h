// The tips dialog: caption "Tips", the strip "Tips sobre la nueva versión de
// Velmora", a picture, the tip's title in bold and its text word-wrapped, the
// check box "&No volver a mostrar este mensaje" and the button "&Cerrar",
// which closes it as cancelled.
//
// The choice is kept in the settings store: section "AyudaRapida", value
// "Mostrar" + the tip's key (missing means show it).
#pragma once

#include <QDialog>

class QCheckBox;

class TfrmAyudaRapida : public QDialog {
  Q_OBJECT

 public:
  TfrmAyudaRapida(const QString& titulo, const QString& texto, QWidget* padre = nullptr);

  // Returns false at once when "Mostrar" + clave reads false. Otherwise shows
  // the tip modally through the interaction service and, however it closed,
  // stores "Mostrar" + clave = not the check box. True only when the dialog
  // was accepted, which its only button never does.
  static bool MostrarAyudaRapida(const QString& titulo, const QString& texto, const QString& clave,
                                 QWidget* padre = nullptr);

  bool NoVolverAMostrar() const;

 private:
  QCheckBox* noMostrar_;
};
