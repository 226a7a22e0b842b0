// TAccesibilidadFormulario: what assistive technology (a screen reader, through
// Qt's accessibility and so AT-SPI) is told about the controls of a built form.
// Each data control is named after the label a sighted reader sees beside it
// (its composite's title, or the title line just above it), and described by
// the section of the form it belongs to, numbered as the explorer shows it,
// and by whether it must be filled; a grid also tells how many rows it has.
//
// A required field that is still empty is not only red: it carries a dashed
// frame drawn over it and "obligatorio, falta completar" in its description,
// both gone once it is filled.
#pragma once

#include <QString>

class QWidget;
class TVistaFormulario;

class TAccesibilidadFormulario {
 public:
  // What a required field that is still empty adds to its description.
  static QString TextoFalta() { return QStringLiteral("obligatorio, falta completar"); }
  static QString TextoObligatorio() { return QStringLiteral("obligatorio"); }

  // Names and describes every control of the view's containers; run after
  // each build or refresh of the form (cheap: no layout, no data read).
  static void Nombrar(TVistaFormulario& vista);
  // Builds the control's description again from its state (its rows, the
  // rows marked as missing a value).
  static void Describir(QWidget& control);
  // Marks or unmarks a control as a required field that is still empty.
  static void MarcarFaltante(QWidget& control, bool falta);
  static bool Faltante(const QWidget& control);
  // A label's text as read aloud: mnemonic ampersands dropped, "&&" kept as one.
  static QString SinMnemonico(const QString& texto);
};
