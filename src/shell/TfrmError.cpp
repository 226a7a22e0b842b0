/*
 * Builds the error window on a grid. "&Continuar" accepts, and reject also accepts, so every close
 * except "&Finalizar aplicación" counts as continuing. Finalizar asks for confirmation, marks the
 * controller as terminating, exits the event loop with code 0 and closes the dialog as rejected.
 * MostrarError turns that outcome into its boolean.
 */
#include "TfrmError.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "EAbortoSilencioso.h"
#include "FControlador.h"
#include "FuenteDialogo.h"
#include "InformeSoporte.h"
#include "TServicioInteraccion.h"

TfrmError::TfrmError(const QString& descripcion, const QString& tipo, QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmError"));
  setWindowTitle(QStringLiteral("Error"));
  setFont(FuenteDialogo());
  // Both the width and the height are scaled from 440 and 300 to the dialog font, so a larger font
  // gets a larger window.
  resize(AnchoDialogo(440, font()), AnchoDialogo(300, font()));

  auto* icono = new QLabel(this);
  icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  icono->setAlignment(Qt::AlignTop);
  auto* lblTipo = new QLabel(tipo, this);
  lblTipo->setObjectName(QStringLiteral("lblTipo"));
  QFont negrita = lblTipo->font();
  negrita.setBold(true);
  lblTipo->setFont(negrita);
  lblTipo->setWordWrap(true);
  auto* persiste = new QLabel(QStringLiteral("Si el problema persiste, contáctese con el administrador."), this);
  persiste->setWordWrap(true);
  auto* lblDescripcion = new QLabel(QStringLiteral("Descripción del error:"), this);
  auto* texto = new QPlainTextEdit(descripcion, this);
  texto->setObjectName(QStringLiteral("memDescripcion"));
  texto->setReadOnly(true);
  lblDescripcion->setBuddy(texto);

  auto* continuar = new QPushButton(QStringLiteral("&Continuar"), this);
  continuar->setObjectName(QStringLiteral("btnContinuar"));
  continuar->setDefault(true);
  auto* finalizar = new QPushButton(QStringLiteral("&Finalizar aplicación"), this);
  finalizar->setObjectName(QStringLiteral("btnFinalizar"));
  auto* enviar = new QPushButton(QStringLiteral("&Enviar informe"), this);
  enviar->setObjectName(QStringLiteral("btnEnviarInforme"));
  connect(continuar, &QPushButton::clicked, this, &QDialog::accept);
  connect(finalizar, &QPushButton::clicked, this, &TfrmError::Finalizar);
  connect(enviar, &QPushButton::clicked, this, &TfrmError::Enviar);

  auto* botones = new QHBoxLayout;
  botones->addWidget(enviar);
  botones->addStretch();
  botones->addWidget(finalizar);
  botones->addWidget(continuar);

  auto* distribucion = new QGridLayout(this);
  distribucion->addWidget(icono, 0, 0, 2, 1);
  distribucion->addWidget(lblTipo, 0, 1);
  distribucion->addWidget(persiste, 1, 1);
  distribucion->addWidget(lblDescripcion, 2, 0, 1, 2);
  distribucion->addWidget(texto, 3, 0, 1, 2);
  distribucion->addLayout(botones, 4, 0, 1, 2);
  distribucion->setColumnStretch(1, 1);
  distribucion->setRowStretch(3, 1);
  continuar->setFocus();
}

void TfrmError::reject() { accept(); }

void TfrmError::Finalizar() {
  const auto respuesta = MostrarMensaje(
      QStringLiteral("Confirmación"),
      QStringLiteral("Esta acción puede causar la pérdida de información no guardada. ¿Está seguro que desea "
                     "finalizar la aplicación ?"),
      TIconoMensaje::Pregunta, mbSi | mbNo);
  // Any answer but Yes leaves the window open and changes nothing.
  if (respuesta != mbSi) return;
  // Ends the event loops without asking the windows whether they may close.
  TControlador::Actual().FijarTerminando(true);
  QCoreApplication::exit(0);
  // This is the only way the window ends as Rejected, since reject() accepts. It makes
  // MostrarError return false.
  done(QDialog::Rejected);
}

void TfrmError::Enviar() {
  try {
    // Only EAbortoSilencioso is caught here; any other exception leaves this method.
    EnviarInforme();
  } catch (const EAbortoSilencioso&) {
    // EnviarInforme has shown its box; the window stays open.
  }
}

bool TfrmError::MostrarError(const QString& descripcion, const QString& tipo, QWidget* padre) {
  TfrmError ventana(descripcion, tipo, padre);
  return Interaccion().Dialogo(ventana) == QDialog::Accepted;
}
