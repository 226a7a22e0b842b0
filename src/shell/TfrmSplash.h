// The splash window of the start-up: a picture, the version label
// "Versión 2.0.0.6" and a status area of at most 11 lines (white text with a
// black shadow, word-wrapped), over a thin strip along the bottom edge whose
// colour pulses every 50 ms while the window is visible. Always on top,
// borderless, centred on the screen, with the hourglass cursor.
//
// The start-up sequence owns it; the main window hides it at its first paint.
#pragma once

#include <QColor>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;

class TfrmSplash : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLineasEstado = 11;
  static constexpr int kPulsoMs = 50;

  explicit TfrmSplash(QWidget* padre = nullptr);
  ~TfrmSplash() override;

  // The splash window that exists now, or null.
  static TfrmSplash* Actual();

  // An empty text clears the status area; any other text is appended as a
  // line with "..." after it, the oldest line dropping out beyond 11. Pending
  // events are processed afterwards, so the line shows at once.
  void AgregarEstado(const QString& texto);
  const QStringList& Estado() const { return lineas_; }
  QString Version() const;

  // The pulse: its strip's colour, whether its timer runs, and one tick of it.
  QColor ColorFranja() const { return colorFranja_; }
  bool Pulsando() const { return pulso_.isActive(); }
  void Pulso();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  QRect AreaEstado() const;
  QRect Franja() const;

  QLabel* version_;
  QStringList lineas_;
  QTimer pulso_;
  QColor colorFranja_{0, 0, 0};
  int direccion_ = -1;  // +1 rising, -1 falling
};
