// TEnlaceControl: binds one control of the form to a field of a data source's
// dataset. The control shows the field whenever the source reports a change,
// and what the user changes is written into the field at once (the dataset is
// put into edit state first). Posting is left to the control's container.
//
// Bound controls: QLineEdit and TEditBoton (text), QPlainTextEdit (text),
// QCheckBox (Boolean), QComboBox (text, or the key of a lookup list),
// QDateEdit (date; empty while the field is null), TGrupoOpciones (the value
// of the chosen item) and QLabel (text, read-only).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "TFuenteDatos.h"

class QWidget;
class TCampo;
class TConjuntoDatos;
class TFuenteDatos;

class TEnlaceControl : public QObject {
  Q_OBJECT
 public:
  // Owned by the control.
  TEnlaceControl(QWidget* control, TFuenteDatos* fuente, const QString& campo);

  // The binding of a control, or null.
  static TEnlaceControl* De(const QObject* control);

  TFuenteDatos* Fuente() const { return fuente_; }
  TConjuntoDatos* Conjunto() const;
  QString NombreCampo() const { return campo_; }
  // The bound field, or null while the dataset is closed or lacks it.
  TCampo* Campo() const;
  QWidget* Control() const { return control_; }

  // Field into control.
  void Leer();
  // Control into field; false when the dataset could not be put in edit.
  bool Escribir();
  // The control's value as the field would take it.
  QVariant ValorControl() const;
  // While set, changes of the control are not written (the program sets
  // the control).
  bool Leyendo() const { return leyendo_; }
  // The last text written could not be converted to the field's type (the
  // field kept its value).
  bool Invalido() const { return invalido_; }

 private:
  QPointer<QWidget> control_;
  QPointer<TFuenteDatos> fuente_;
  QString campo_;
  bool leyendo_ = false;
  bool escribiendo_ = false;
  bool invalido_ = false;
  bool deshabilitado_ = false;
};
