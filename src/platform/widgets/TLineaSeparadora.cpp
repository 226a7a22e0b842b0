/*
 * Paints the separator: fills with Color, then draws ColorResalte on the top pixel row and white
 * on the second. Each setter repaints.
 */
#include "TLineaSeparadora.h"

#include <QPainter>

TLineaSeparadora::TLineaSeparadora(QWidget* padre) : QWidget(padre) {}

void TLineaSeparadora::FijarColorResalte(TColor color) {
  resalte_ = color;
  update();
}

void TLineaSeparadora::FijarColor(TColor color) {
  color_ = color;
  update();
}

void TLineaSeparadora::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintor.fillRect(rect(), AColorQt(color_));
  pintor.setPen(AColorQt(resalte_));
  pintor.drawLine(0, 0, width() - 1, 0);
  pintor.setPen(Qt::white);
  pintor.drawLine(0, 1, width() - 1, 1);
}
