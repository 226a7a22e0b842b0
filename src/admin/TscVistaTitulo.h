// TscVistaTitulo: the title strip of a dialog, 32 pixels high across the top
// of its parent: a painted background, an optional 32 x 32 icon at the left
// and the title in bold white with a one-pixel black shadow.
#pragma once

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPointer>

class TscVistaTitulo : public QFrame {
  Q_OBJECT

 public:
  explicit TscVistaTitulo(QWidget* padre = nullptr);

  QString Titulo() const { return titulo_; }
  void FijarTitulo(const QString& titulo);
  QIcon Icono() const { return icono_; }
  void FijarIcono(const QIcon& icono);
  bool MostrarIcono() const { return mostrarIcono_; }
  void FijarMostrarIcono(bool mostrar);
  // The title's font (the strip's own).
  void FijarFuente(const QFont& fuente);

  QLabel* Etiqueta() const { return etiqueta_; }

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void Ubicar();

  QString titulo_ = QStringLiteral("Ingrese aquí el título");
  QIcon icono_;
  bool mostrarIcono_ = true;
  QPointer<QLabel> imagen_;
  QPointer<QLabel> etiqueta_;
};
