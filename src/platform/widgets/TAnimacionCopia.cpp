#include "TAnimacionCopia.h"

#include <QPainter>
#include <cmath>

#include "TImagenes.h"

namespace {
constexpr int kFases = 24;
constexpr int kPasoMs = 60;
}  // namespace

TAnimacionCopia::TAnimacionCopia(QWidget* padre) : QWidget(padre) {
  setFixedSize(sizeHint());
  reloj_.setInterval(kPasoMs);
  connect(&reloj_, &QTimer::timeout, this, [this] {
    fase_ = (fase_ + 1) % kFases;
    update();
  });
}

void TAnimacionCopia::Iniciar() { reloj_.start(); }

void TAnimacionCopia::Detener() {
  reloj_.stop();
  fase_ = 0;
  update();
}

void TAnimacionCopia::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  // The icons are shared and keep what they have drawn: a frame draws no image again.
  const QIcon origen = IconoImagen(QStringLiteral("ARBOL_PUNTO"));
  const QIcon destino = IconoImagen(QStringLiteral("COMPRIMIR"));
  const QIcon hoja = IconoImagen(QStringLiteral("ARBOL_SUBPUNTO"));
  const int arriba = (height() - 32) / 2;
  origen.paint(&pintor, QRect(4, arriba, 32, 32));
  destino.paint(&pintor, QRect(width() - 36, arriba, 32, 32));
  if (!Activa()) return;
  // The sheet rises out of the first folder, arcs over and drops into the second.
  const qreal t = qreal(fase_) / (kFases - 1);
  const qreal x = 20 + t * (width() - 56);
  const qreal y = arriba - 10 * std::sin(t * 3.14159265);
  hoja.paint(&pintor, QRect(qRound(x), qRound(y), 20, 20));
}
