/*
 * Builds the About dialog. A header band shows the application icon with white name, version and
 * credits labels; the band is drawn from the splash window's upper strip, or from a blue gradient
 * when there is no splash window. Below it, a body names the developing organisation and the
 * current user, followed by two buttons. Organizacion and Usuario supply the body's names, each
 * with a fixed fallback. Mostrar builds the dialog on the stack and runs it through the
 * interaction service, and Contactar sends the support report.
 */
#include "TfrmAcercaDe.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "EAbortoSilencioso.h"
#include "FControlador.h"
#include "FuenteDialogo.h"
#include "TConfiguracion.h"
#include "InformeSoporte.h"
#include "TEntorno.h"
#include "TServicioInteraccion.h"
#include "TfrmSplash.h"

namespace {

// The band at the top: the splash window's picture (its upper part, above
// the status area) or, without a splash window, a gradient of its colours.
class TCabecera : public QWidget {
 public:
  explicit TCabecera(QWidget* padre) : QWidget(padre) {
    // The splash window, when one exists, is captured once here: its top 120 pixels across its
    // full width.
    if (TfrmSplash* splash = TfrmSplash::Actual()) imagen_ = splash->grab(QRect(0, 0, splash->width(), 120));
    setMinimumHeight(110);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter pintor(this);
    // The captured picture is stretched over the whole band, whatever its size; without it, a
    // diagonal gradient from dark to light blue fills the band.
    if (!imagen_.isNull()) {
      pintor.drawPixmap(rect(), imagen_);
      return;
    }
    QLinearGradient fondo(0, 0, width(), height());
    fondo.setColorAt(0.0, QColor(21, 45, 157));
    fondo.setColorAt(1.0, QColor(110, 120, 215));
    pintor.fillRect(rect(), fondo);
  }

 private:
  QPixmap imagen_;
};

// Makes a word-wrapped label with white text by changing its palette's WindowText colour, so the
// text reads against the dark header; the object name lets the label be looked up by name.
QLabel* Blanco(const QString& texto, QWidget* padre, const char* nombre) {
  auto* etiqueta = new QLabel(texto, padre);
  etiqueta->setObjectName(QString::fromLatin1(nombre));
  QPalette colores = etiqueta->palette();
  colores.setColor(QPalette::WindowText, Qt::white);
  etiqueta->setPalette(colores);
  etiqueta->setWordWrap(true);
  return etiqueta;
}

}  // namespace

QString TfrmAcercaDe::Organizacion() {
  const QString nombre =
      cfConfiguracion().LeerCadena(QStringLiteral("Organizacion"), QStringLiteral("Nombre"), QString()).simplified();
  return nombre.isEmpty() ? QStringLiteral("ORVALEN") : nombre;
}

QString TfrmAcercaDe::Usuario() {
  const QString nombre = Entorno::NombreUsuario();
  // An empty login name falls back to a fixed placeholder, so the "Usuario: " line does not end
  // blank.
  return nombre.isEmpty() ? QStringLiteral("usuario_sin_nombre") : nombre;
}

