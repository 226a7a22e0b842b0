/*
 * Mostrar sizes the label to the text, decides whether the balloon hangs below or above its
 * control, then sizes, masks and places the window and starts the hide timer. Contorno gives one
 * outline to both the mask and paintEvent, so punteroArriba_ and punteroX_ must be set before
 * either uses it. The timer and a click both hide the window.
 */
#include "TAyudaEmergente.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kPuntero = 10;  // height of the pointer
constexpr int kRadio = 6;
constexpr int kMargen = 8;
}  // namespace

TAyudaEmergente::TAyudaEmergente(QWidget* padre)
    : QWidget(padre, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      etiqueta_(new QLabel(this)) {
  // Shown without activation, so the control that has the focus keeps it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Closing the balloon never ends the application.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFocusPolicy(Qt::NoFocus);
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  etiqueta_->setWordWrap(true);
  etiqueta_->setTextFormat(Qt::PlainText);
  etiqueta_->setFont(font());
  QPalette colores = etiqueta_->palette();
  // The text takes the tooltip text colour, to match the ToolTipBase fill that paintEvent draws.
  colores.setColor(QPalette::WindowText, colores.color(QPalette::ToolTipText));
  etiqueta_->setPalette(colores);
  reloj_.setSingleShot(true);
  connect(&reloj_, &QTimer::timeout, this, &QWidget::hide);
}

QString TAyudaEmergente::Texto() const { return etiqueta_->text(); }

void TAyudaEmergente::Mostrar(const QString& texto, QWidget* control) {
  etiqueta_->setText(texto);
  const int anchoTexto = kAnchoMaximo - 2 * kMargen;
  // The width is the text's advance plus 2, capped at 284 (300 less both margins), and longer
  // texts wrap.
  etiqueta_->setFixedWidth(std::min(anchoTexto, etiqueta_->fontMetrics().horizontalAdvance(texto) + 2));
  // The height follows the wrapped lines at that width.
  etiqueta_->setFixedHeight(etiqueta_->heightForWidth(etiqueta_->width()));
  const int ancho = etiqueta_->width() + 2 * kMargen;
  const int alto = etiqueta_->height() + 2 * kMargen + kPuntero;

  // The tip touches the middle of the control's lower edge, or of its upper
  // edge when the balloon would leave the screen below.
  QPoint arriba = QCursor::pos();
  QPoint abajo = arriba;
  if (control) {
    const QPoint centro = control->mapToGlobal(QPoint(control->width() / 2, 0));
    arriba = centro;
    abajo = centro + QPoint(0, control->height());
  }
  const QScreen* pantalla = QGuiApplication::screenAt(abajo);
  if (!pantalla) pantalla = QGuiApplication::primaryScreen();
  const QRect area = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
  // Below when the whole balloon fits above the available area's bottom. With no control, both
  // points are the mouse position.
  punteroArriba_ = abajo.y() + alto <= area.bottom();
  const QPoint punta = punteroArriba_ ? abajo : arriba;
  // The balloon starts a quarter of its width left of the tip and is kept on screen; the max keeps
  // the clamp range valid when the balloon is wider than the area.
  const int x = std::clamp(punta.x() - ancho / 4, area.left(), std::max(area.left(), area.right() - ancho));
  // The tip stays at least 16 pixels from either side, so the pointer clears the rounded corners.
  punteroX_ = std::clamp(punta.x() - x, kRadio + kPuntero, ancho - kRadio - kPuntero);
  const int y = punteroArriba_ ? punta.y() : punta.y() - alto;

  // With the pointer on top, the label sits below the 10-pixel pointer strip.
  etiqueta_->move(kMargen, kMargen + (punteroArriba_ ? kPuntero : 0));
  // The size is fixed before setMask, since Contorno reads width() and height().
  setFixedSize(ancho, alto);
  // The balloon's shape as the window's mask: translucent windows need a
  // compositor, which a plain X server lacks.
  setMask(QRegion(Contorno().toFillPolygon().toPolygon()));
  move(x, y);
  show();
  raise();
  update();
  // Restarting the single-shot timer gives every call a full 15 seconds.
  reloj_.start(kDuracionMs);
}

QPoint TAyudaEmergente::Punta() const {
  return mapToGlobal(QPoint(punteroX_, punteroArriba_ ? 0 : height()));
}

QPainterPath TAyudaEmergente::Contorno() const {
  // The half-pixel offsets keep the 1-pixel pen inside the window, and the body leaves a kPuntero
  // strip for the pointer.
  const QRectF cuerpo = punteroArriba_ ? QRectF(0.5, kPuntero + 0.5, width() - 1, height() - kPuntero - 1)
                                       : QRectF(0.5, 0.5, width() - 1, height() - kPuntero - 1);
  QPainterPath contorno;
  contorno.addRoundedRect(cuerpo, kRadio, kRadio);
  QPainterPath puntero;
  if (punteroArriba_) {
    puntero.moveTo(punteroX_, 0.5);
    // The pointer's base runs from 5 pixels left to 10 right of the tip, one pixel inside the
    // body, so the union leaves no seam.
    puntero.lineTo(punteroX_ + kPuntero, cuerpo.top() + 1);
    puntero.lineTo(punteroX_ - kPuntero / 2.0, cuerpo.top() + 1);
  } else {
    puntero.moveTo(punteroX_, height() - 0.5);
    puntero.lineTo(punteroX_ + kPuntero, cuerpo.bottom() - 1);
    puntero.lineTo(punteroX_ - kPuntero / 2.0, cuerpo.bottom() - 1);
  }
  puntero.closeSubpath();
  return contorno.united(puntero);
}

void TAyudaEmergente::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(QPen(palette().color(QPalette::ToolTipText), 1));
  pintor.setBrush(palette().color(QPalette::ToolTipBase));
  pintor.drawPath(Contorno());
}

void TAyudaEmergente::mousePressEvent(QMouseEvent*) { hide(); }
