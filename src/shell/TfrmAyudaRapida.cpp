/*
 * Shows a tip dialog: a gradient title strip, an information icon, a bold title with plain text, a
 * "do not show again" check box and a Cerrar button. MostrarAyudaRapida reads a per-key boolean in
 * the AyudaRapida settings section before showing anything. Afterwards it writes that boolean back
 * from the check box, so ticking the box suppresses later calls with the same key.
 */
#include "TfrmAyudaRapida.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "FControlador.h"
#include "FuenteDialogo.h"
#include "TConfiguracion.h"
#include "TServicioInteraccion.h"

namespace {
// Settings section shared by every tip; each tip's value name is "Mostrar" followed by its key.
const QString kSeccion = QStringLiteral("AyudaRapida");
}

TfrmAyudaRapida::TfrmAyudaRapida(const QString& titulo, const QString& texto, QWidget* padre)
    : QDialog(padre), noMostrar_(new QCheckBox(QStringLiteral("&No volver a mostrar este mensaje"), this)) {
  setObjectName(QStringLiteral("frmAyudaRapida"));
  setWindowTitle(QStringLiteral("Tips"));
  setFont(FuenteDialogo());
  setMinimumWidth(AnchoDialogo(460, font()));

  auto* franja = new QLabel(QStringLiteral("Tips sobre la nueva versión de Velmora"), this);
  franja->setObjectName(QStringLiteral("lblFranja"));
  franja->setStyleSheet(QStringLiteral(
      "QLabel { color: white; font-weight: bold; padding: 6px;"
      " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(21,45,157), stop:1 rgb(150,150,235)); }"));

  auto* imagen = new QLabel(this);
  imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
  imagen->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  auto* lblTitulo = new QLabel(titulo, this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont negrita = lblTitulo->font();
  negrita.setBold(true);
  lblTitulo->setFont(negrita);
  lblTitulo->setWordWrap(true);
  auto* lblTexto = new QLabel(texto, this);
  lblTexto->setObjectName(QStringLiteral("lblTexto"));
  // PlainText shows the text literally, even when it contains markup.
  lblTexto->setTextFormat(Qt::PlainText);
  lblTexto->setWordWrap(true);
  lblTexto->setAlignment(Qt::AlignTop | Qt::AlignLeft);

  noMostrar_->setObjectName(QStringLiteral("chkNoMostrar"));
  auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
  cerrar->setObjectName(QStringLiteral("btnCerrar"));
  cerrar->setDefault(true);
  connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);

  auto* cuerpo = new QGridLayout;
  cuerpo->setContentsMargins(12, 12, 12, 0);
  cuerpo->setHorizontalSpacing(12);
  // The icon spans both rows, and row 1's stretch gives extra height to the text rather than the
  // title.
  cuerpo->addWidget(imagen, 0, 0, 2, 1);
  cuerpo->addWidget(lblTitulo, 0, 1);
  cuerpo->addWidget(lblTexto, 1, 1);
  cuerpo->setColumnStretch(1, 1);
  cuerpo->setRowStretch(1, 1);

  auto* pie = new QHBoxLayout;
  pie->setContentsMargins(12, 0, 12, 12);
  pie->addWidget(noMostrar_);
  pie->addStretch();
  pie->addWidget(cerrar);

  auto* distribucion = new QVBoxLayout(this);
  distribucion->setContentsMargins(0, 0, 0, 0);
  distribucion->addWidget(franja);
  distribucion->addLayout(cuerpo, 1);
  distribucion->addLayout(pie);
}

bool TfrmAyudaRapida::NoVolverAMostrar() const { return noMostrar_->isChecked(); }

bool TfrmAyudaRapida::MostrarAyudaRapida(const QString& titulo, const QString& texto, const QString& clave,
                                         QWidget* padre) {
  const QString valor = QStringLiteral("Mostrar") + clave;
  // A missing value reads as true, so a tip shows until it is turned off. Example: key "Inicio"
  // reads AyudaRapida/MostrarInicio.
  if (!cfConfiguracion().LeerBooleano(kSeccion, valor, true)) return false;
  TfrmAyudaRapida dialogo(titulo, texto, padre);
  const int resultado = Interaccion().Dialogo(dialogo);
  // Written after each showing: leaving the box unticked stores true, so the tip stays enabled.
  cfConfiguracion().EscribirBooleano(kSeccion, valor, !dialogo.NoVolverAMostrar());
  return resultado == QDialog::Accepted;
}
