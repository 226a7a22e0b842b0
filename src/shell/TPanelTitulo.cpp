/*
 * Paints the title strip's diagonal gradient and hosts a label that draws its own text with a
 * one-pixel shadow. FijarDegradado stores the two colours and schedules a repaint through
 * update().
 */
#include "TPanelTitulo.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>

TEtiquetaSombra::TEtiquetaSombra(QWidget* padre) : QLabel(padre) {
  QFont fuente(QStringLiteral("Verdana"));
  fuente.setBold(true);
  setFont(fuente);
  setAttribute(Qt::WA_TranslucentBackground);
}

void TEtiquetaSombra::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  const QRect area = contentsRect();
  const int alineacion = int(alignment());
  pintor.setFont(font());
  pintor.setPen(Qt::black);
  // The black copy is drawn first, one pixel right and down, so the white copy drawn after it
  // covers it except along that offset.
  pintor.drawText(area.translated(1, 1), alineacion, text());
  pintor.setPen(Qt::white);
  pintor.drawText(area, alineacion, text());
}

TPanelTitulo::TPanelTitulo(QWidget* padre) : QWidget(padre), etiqueta_(new TEtiquetaSombra(this)) {
  setObjectName(QStringLiteral("pnlTitulo"));
  etiqueta_->setObjectName(QStringLiteral("lblModoFormulario"));
  etiqueta_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setFixedHeight(kAlto);
  auto* capa = new QHBoxLayout(this);
  capa->setContentsMargins(8, 0, 8, 0);
  capa->addWidget(etiqueta_);
}

void TPanelTitulo::FijarDegradado(const QColor& desde, const QColor& hasta) {
  desde_ = desde;
  hasta_ = hasta;
  update();
}

void TPanelTitulo::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  // The gradient runs from the top-left corner to the bottom-right corner, so the colours change
  // across both the width and the height.
  QLinearGradient degradado(rect().topLeft(), rect().bottomRight());
  degradado.setColorAt(0, desde_);
  degradado.setColorAt(1, hasta_);
  pintor.fillRect(rect(), degradado);
}
