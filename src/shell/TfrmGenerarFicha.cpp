/*
 * The dialog runs the generation work once, after it first appears. The first paintEvent schedules
 * Comenzar after kEsperaMs. Comenzar runs Trabajar synchronously between trabajando_ = true and
 * false, then marks the work done and accepts. Trabajar stores the first exception in error_
 * instead of letting it escape, and Ejecutar raises it again once the modal call returns. While
 * trabajando_ is set, both closeEvent and reject refuse to close.
 */
#include "TfrmGenerarFicha.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "FControlador.h"
#include "OperacionesFicha.h"
#include "TAnimacionCopia.h"
#include "TFranjaDialogo.h"
#include "TServicioInteraccion.h"

TfrmGenerarFicha::TfrmGenerarFicha(TdmFicha& modulo, const QString& destino, TEnlacesFormulario enlaces,
                                   QWidget* padre)
    : QDialog(padre), modulo_(modulo), destino_(destino), enlaces_(std::move(enlaces)) {
  setObjectName(QStringLiteral("frmGenerarFicha"));
  setWindowTitle(QStringLiteral("Generando Vedav..."));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* franja = new TFranjaDialogo(QStringLiteral("Generación de Vedav del Sistema"),
                                    QStringLiteral("Por favor espere mientras el sistema genera su Vedav.\n"
                                                   "Esta operación puede demorar unos instantes..."),
                                    this);
  animacion_ = new TAnimacionCopia(this);
  estado_ = new QLabel(QStringLiteral("Esperando al controlador de generación..."), this);
  estado_->setWordWrap(true);  // the dialog's width is fixed: a large font wraps
  barra_ = new QProgressBar(this);
  barra_->setRange(0, 100);
  barra_->setValue(0);
  cerrar_ = new QPushButton(QStringLiteral("&Cerrar"), this);
  cerrar_->setEnabled(false);
  connect(cerrar_, &QPushButton::clicked, this, &QDialog::reject);

  auto* cuerpo = new QVBoxLayout;
  cuerpo->setContentsMargins(12, 8, 12, 8);
  cuerpo->addWidget(animacion_, 0, Qt::AlignHCenter);
  cuerpo->addWidget(estado_);
  cuerpo->addWidget(barra_);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(cerrar_);
  cuerpo->addLayout(botones);
  auto* todo = new QVBoxLayout(this);
  todo->setContentsMargins(0, 0, 0, 0);
  todo->addWidget(franja);
  todo->addLayout(cuerpo);
  // The fixed width is why the status label wraps.
  setFixedWidth(420);
}

void TfrmGenerarFicha::Ejecutar(TdmFicha& modulo, const QString& destino, TEnlacesFormulario enlaces,
                                QWidget* padre) {
  TfrmGenerarFicha dialogo(modulo, destino, std::move(enlaces), padre);
  Interaccion().Dialogo(dialogo);
  // The dialog is already closed here, so the exception leaves with nothing modal on screen.
  if (dialogo.error_) std::rethrow_exception(dialogo.error_);
}

QString TfrmGenerarFicha::Estado() const { return estado_->text(); }
int TfrmGenerarFicha::Porcentaje() const { return barra_->value(); }

void TfrmGenerarFicha::paintEvent(QPaintEvent* evento) {
  QDialog::paintEvent(evento);
  // pintado_ makes only the first paint schedule the work; later repaints do nothing.
  if (!pintado_) {
    pintado_ = true;
    QTimer::singleShot(kEsperaMs, this, &TfrmGenerarFicha::Comenzar);
  }
}

void TfrmGenerarFicha::Comenzar() {
  // Guards against a second start, so the work runs at most once per dialog.
  if (trabajando_ || terminado_) return;
  trabajando_ = true;
  Trabajar();
  trabajando_ = false;
  terminado_ = true;
  accept();
}

void TfrmGenerarFicha::Trabajar() {
  animacion_->Iniciar();
  // One progress callback serves both steps; each report sets the status text and the bar's
  // percentage.
  const auto informar = [this](int porcentaje, const QString& texto) {
    estado_->setText(texto);
    barra_->setValue(porcentaje);
  };
  try {
    // The form is switched off with empty text, and only when the main window supplied the hook.
    if (enlaces_.Desactivar) enlaces_.Desactivar(QString());
    cfGenerarFicha(modulo_, destino_, informar);
    double antes = 0, despues = 0;
    cfOptimizarFicha(destino_, antes, despues, informar);
  } catch (...) {
    // The first failure skips the remaining steps but not the cleanup below.
    error_ = std::current_exception();
  }
  // Whatever happened, the form comes back before the dialog closes.
  try {
    cfEsperar(kEsperaMs, true);
    animacion_->Detener();
    if (enlaces_.Reactivar) enlaces_.Reactivar();
  } catch (...) {
    // A cleanup error is kept only when the work itself succeeded, so Ejecutar raises the earliest
    // error.
    if (!error_) error_ = std::current_exception();
  }
}

void TfrmGenerarFicha::closeEvent(QCloseEvent* evento) {
  // The work cannot be cut short; the dialog closes itself when it ends.
  if (trabajando_) {
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}

void TfrmGenerarFicha::reject() {
  // Escape is ignored while the work runs.
  if (!trabajando_) QDialog::reject();
}
