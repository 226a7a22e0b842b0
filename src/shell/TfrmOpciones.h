// The options dialog: two pages, "General" (the window's check boxes, visual
// style and background colours, which only this dialog reads) and
// "Formulario" (the form's font, size, colour, text-box height and
// background), with a preview "Velmora" in the chosen font, size, colour and
// text-box height.
//
// Closing with "&Aceptar" writes every value back to the settings store
// (TPreferencias); closing in any other way writes nothing.
#pragma once

#include <QDialog>

#include "TPreferencias.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class TListaColores;

class TfrmOpciones : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmOpciones(QWidget* padre = nullptr);

  // Creates the dialog, loads the settings into it and shows it modally
  // through the interaction service; true when it was closed with "&Aceptar".
  static bool Ejecutar(QWidget* padre = nullptr);

  void Cargar(const TPreferencias& preferencias);
  // The controls' values.
  TPreferencias Valores() const;
  // The sample text of the preview.
  const QLabel* VistaPrevia() const { return muestra_; }

  // Writes every value, then closes.
  void accept() override;

 private:
  QWidget* PaginaGeneral();
  QWidget* PaginaFormulario();
  void ActualizarVistaPrevia();

  QCheckBox* recordarPosicion_;
  QCheckBox* recordarMenu_;
  QCheckBox* transparencias_;
  QComboBox* estilo_;
  TListaColores* fondo1_;
  TListaColores* fondo2_;
  QComboBox* fuente_;
  QSpinBox* tamano_;
  TListaColores* fuenteColor_;
  QSpinBox* alturaCuadro_;
  TListaColores* fondo_;
  QLabel* muestra_;
};
