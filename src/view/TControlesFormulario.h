// Small controls of the form that the toolkit lacks: an option group with
// values, an edit with a trailing button, and a read-only grid over a
// dataset.
#pragma once

#include <QGroupBox>
#include <QPointer>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include "TFuenteDatos.h"

class QButtonGroup;
class QLineEdit;
class QToolButton;
class TFuenteDatos;

// Items in columns; each item has a value (its index when none is given).
class TGrupoOpciones : public QGroupBox {
  Q_OBJECT
 public:
  explicit TGrupoOpciones(QWidget* padre = nullptr);
  void FijarItems(const QStringList& items, const QStringList& valores, int columnas);
  int Indice() const;
  // Sets the chosen option without the user: emits IndiceCambiado.
  void FijarIndice(int indice);
  QString Valor(int indice) const;
  int IndiceDeValor(const QString& valor) const;
  int Cantidad() const { return int(items_.size()); }
 signals:
  void IndiceCambiado(int indice);
  // The user pressed an option (before IndiceCambiado).
  void Pulsado();

 private:
  QButtonGroup* grupo_;
  QStringList items_, valores_;
};

// A single-line edit with a button at its right end.
class TEditBoton : public QWidget {
  Q_OBJECT
 public:
  explicit TEditBoton(QWidget* padre = nullptr);
  QLineEdit* Edit() const { return edit_; }
  QToolButton* Boton() const { return boton_; }

 private:
  QLineEdit* edit_;
  QToolButton* boton_;
};

// The rows of a data source's dataset, read-only, following its changes;
// the current row follows the dataset both ways.
class TGrillaFormulario : public QTableWidget {
  Q_OBJECT
 public:
  explicit TGrillaFormulario(QWidget* padre = nullptr);
  void FijarFuente(TFuenteDatos* fuente, const QStringList& campos, const QStringList& titulos,
                   const QStringList& medidas);
  TFuenteDatos* Fuente() const { return fuente_; }
  void Recargar();
  // Rows drawn as missing required values.
  QStringList FilasResaltadas;

 private:
  QPointer<TFuenteDatos> fuente_;
  QStringList campos_;
  bool moviendo_ = false;
};
