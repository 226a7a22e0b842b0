// Data-aware date edit: a text edit for dates typed in the locale's order
// (day/month/year in a Spanish locale, four-digit years shown) and a button
// that drops down a calendar whose only button is "Hoy". A NULL date is shown
// as an empty text. A typed text that is not a valid date ("31/02/2025") is
// not written: it stays on screen for correction and the control reports it
// as a value the field cannot take; an emptied text (Delete or Backspace over
// the whole text) writes NULL. Dates only: no time is shown or stored.
#pragma once

#include <QDate>
#include <QWidget>

#include "TControlDatos.h"
#include "TMarcoPlano.h"

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFechaDatos : public QWidget, public TControlDatos {
  Q_OBJECT

 public:
  explicit TFechaDatos(QWidget* padre = nullptr);
  ~TFechaDatos() override;

  QVariant Valor() const override;  // QDate, or NULL
  void FijarValor(const QVariant& valor) override;
  QString Texto() const override;
  bool CursorAlInicio() const override;
  bool CursorAlFinal() const override;

  // The date shown (invalid for none or for a text that is not a date).
  QDate Fecha() const;
  void FijarFecha(const QDate& fecha) { FijarValor(fecha.isValid() ? QVariant(fecha) : QVariant()); }
  // Chooses today's date, as the calendar's "Hoy" button does (the editor
  // takes the focus).
  void ElegirHoy();
  // Writes today's date as a choice would, leaving the focus where it is
  // (for the form filling in a required date the teacher left empty).
  void CompletarHoy();
  // Format of the dates shown, from the locale's short format with a
  // four-digit year.
  static QString Formato();
  // Reads a date typed in the locale's order ("5/3/2024", "05/03/24");
  // invalid when the text is no date.
  static QDate LeerFecha(const QString& texto);

  QLineEdit* Editor() const { return editor_; }
  QToolButton* BotonCalendario() const { return boton_; }
  // The drop-down calendar and its "Hoy" button (built on first use, shown
  // on demand).
  QCalendarWidget* Calendario() const;
  QPushButton* BotonHoy() const;
  void MostrarCalendario();

 protected:
  void Mostrar(const QVariant& valor) override;
  QVariant ValorMostrado(const TCampo* campo, bool& valido) const override;
  void AplicarSoloLectura(bool soloLectura) override;
  QWidget& ParteAspecto() override;
  // The editor draws the flat frame itself.
  bool MarcoPropio(bool visible) override;
  // A new font sets the width again: never narrower than a whole date.
  void changeEvent(QEvent* evento) override;

 private:
  void Elegir(const QDate& fecha);
  void FijarAnchoMinimo();
  void CrearDesplegable() const;

  TLineaMarcoPlano* editor_;
  QToolButton* boton_;
  mutable QFrame* desplegable_ = nullptr;
  mutable QCalendarWidget* calendario_ = nullptr;
  mutable QPushButton* hoy_ = nullptr;
};
