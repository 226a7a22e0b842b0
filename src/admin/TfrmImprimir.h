// TfrmImprimir: the report options dialog ("Generar reporte"). It shows the
// definition's name, lets the user include the entered data (only the
// selected record or every record) or print a blank form, and choose the
// report's font and size. "Generar" hands the choices to the print command
// before the dialog closes; a failure there keeps the dialog open and goes to
// the error handler.
#pragma once

#include <QDialog>
#include <QFontComboBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <exception>
#include <functional>

#include "TscVistaTitulo.h"

class TfrmImprimir : public QDialog {
  Q_OBJECT

 public:
  // The builder's Imprimir (include data, font name, all records, font size).
  using TImprimir = std::function<void(bool incluirDatos, const QString& fuente, bool todas, int tamano)>;
  // Told a failure of the print command (the main window's error handler).
  using TAlError = std::function<void(std::exception_ptr error)>;

  // nombre: the Nombre of the definition's header; hayFuente: whether the
  // builder's own data source has a data set (the record options need it).
  TfrmImprimir(const QString& nombre, bool hayFuente, TImprimir imprimir, QWidget* padre = nullptr);

  // Shows the dialog modally through the interaction service; its result.
  static int Ejecutar(const QString& nombre, bool hayFuente, TImprimir imprimir, TAlError alError = {},
                      QWidget* padre = nullptr);

  void FijarAlError(TAlError alError) { alError_ = std::move(alError); }
  void done(int resultado) override;

  // The handlers of the radio buttons.
  void rbIncluirDatosClick();
  void rbExcluirDatosClick();

 private:
  void HabilitarFichas();

  bool hayFuente_;
  TImprimir imprimir_;
  TAlError alError_;
  QPointer<TscVistaTitulo> scVistaTitulo1_;
  QPointer<QLabel> lblReporte_;
  QPointer<QRadioButton> rbIncluirDatos_, rbFichaActual_, rbTodasFichas_, rbExcluirDatos_;
  QPointer<QFontComboBox> edtFuente_;
  QPointer<QSpinBox> edtTamanio_;
};
