/*
 * Builds the title strip's two labels, keeps them placed as the strip is resized or the icon
 * setting changes, and paints the strip's background beneath them.
 */
#include "TscVistaTitulo.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

TscVistaTitulo::TscVistaTitulo(QWidget* padre) : QFrame(padre) {
  setObjectName(QStringLiteral("scVistaTitulo"));
  setFrameShape(QFrame::NoFrame);
  setFixedHeight(32);
  // The strip takes the parent's current width; if the parent is resized later, the strip does not
  // stretch with it.
  if (padre) setGeometry(0, 0, padre->width(), 32);
  QFont fuente(QStringLiteral("Tahoma"));
  fuente.setBold(true);
  setFont(fuente);
  QPalette paleta = palette();
  paleta.setColor(QPalette::WindowText, Qt::white);
  setPalette(paleta);

  imagen_ = new QLabel(this);
  imagen_->setGeometry(2, 0, 32, 32);
  imagen_->setVisible(mostrarIcono_);

  etiqueta_ = new QLabel(titulo_, this);
  etiqueta_->setObjectName(QStringLiteral("lblTitulo"));
  etiqueta_->setWordWrap(true);
  etiqueta_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The label paints no background of its own, so the painted gradient shows behind the title.
  etiqueta_->setAttribute(Qt::WA_TranslucentBackground);
  auto* sombra = new QGraphicsDropShadowEffect(etiqueta_);
  sombra->setOffset(1, 1);
  sombra->setBlurRadius(0);
  sombra->setColor(Qt::black);
  etiqueta_->setGraphicsEffect(sombra);
  Ubicar();
}

void TscVistaTitulo::FijarTitulo(const QString& titulo) {
  if (titulo == titulo_) return;
  titulo_ = titulo;
  etiqueta_->setText(titulo);
}

void TscVistaTitulo::FijarIcono(const QIcon& icono) {
  icono_ = icono;
  // The pixmap is rendered once here, at 32 by 32.
  imagen_->setPixmap(icono.pixmap(32, 32));
}

void TscVistaTitulo::FijarMostrarIcono(bool mostrar) {
  mostrarIcono_ = mostrar;
  imagen_->setVisible(mostrar);
  Ubicar();
}

void TscVistaTitulo::FijarFuente(const QFont& fuente) {
  setFont(fuente);
  etiqueta_->setFont(fuente);
}

void TscVistaTitulo::resizeEvent(QResizeEvent* evento) {
  QFrame::resizeEvent(evento);
  Ubicar();
}

void TscVistaTitulo::Ubicar() {
  // Ubicar can run before both labels exist or after one is deleted, and the QPointers are null
  // then.
  if (!etiqueta_ || !imagen_) return;
  // geometry().right() is x + width - 1: with the icon at x 2 and 32 wide it is 33, so the title
  // starts at 38; a 427-wide strip gives the title 385 by 28, and max keeps the width at 0 on a
  // narrow strip.
  const int izquierda = mostrarIcono_ ? imagen_->geometry().right() + 1 + 4 : 4;
  etiqueta_->setGeometry(izquierda, 2, std::max(0, width() - izquierda - 4), height() - 4);
}

// The strip's background, painted: a dark blue band, lighter at the top,
// with a darker edge below (the picture of that name is a small icon, not a
// strip to stretch).
void TscVistaTitulo::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  QLinearGradient degradado(0, 0, 0, height());
  degradado.setColorAt(0, QColor(0x3A, 0x6E, 0xA5));
  degradado.setColorAt(1, QColor(0x0A, 0x24, 0x6A));
  pintor.fillRect(rect(), degradado);
  pintor.setPen(QColor(0x05, 0x14, 0x3C));
  pintor.drawLine(0, height() - 1, width(), height() - 1);
}
