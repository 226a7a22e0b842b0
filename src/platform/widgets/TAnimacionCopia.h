// The copy animation of the record-file dialogs: a sheet that travels from one
// folder to another while the work runs. Our own drawing; it only moves while
// started and shown.
#pragma once

#include <QTimer>
#include <QWidget>

class TAnimacionCopia : public QWidget {
  Q_OBJECT

 public:
  explicit TAnimacionCopia(QWidget* padre = nullptr);

  void Iniciar();
  void Detener();
  bool Activa() const { return reloj_.isActive(); }

  QSize sizeHint() const override { return {200, 48}; }

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  QTimer reloj_;
  int fase_ = 0;  // 0..kFases-1, the sheet's place on its way
};