TfrmAcercaDe::TfrmAcercaDe(const QString& nombre, const QString& version, const QString& creditos, QWidget* padre)
    : QDialog(padre) {
  setObjectName(QStringLiteral("frmAcercaDe"));
  setWindowTitle(QStringLiteral("Acerca de ") + nombre);
  setFont(FuenteDialogo());
  // The width is fixed from a base of 480 and the dialog font through AnchoDialogo; the height is
  // fixed at the end, once the wrapped texts are laid out at this width.
  setFixedWidth(AnchoDialogo(480, font()));

  auto* cabecera = new TCabecera(this);
  auto* icono = new QLabel(cabecera);
  QIcon iconoAplicacion = QApplication::windowIcon();
  // Without an application-wide icon, the style's desktop icon stands in.
  if (iconoAplicacion.isNull()) iconoAplicacion = style()->standardIcon(QStyle::SP_DesktopIcon);
  icono->setPixmap(iconoAplicacion.pixmap(48, 48));
  icono->setAlignment(Qt::AlignTop);
  auto* lblNombre = Blanco(nombre.trimmed(), cabecera, "lblNombre");
  QFont grande = lblNombre->font();
  grande.setBold(true);
  grande.setPointSizeF(FuenteDialogo(14).pointSizeF());
  lblNombre->setFont(grande);
  auto* lblVersion = Blanco(version, cabecera, "lblVersion");
  auto* lblCreditos = Blanco(creditos, cabecera, "lblCreditos");
  QFont pequena = lblCreditos->font();
  pequena.setPointSizeF(FuenteDialogo(7).pointSizeF());
  lblCreditos->setFont(pequena);
  auto* textos = new QVBoxLayout;
  textos->addWidget(lblNombre);
  textos->addWidget(lblVersion);
  // The stretch pushes the credits to the bottom of the header, while the name and version stay at
  // the top.
  textos->addStretch();
  textos->addWidget(lblCreditos);
  auto* filaCabecera = new QHBoxLayout(cabecera);
  filaCabecera->setContentsMargins(16, 12, 16, 10);
  filaCabecera->setSpacing(14);
  filaCabecera->addWidget(icono);
  // Stretch factor 1 gives the text column all spare width and leaves the icon at its natural
  // size.
  filaCabecera->addLayout(textos, 1);

  // Read once and used in both the bold line and the paragraph, so both name the same
  // organisation.
  const QString organizacion = Organizacion();
  auto* desarrollador = new QLabel(QStringLiteral("Desarrollado por el Área de Sistemas de ") + organizacion, this);
  desarrollador->setObjectName(QStringLiteral("lblDesarrollador"));
  QFont negrita = desarrollador->font();
  negrita.setBold(true);
  desarrollador->setFont(negrita);
  auto* parrafo = new QLabel(
      QStringLiteral("Este programa fue desarrollado por el Área de Sistemas de ") + organizacion +
          QStringLiteral(", que brinda asistencia técnica ante los problemas causados por sus aplicaciones. Si "
                         "encuentra un error, puede contactar al Soporte Técnico desde este cuadro."),
      this);
  parrafo->setObjectName(QStringLiteral("lblParrafo"));
  parrafo->setWordWrap(true);
  auto* usuario = new QLabel(QStringLiteral("Usuario: ") + Usuario(), this);
  usuario->setObjectName(QStringLiteral("lblUsuario"));

  auto* contactar = new QPushButton(QStringLiteral("&Contactar al Soporte Técnico"), this);
  contactar->setObjectName(QStringLiteral("btnContactar"));
  // Without auto-default, focusing this button does not make it take Enter; Enter stays with
  // Aceptar, the default button, which also gets the initial focus below.
  contactar->setAutoDefault(false);
  auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
  aceptar->setObjectName(QStringLiteral("btnAceptar"));
  aceptar->setDefault(true);
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
  connect(contactar, &QPushButton::clicked, this, &TfrmAcercaDe::Contactar);
  auto* botones = new QHBoxLayout;
  botones->addWidget(contactar);
  botones->addStretch();
  botones->addWidget(aceptar);

  auto* cuerpo = new QVBoxLayout;
  cuerpo->setContentsMargins(16, 12, 16, 12);
  cuerpo->addWidget(desarrollador);
  cuerpo->addWidget(parrafo);
  cuerpo->addSpacing(6);
  cuerpo->addWidget(usuario);
  cuerpo->addSpacing(10);
  cuerpo->addLayout(botones);

  auto* distribucion = new QVBoxLayout(this);
  distribucion->setContentsMargins(0, 0, 0, 0);
  distribucion->setSpacing(0);
  distribucion->addWidget(cabecera);
  distribucion->addLayout(cuerpo);
  // As high as the wrapped texts need at this width: a height taken from the
  // unwrapped texts squeezes the title, version and credits onto each other.
  setFixedHeight(distribucion->hasHeightForWidth() ? distribucion->totalHeightForWidth(width())
                                                   : distribucion->totalSizeHint().height());
  aceptar->setFocus();
}

void TfrmAcercaDe::Contactar() {
  // Only EAbortoSilencioso is caught here; any other exception from EnviarInforme leaves this
  // slot.
  try {
    EnviarInforme();
  } catch (const EAbortoSilencioso&) {
    // EnviarInforme has shown its box.
  }
}

void TfrmAcercaDe::Mostrar(const QString& nombre, const QString& version, const QString& creditos, QWidget* padre) {
  // The dialog lives on the stack and is destroyed when Mostrar returns, after the interaction
  // service has finished running it.
  TfrmAcercaDe caja(nombre, version, creditos, padre);
  Interaccion().Dialogo(caja);
}
