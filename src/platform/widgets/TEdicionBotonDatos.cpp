/*
 * Puts a tool button inside the right end of the data-aware edit. Its click raises AlPulsarBoton
 * and then BotonPulsado, and each setter goes through AplicarBoton. UbicarBoton, run there and on
 * every resize, fits the button inside the frame and reserves its width as a right text margin.
 */
#include "TEdicionBotonDatos.h"

#include <QStyle>
#include <QToolButton>

TEdicionBotonDatos::TEdicionBotonDatos(QWidget* padre) : TEdicionDatos(padre), boton_(new QToolButton(this)) {
  boton_->setText(QStringLiteral("…"));
  // Clicking it leaves the keyboard focus in the edit's text.
  boton_->setFocusPolicy(Qt::NoFocus);
  boton_->setCursor(Qt::ArrowCursor);
  connect(boton_, &QToolButton::clicked, this, [this] {
    if (AlPulsarBoton) AlPulsarBoton(*this);
    emit BotonPulsado();
  });
  AplicarBoton();
}

TEdicionBotonDatos::~TEdicionBotonDatos() = default;

void TEdicionBotonDatos::FijarBotonVisible(bool visible) {
  botonVisible_ = visible;
  AplicarBoton();
}

void TEdicionBotonDatos::FijarBotonesPlanos(bool planos) {
  planos_ = planos;
  AplicarBoton();
}

void TEdicionBotonDatos::FijarColorBotonPlano(TColor color) {
  colorBoton_ = color;
  AplicarBoton();
}

void TEdicionBotonDatos::AplicarBoton() {
  boton_->setVisible(botonVisible_);
  boton_->setAutoRaise(planos_);
  boton_->setAutoFillBackground(planos_);
  QPalette paleta = boton_->palette();
  if (planos_) {
    paleta.setColor(QPalette::Button, AColorQt(colorBoton_));
    paleta.setColor(QPalette::Window, AColorQt(colorBoton_));
  } else {
    // Not flat: the default palette drops any earlier flat colour.
    paleta = QPalette();
  }
  boton_->setPalette(paleta);
  UbicarBoton();
}

void TEdicionBotonDatos::UbicarBoton() {
  const int marco = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  const int alto = std::max(height() - 2 * marco, 1);
  // The button is as high as the inside of the frame and two pixels wider, at most a third of the
  // box. With a frame of 1, a box 300 by 24 gets a 24 by 22 button at x 275.
  const int ancho = std::min(alto + 2, std::max(width() / 3, 1));
  boton_->setGeometry(width() - marco - ancho, marco, ancho, alto);
  // A hidden button leaves no margin.
  setTextMargins(0, 0, botonVisible_ ? ancho : 0, 0);
}

void TEdicionBotonDatos::resizeEvent(QResizeEvent* evento) {
  TEdicionDatos::resizeEvent(evento);
  UbicarBoton();
}
