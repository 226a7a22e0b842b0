/*
 * Builds the report options dialog at fixed places scaled to the dialog font, and turns its
 * choices into one call of the print command. The constructor lays out the title strip, the report
 * name, two pairs of radio buttons and the font and size fields, then wires the radios to two
 * click handlers that bold the chosen data option and enable or disable the record options.
 * Ejecutar makes the dialog on the stack and shows it; done runs the print command on acceptance
 * and passes any exception to an error handler.
 */
#include "TfrmImprimir.h"

#include <QButtonGroup>
#include <QFontComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "EedfError.h"
#include "FuenteDialogo.h"
#include "TImagenes.h"
#include "TServicioInteraccion.h"
#include "TscVistaTitulo.h"

namespace {

// Marks the chosen data option by changing only the font's bold flag; the widget's other font
// settings are kept.
void Negrita(QWidget* control, bool negrita) {
  QFont f = control->font();
  f.setBold(negrita);
  control->setFont(f);
}

// Used when no error handler is set: rethrows the captured exception to tell EedfError, shown with
// its own message, apart from other std::exception types, shown with what() decoded as UTF-8.
void ErrorPorDefecto(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EedfError& e) {
    MostrarError(e.Mensaje());
  } catch (const std::exception& e) {
    MostrarError(QString::fromUtf8(e.what()));
  }
}

}  // namespace

