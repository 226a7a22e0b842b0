// The generation dialog, "Generando Vedav...": once it has painted, it turns
// the form view off, writes the record in use to the target file
// (cfGenerarFicha, then cfOptimizarFicha on the target), showing each step's
// text and percentage, turns the form view on again and closes itself. An
// error of the work is raised again by Ejecutar after the dialog has closed,
// so it reaches the main window's error handler.
#pragma once

#include <QDialog>
#include <exception>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class TAnimacionCopia;
class TdmFicha;

// What the dialog asks of the main window around the work.
struct TEnlacesFormulario {
  std::function<void(const QString& texto)> Desactivar;  // DesactivarFormulario
  std::function<void()> Reactivar;                       // ReactivarFormulario
};

class TfrmGenerarFicha : public QDialog {
  Q_OBJECT

 public:
  // How long the dialog waits after its first paint, and after the work.
  static constexpr int kEsperaMs = 500;

  TfrmGenerarFicha(TdmFicha& modulo, const QString& destino, TEnlacesFormulario enlaces, QWidget* padre = nullptr);

  // Shows the dialog modally (through the interaction service) and raises the
  // work's error, if any, once it has closed.
  static void Ejecutar(TdmFicha& modulo, const QString& destino, TEnlacesFormulario enlaces,
                       QWidget* padre = nullptr);

  QString Estado() const;
  int Porcentaje() const;
  bool Trabajando() const { return trabajando_; }
  std::exception_ptr Error() const { return error_; }

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;

 private:
  void Comenzar();
  void Trabajar();

  TdmFicha& modulo_;
  QString destino_;
  TEnlacesFormulario enlaces_;
  QLabel* estado_;
  QProgressBar* barra_;
  TAnimacionCopia* animacion_;
  QPushButton* cerrar_;
  bool pintado_ = false;
  bool trabajando_ = false;
  bool terminado_ = false;
  std::exception_ptr error_;
};
