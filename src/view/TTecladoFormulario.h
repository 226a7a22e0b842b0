// Keyboard access to a built form: one place that, after every build, puts
// the form's controls into the Tab chain in reading order (the navigator
// above the form first, then the containers top to bottom and left to right
// within a row, and the controls of each container the same way, grids
// included), and gives each grid of an add/modify/delete grid the keys of its
// buttons: Insert adds, Enter or F2 modifies, Delete deletes; then deals the
// mnemonic letters (TMnemonicosFormulario).
#pragma once

#include <QList>
#include <QObject>

class QWidget;
class TVistaFormulario;

// The controls that take the focus with Tab, in reading order.
QList<QWidget*> OrdenLectura(const TVistaFormulario& vista);

// Orders the Tab chain and connects the grids' keys.
void PrepararTeclado(TVistaFormulario& vista);

// Sits on the table of a grid and clicks the button of its container that
// answers the key, when that button is shown and enabled.
class TTeclasGrilla : public QObject {
  Q_OBJECT

 public:
  explicit TTeclasGrilla(QWidget& tabla);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
};
