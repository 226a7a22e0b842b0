// "Comprimir y optimizar": the user picks a record file and the dialog
// compacts and optimises it (cfOptimizarFicha), showing the progress, then
// the sizes before and after and the estimated gain. "&Aceptar" is enabled
// only while the box names an existing file. A failure of the work closes the
// dialog after its message.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TAnimacionCopia;

class TfrmOptimizarFicha : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmOptimizarFicha(QWidget* padre = nullptr);

  // Shows the dialog modally through the interaction service.
  static void Ejecutar(QWidget* padre = nullptr);

  // The result texts as the dialog shows them, in the user's locale:
  // "200,00 KB"; "12,50 % datos/tiempo"; and the compression bar's value.
  static QString TextoTamano(double kilobytes);
  static QString TextoOptimizacion(double antes, double despues);
  static int PorcentajeCompresion(double antes, double despues);

  // For tests and the folder button: the path in the box.
  void FijarArchivo(const QString& archivo);
  QString Archivo() const;
  bool PuedeAceptar() const;
  // Runs the optimisation, as "&Aceptar" does.
  void Optimizar();

  QString TextoAntes() const;
  QString TextoDespues() const;
  QString TextoEstimada() const;
  int ValorCompresion() const;
  bool ResultadosVisibles() const;
  QString TextoBotonCancelar() const;

 private:
  void ElegirArchivo();
  void MostrarBeneficios();
  void Crecer();

  QLabel* etiqueta_;
  QLineEdit* archivo_;
  QToolButton* carpeta_;
  QLabel* enlace_;
  QWidget* progreso_;
  QLabel* estado_;
  QProgressBar* barra_;
  TAnimacionCopia* animacion_;
  QGroupBox* resultados_;
  QLabel* antes_;
  QLabel* despues_;
  QLabel* estimada_;
  QProgressBar* compresion_;
  QPushButton* aceptar_;
  QPushButton* cancelar_;
};
