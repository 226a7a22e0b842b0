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
  const qreal escala = devicePixelRatioF();
  const QSize carpeta(32, 32);
  const int arriba = (height() - carpeta.height()) / 2;
  pintor.drawPixmap(4, arriba, PixmapImagen(QStringLiteral("ARBOL_PUNTO"), carpeta, escala));
  pintor.drawPixmap(width() - 36, arriba, PixmapImagen(QStringLiteral("COMPRIMIR"), carpeta, escala));
  if (!Activa()) return;
  // The sheet rises out of the first folder, arcs over and drops into the second.
  const qreal t = qreal(fase_) / (kFases - 1);
  const qreal x = 20 + t * (width() - 56);
  const qreal y = arriba - 10 * std::sin(t * 3.14159265);
  pintor.drawPixmap(QPointF(x, y), PixmapImagen(QStringLiteral("ARBOL_SUBPUNTO"), QSize(20, 20), escala));
}
