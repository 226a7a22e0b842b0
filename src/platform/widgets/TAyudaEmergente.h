// The balloon hint: a small frameless tool window that shows a text in a
// rounded balloon whose pointer touches a given control. At most 300 pixels
// wide, font "Tahoma". It never takes the focus; a click on it or the end of
// its display time hides it.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "IAyudaEmergente.h"

class QLabel;
class QPainterPath;

class TAyudaEmergente : public QWidget, public IAyudaEmergente {
  Q_OBJECT

 public:
  static constexpr int kAnchoMaximo = 300;
  static constexpr int kDuracionMs = 15000;

  explicit TAyudaEmergente(QWidget* padre = nullptr);

  // Shows the text pointing at the control (below it, or above it when there
  // is no room below). A null control places the balloon at the mouse.
  void Mostrar(const QString& texto, QWidget* control) override;
  QString Texto() const;
  // True when the pointer is on the top edge (the balloon is below the control).
  bool PunteroArriba() const { return punteroArriba_; }
  // Where the pointer's tip is, in global coordinates.
  QPoint Punta() const;

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;

 private:
  QPainterPath Contorno() const;

  QLabel* etiqueta_;
  QTimer reloj_;
  bool punteroArriba_ = true;
  int punteroX_ = 0;  // x of the pointer's tip, in the window's coordinates
};
