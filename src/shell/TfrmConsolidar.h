// "Consolidar fichas": the programme's coordinator picks folders and record
// files, a destination (.xlsx, .csv or .sqlite) and, if wanted, a summary in
// PDF, and the dialog consolidates them (TConsolidacion), showing the
// progress with "&Cancelar" (a cancelled run leaves no destination behind).
// At the end it shows how many files were consolidated, skipped (with their
// reasons) and duplicated, and "&Abrir el destino" opens the output with the
// desktop's default program.
#pragma once

#include <QDialog>

#include "Consolidacion.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TfrmConsolidar : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmConsolidar(QWidget* padre = nullptr);

  // Shows the dialog modally through the interaction service.
  static void Ejecutar(QWidget* padre = nullptr);

  // For tests and the buttons.
  void AgregarEntrada(const QString& ruta);
  QStringList Entradas() const;
  void FijarDestino(const QString& destino);
  QString Destino() const;
  void FijarResumen(bool resumen);
  // The summary's path: beside the destination, "<name> - resumen.pdf".
  QString RutaResumen() const;
  bool PuedeConsolidar() const;
  // Runs the consolidation, as "&Consolidar" does.
  void Consolidar();
  // Cancels a running consolidation, as "&Cancelar" does while it runs.
  void Cancelar();
  bool Corriendo() const { return corriendo_; }
  const TResultadoConsolidacion& Resultado() const { return resultado_; }
  QString TextoProgreso() const;
  QString TextoResultado() const;
  QString TextoMotivos() const;
  bool ResultadosVisibles() const;
  // Opens the destination, as "&Abrir el destino" does.
  void AbrirDestino();

  void reject() override;

 private:
  void AgregarCarpeta();
  void AgregarFichas();
  void ElegirDestino();
  void Actualizar();
  void MostrarResultado();

  QListWidget* entradas_;
  QPushButton* agregarCarpeta_;
  QPushButton* agregarFichas_;
  QPushButton* quitar_;
  QLineEdit* destino_;
  QPushButton* examinar_;
  QCheckBox* resumen_;
  QWidget* progreso_;
  QLabel* estado_;
  QProgressBar* barra_;
  QGroupBox* resultados_;
  QLabel* cifras_;
  QPlainTextEdit* motivos_;
  QPushButton* abrir_;
  QPushButton* consolidar_;
  QPushButton* cancelar_;
  bool corriendo_ = false;
  bool cancelado_ = false;
  TResultadoConsolidacion resultado_;
};
