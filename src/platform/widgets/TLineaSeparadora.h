// A separator line: the widget's background in Color, with a one-pixel line
// in ColorResalte along its top edge and a white one under it (an etched
// line lit from the upper left).
#pragma once

#include <QWidget>

#include "ColorPlataforma.h"

class TLineaSeparadora : public QWidget {
  Q_OBJECT
 public:
  explicit TLineaSeparadora(QWidget* padre = nullptr);
  TColor ColorResalte() const { return resalte_; }
  void FijarColorResalte(TColor color);
  TColor Color() const { return color_; }
  void FijarColor(TColor color);

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  TColor resalte_ = 12937777;
  TColor color_ = kColorCaraBoton;
};