TfrmImprimir::TfrmImprimir(const QString& nombre, bool hayFuente, TImprimir imprimir, QWidget* padre)
    : QDialog(padre), hayFuente_(hayFuente), imprimir_(std::move(imprimir)) {
  setObjectName(QStringLiteral("frmImprimir"));
  setWindowTitle(QStringLiteral("Generar reporte"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setBackgroundRole(QPalette::Window);
  setFont(FuenteDialogo());
  // Laid out for the 8-point font; a larger one (the desktop's large text)
  // scales every place and size with it.
  const qreal escala = AnchoDialogo(1000, font()) / 1000.0;
  // Every place and size goes through qRound, so the layout keeps its proportions; with escala
  // 1.25 the 427 by 393 dialog becomes 534 by 491, and the 75 by 25 buttons become 94 by 31.
  const auto ubicar = [escala](QWidget& control, int x, int y, int ancho, int alto) {
    control.setGeometry(qRound(x * escala), qRound(y * escala), qRound(ancho * escala), qRound(alto * escala));
  };
  setFixedSize(qRound(427 * escala), qRound(393 * escala));

  scVistaTitulo1_ = new TscVistaTitulo(this);
  scVistaTitulo1_->setObjectName(QStringLiteral("scVistaTitulo1"));
  // This comes after setFixedSize so that width() is already the scaled dialog width; the strip's
  // own fixed height of 32 is replaced by the scaled one.
  scVistaTitulo1_->setFixedHeight(qRound(32 * escala));
  scVistaTitulo1_->setGeometry(0, 0, width(), qRound(32 * escala));
  QFont fuenteTitulo = FuenteDialogo(10);
  fuenteTitulo.setFamily(QStringLiteral("Verdana"));
  fuenteTitulo.setBold(true);
  scVistaTitulo1_->FijarFuente(fuenteTitulo);
  scVistaTitulo1_->FijarIcono(IconoImagen(QStringLiteral("REPORTE")));
  scVistaTitulo1_->FijarTitulo(QStringLiteral("Opciones de generación de reportes"));

  auto* grpReporte = new QGroupBox(QStringLiteral(" Reporte que será generado "), this);
  ubicar(*grpReporte, 8, 42, 411, 56);
  lblReporte_ = new QLabel(QStringLiteral("%s"), grpReporte);
  lblReporte_->setObjectName(QStringLiteral("lblReporte"));
  QFont fuenteReporte(QStringLiteral("Verdana"));
  // A pixel size does not follow the dialog font, so it is scaled here by hand.
  fuenteReporte.setPixelSize(qRound(16 * escala));
  fuenteReporte.setBold(true);
  lblReporte_->setFont(fuenteReporte);
  ubicar(*lblReporte_, 14, 24, 385, 22);
  lblReporte_->setText(nombre);

  auto* grpInformacion = new QGroupBox(QStringLiteral(" Información incluida "), this);
  ubicar(*grpInformacion, 8, 106, 411, 132);
  rbIncluirDatos_ = new QRadioButton(QStringLiteral("Incluir la información ingresada en el reporte"), grpInformacion);
  rbIncluirDatos_->setObjectName(QStringLiteral("rbIncluirDatos"));
  ubicar(*rbIncluirDatos_, 14, 24, 385, 20);
  auto* pnlFichas = new QFrame(grpInformacion);
  ubicar(*pnlFichas, 34, 48, 365, 46);
  rbFichaActual_ = new QRadioButton(QStringLiteral("Generar solamente la ficha seleccionada"), pnlFichas);
  rbFichaActual_->setObjectName(QStringLiteral("rbFichaActual"));
  ubicar(*rbFichaActual_, 0, 0, 365, 20);
  rbTodasFichas_ = new QRadioButton(QStringLiteral("Generar un reporte para todas las fichas"), pnlFichas);
  rbTodasFichas_->setObjectName(QStringLiteral("rbTodasFichas"));
  ubicar(*rbTodasFichas_, 0, 24, 365, 20);
  rbExcluirDatos_ = new QRadioButton(QStringLiteral("Generar un reporte en blanco"), grpInformacion);
  rbExcluirDatos_->setObjectName(QStringLiteral("rbExcluirDatos"));
  ubicar(*rbExcluirDatos_, 14, 100, 385, 20);
  // Each pair is exclusive on its own, so choosing a blank report leaves the record choice as it
  // was, and that choice comes back when data is included again.
  auto* grupoDatos = new QButtonGroup(this);
  grupoDatos->addButton(rbIncluirDatos_);
  grupoDatos->addButton(rbExcluirDatos_);
  auto* grupoFichas = new QButtonGroup(this);
  grupoFichas->addButton(rbFichaActual_);
  grupoFichas->addButton(rbTodasFichas_);
  rbIncluirDatos_->setChecked(true);
  Negrita(rbIncluirDatos_, true);
  rbFichaActual_->setChecked(true);
  connect(rbIncluirDatos_, &QRadioButton::clicked, this, [this] { rbIncluirDatosClick(); });
  // The record options are enabled only while data is included, so their clicks share the include
  // handler, which reapplies the bold marks and enablement.
  connect(rbFichaActual_, &QRadioButton::clicked, this, [this] { rbIncluirDatosClick(); });
  connect(rbTodasFichas_, &QRadioButton::clicked, this, [this] { rbIncluirDatosClick(); });
  connect(rbExcluirDatos_, &QRadioButton::clicked, this, [this] { rbExcluirDatosClick(); });

  auto* grpEstilo = new QGroupBox(QStringLiteral(" Opciones de estilo "), this);
  ubicar(*grpEstilo, 8, 246, 411, 92);
  auto* lblFuente = new QLabel(QStringLiteral("Fuente:"), grpEstilo);
  ubicar(*lblFuente, 14, 26, 60, 22);
  edtFuente_ = new QFontComboBox(grpEstilo);
  edtFuente_->setObjectName(QStringLiteral("edtFuente"));
  ubicar(*edtFuente_, 78, 26, 318, 22);
  // The box is editable, so the currentText() given to the print command is whatever was typed,
  // which need not be an installed family.
  edtFuente_->setEditable(true);
  edtFuente_->setCurrentText(QStringLiteral("Times New Roman"));
  auto* lblTamano = new QLabel(QStringLiteral("Tamaño:"), grpEstilo);
  ubicar(*lblTamano, 14, 58, 60, 22);
  edtTamanio_ = new QSpinBox(grpEstilo);
  edtTamanio_->setObjectName(QStringLiteral("edtTamanio"));
  ubicar(*edtTamanio_, 78, 58, 64, 22);
  edtTamanio_->setRange(1, 72);
  edtTamanio_->setValue(12);

  auto* separador = new QFrame(this);
  separador->setFrameShape(QFrame::HLine);
  separador->setFrameShadow(QFrame::Sunken);
  ubicar(*separador, 8, 348, 411, 2);
  auto* btnGenerar = new QPushButton(QStringLiteral("Generar"), this);
  btnGenerar->setObjectName(QStringLiteral("btnGenerar"));
  ubicar(*btnGenerar, 262, 358, 75, 25);
  btnGenerar->setDefault(true);
  connect(btnGenerar, &QPushButton::clicked, this, &QDialog::accept);
  auto* btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  ubicar(*btnCancelar, 344, 358, 75, 25);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

  HabilitarFichas();
}

int TfrmImprimir::Ejecutar(const QString& nombre, bool hayFuente, TImprimir imprimir, TAlError alError,
                           QWidget* padre) {
  TfrmImprimir dialogo(nombre, hayFuente, std::move(imprimir), padre);
  dialogo.FijarAlError(std::move(alError));
  return Interaccion().Dialogo(dialogo);
}

void TfrmImprimir::HabilitarFichas() {
  // Without a data source the record options stay disabled even while data is included.
  rbTodasFichas_->setEnabled(hayFuente_);
  rbFichaActual_->setEnabled(hayFuente_);
}

void TfrmImprimir::rbIncluirDatosClick() {
  Negrita(rbIncluirDatos_, true);
  Negrita(rbExcluirDatos_, false);
  HabilitarFichas();
}

void TfrmImprimir::rbExcluirDatosClick() {
  Negrita(rbIncluirDatos_, false);
  Negrita(rbExcluirDatos_, true);
  // These are disabled whatever hayFuente_ is; their checked state is kept and is still read in
  // done.
  rbTodasFichas_->setEnabled(false);
  rbFichaActual_->setEnabled(false);
}

// The close request: with OK the report is made first; a failure keeps the
// dialog open with its result cleared.
void TfrmImprimir::done(int resultado) {
  if (resultado == QDialog::Accepted && imprimir_) {
    // Any exception type is caught here, and the handler picked below receives it as
    // std::current_exception(); an alError_ set through FijarAlError takes the place of
    // ErrorPorDefecto.
    try {
      // todas is the radio's checked state even while it is disabled, so it can be true together
      // with a blank report or with no data source.
      imprimir_(rbIncluirDatos_->isChecked(), edtFuente_->currentText(), rbTodasFichas_->isChecked(),
                edtTamanio_->value());
    } catch (...) {
      setResult(0);
      (alError_ ? alError_ : ErrorPorDefecto)(std::current_exception());
      return;
    }
  }
  // Reached on rejection, on acceptance without a print command, and after a print that returned
  // normally.
  QDialog::done(resultado);
}
