#include "TMarcoPlano.h"

#include <QPainter>

namespace MarcoPlano {

int Ancho(const QWidget& control) { return control.hasFocus() ? 2 : 1; }

QColor ColorCursor() { return QColor(0x0a, 0x24, 0x6a); }

void Pintar(QWidget& control, const QColor& color) {
  QPainter pintor(&control);
  const int ancho = Ancho(control);
  const QColor tinta = ancho == 2 ? ColorCursor() : color;
  const QRect r = control.rect();
  pintor.fillRect(QRect(r.left(), r.top(), r.width(), ancho), tinta);
  pintor.fillRect(QRect(r.left(), r.bottom() - ancho + 1, r.width(), ancho), tinta);
  pintor.fillRect(QRect(r.left(), r.top(), ancho, r.height()), tinta);
  pintor.fillRect(QRect(r.right() - ancho + 1, r.top(), ancho, r.height()), tinta);
}

}  // namespace MarcoPlano

void TLineaMarcoPlano::FijarMarco(bool visible, const QColor& color) {
  if (visible == marco_ && color == color_) return;
  const bool cambio = visible != marco_;
  marco_ = visible;
  color_ = color;
  if (cambio) {
    setFrame(!visible);
    if (visible)
      AjustarMargenes();
    else
      setTextMargins(0, 0, 0, 0);
  }
  update();
}

// The frame's room is the text margin while the edit draws it; an edit that
// does not keeps whatever margins it was given (an edit with a button beside
// its text keeps that room there).
void TLineaMarcoPlano::AjustarMargenes() {
  if (!marco_) return;
  const int ancho = MarcoPlano::Ancho(*this);
  if (textMargins() != QMargins(ancho, ancho, ancho, ancho)) setTextMargins(ancho, ancho, ancho, ancho);
}

void TLineaMarcoPlano::paintEvent(QPaintEvent* evento) {
  QLineEdit::paintEvent(evento);
  if (marco_) MarcoPlano::Pintar(*this, color_);
}

void TLineaMarcoPlano::focusInEvent(QFocusEvent* evento) {
  AjustarMargenes();
  QLineEdit::focusInEvent(evento);
}

void TLineaMarcoPlano::focusOutEvent(QFocusEvent* evento) {
  AjustarMargenes();
  QLineEdit::focusOutEvent(evento);
}
