// The title strip under the main window's toolbar: 24 pixels high, a
// diagonal gradient between two colours, and the mode label in white bold
// "Verdana" with a black shadow.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

// The mode label: its text painted twice, black one pixel down and right,
// then white.
class TEtiquetaSombra : public QLabel {
  Q_OBJECT

 public:
  explicit TEtiquetaSombra(QWidget* padre = nullptr);

 protected:
  void paintEvent(QPaintEvent* evento) override;
};

class TPanelTitulo : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAlto = 24;

  explicit TPanelTitulo(QWidget* padre = nullptr);

  void FijarDegradado(const QColor& desde, const QColor& hasta);
  QColor ColorDesde() const { return desde_; }
  QColor ColorHasta() const { return hasta_; }
  TEtiquetaSombra* Etiqueta() const { return etiqueta_; }

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  QColor desde_;
  QColor hasta_;
  TEtiquetaSombra* etiqueta_;
};
