/*
 * Shows a fixed 480 by 320 frameless splash window that stays on top and is centred on its screen
 * when shown. It paints a gradient, the program's title, the latest status lines and a coloured
 * strip along the bottom. A timer starts on show and stops on hide or close; each tick shifts the
 * strip's colour. AgregarEstado adds or clears status lines and repaints at once, and Actual gives
 * the latest instance still alive.
 */
#include "TfrmSplash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "Instalacion.h"

namespace {
// Set by each constructor; the destructor clears it only while it still points to that instance,
// so destroying an older splash leaves a newer one reachable.
TfrmSplash* gActual = nullptr;

constexpr int kAncho = 480;
constexpr int kAlto = 320;
constexpr int kAltoFranja = 4;
constexpr int kMargen = 20;
}  // namespace

TfrmSplash::TfrmSplash(QWidget* padre)
    : QWidget(padre, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      version_(new QLabel(QStringLiteral("Versión ") + QString::fromUtf8(Instalacion::kVersion), this)) {
  setObjectName(QStringLiteral("frmSplash"));
  // Closing the splash never counts toward quitting the application when the last window closes.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(kAncho, kAlto);
  setCursor(Qt::WaitCursor);
  setFont(QFont(QStringLiteral("Tahoma"), 8));

  version_->setObjectName(QStringLiteral("lblVersion"));
  QPalette colores = version_->palette();
  colores.setColor(QPalette::WindowText, Qt::white);
  version_->setPalette(colores);
  version_->adjustSize();
  // adjustSize comes first so the width used to right-align the label at the top margin is the
  // text's own.
  version_->move(kAncho - kMargen - version_->width(), kMargen);

  pulso_.setInterval(kPulsoMs);
  connect(&pulso_, &QTimer::timeout, this, &TfrmSplash::Pulso);
  gActual = this;
}

TfrmSplash::~TfrmSplash() {
  if (gActual == this) gActual = nullptr;
}

TfrmSplash* TfrmSplash::Actual() { return gActual; }

QString TfrmSplash::Version() const { return version_->text(); }

void TfrmSplash::AgregarEstado(const QString& texto) {
  // An empty text clears every line; any other text is added with "..." appended.
  if (texto.isEmpty()) {
    lineas_.clear();
  } else {
    lineas_.append(texto + QStringLiteral("..."));
    // Only the newest kLineasEstado lines are kept; the oldest is dropped first.
    if (lineas_.size() > kLineasEstado) lineas_.removeFirst();
  }
  update(AreaEstado());
  // Lets the repaint happen while the caller keeps the event loop busy with startup work.
  QCoreApplication::processEvents();
}

void TfrmSplash::Pulso() {
  // Reverse at either end of the red channel; each channel wraps within a byte.
  const int rojo = colorFranja_.red();
  // With red at 250 and direction +1, 260 exceeds 255, so the direction flips and red becomes 240.
  if (rojo + 10 > 255 || rojo - 10 < 0) direccion_ = -direccion_;
  const int paso = 10 * direccion_;
  // Green and blue may run past a byte: green 250 plus 10 gives 260 & 0xFF, which is 4.
  colorFranja_ = QColor((colorFranja_.red() + paso) & 0xFF, (colorFranja_.green() + paso) & 0xFF,
                        (colorFranja_.blue() + paso) & 0xFF);
  update(Franja());
}

QRect TfrmSplash::AreaEstado() const {
  // From y 130 down to 8 pixels above the strip: 440 wide by 178 high.
  return QRect(kMargen, 130, kAncho - 2 * kMargen, kAlto - 130 - kAltoFranja - 8);
}

QRect TfrmSplash::Franja() const { return QRect(0, kAlto - kAltoFranja, kAncho, kAltoFranja); }

void TfrmSplash::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  pintor.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fondo(0, 0, kAncho, kAlto);
  fondo.setColorAt(0.0, QColor(21, 45, 157));
  fondo.setColorAt(1.0, QColor(110, 120, 215));
  pintor.fillRect(rect(), fondo);

  // The picture: the program's name and what it is for.
  pintor.setPen(QColor(255, 255, 255, 40));
  for (int i = 0; i < 6; ++i) pintor.drawEllipse(QPoint(kAncho - 60, 70), 30 + 22 * i, 30 + 22 * i);
  QFont titulo(QStringLiteral("Tahoma"), 30, QFont::Bold);
  pintor.setFont(titulo);
  pintor.setPen(QColor(0, 0, 0, 120));
  pintor.drawText(QPoint(kMargen + 2, 72), QStringLiteral("Vedav"));
  pintor.setPen(Qt::white);
  pintor.drawText(QPoint(kMargen, 70), QStringLiteral("Vedav"));
  pintor.setFont(QFont(QStringLiteral("Tahoma"), 10));
  pintor.drawText(QPoint(kMargen, 98), QStringLiteral("Actividades de investigación de posgrado"));
  pintor.setPen(QColor(255, 255, 255, 90));
  pintor.drawLine(kMargen, 115, kAncho - kMargen, 115);

  // The status lines: white over a black shadow.
  pintor.setFont(font());
  const QString estado = lineas_.join(QLatin1Char('\n'));
  const QRect area = AreaEstado();
  pintor.setPen(Qt::black);
  // The black copy one pixel down and right serves as the shadow under the white text.
  pintor.drawText(area.translated(1, 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, estado);
  pintor.setPen(Qt::white);
  pintor.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, estado);

  pintor.fillRect(Franja(), colorFranja_);
}

void TfrmSplash::showEvent(QShowEvent* evento) {
  // Falls back to the primary screen while the widget has no screen of its own.
  if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen())
    move(pantalla->availableGeometry().center() - rect().center());
  pulso_.start();
  QWidget::showEvent(evento);
}

void TfrmSplash::hideEvent(QHideEvent* evento) {
  pulso_.stop();
  QWidget::hideEvent(evento);
}

void TfrmSplash::closeEvent(QCloseEvent* evento) {
  pulso_.stop();
  QWidget::closeEvent(evento);
}
