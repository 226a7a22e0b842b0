#include "TfrmOptimizarFicha.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "DialogosArchivo.h"
#include "EAbortoSilencioso.h"
#include "FControlador.h"
#include "OperacionesFicha.h"
#include "TAnimacionCopia.h"
#include "TFranjaDialogo.h"
#include "TImagenes.h"
#include "TServicioInteraccion.h"

namespace {

// Stored as UTF-8 bytes; MostrarBeneficios converts it with QString::fromUtf8 before showing it.
const char* const kBeneficios =
    "La compresión y optimización mejorará la velocidad de lectura y escritura de la información. Además permitirá "
    "disminuir el tamaño en disco de la ficha, lo que permitirá, por ejemplo, que se envíe mas rápidamente a través "
    "de un mensaje de correo electrónico.";

// "0.00" in the user's locale, without group separators.
QString DosDecimales(double valor) {
  // A default-constructed QLocale follows the application's default locale, so the decimal mark
  // follows it too: in a comma locale 1234.5 becomes "1234,50", with no thousands separator.
  QLocale local;
  local.setNumberOptions(QLocale::OmitGroupSeparator);
  return local.toString(valor, 'f', 2);
}

}  // namespace

// The progress panel and the results box are built hidden; only Optimizar shows them.
TfrmOptimizarFicha::TfrmOptimizarFicha(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmOptimizarFicha"));
  setWindowTitle(QStringLiteral("Comprimir y optimizar"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* franja = new TFranjaDialogo(
      QStringLiteral("Utilidad de compresión y optimización de Fichas"),
      QStringLiteral("Seleccione el archivo de Velmora que desea optimizar y presione el botón Aceptar para "
                     "continuar.\nEsta operación no es necesario hacerla sobre la Velmora del sistema: Se realizará "
                     "automáticamente al generarla."),
      this);

  // The path box is read-only, so the path changes only through ElegirArchivo or FijarArchivo, and
  // both fire textChanged.
  etiqueta_ = new QLabel(QStringLiteral("&Ubicación de la ficha:"), this);
  archivo_ = new QLineEdit(this);
  archivo_->setReadOnly(true);
  etiqueta_->setBuddy(archivo_);
  carpeta_ = new QToolButton(this);
  carpeta_->setIcon(IconoImagen(QStringLiteral("ABRIR")));
  carpeta_->setToolTip(QStringLiteral("Abrir"));
  carpeta_->setAccessibleName(QStringLiteral("Abrir"));
  enlace_ = new QLabel(QStringLiteral("<a href=\"#\">¿Qué beneficios se obtienen al realizar esta operación?</a>"), this);
  enlace_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  enlace_->setWordWrap(true);  // the dialog's width is fixed: a large font wraps

  progreso_ = new QWidget(this);
  animacion_ = new TAnimacionCopia(progreso_);
  estado_ = new QLabel(progreso_);
  estado_->setWordWrap(true);
  barra_ = new QProgressBar(progreso_);
  barra_->setRange(0, 100);
  auto* capaProgreso = new QVBoxLayout(progreso_);
  capaProgreso->setContentsMargins(0, 0, 0, 0);
  capaProgreso->addWidget(animacion_, 0, Qt::AlignHCenter);
  capaProgreso->addWidget(estado_);
  capaProgreso->addWidget(barra_);
  progreso_->hide();

  resultados_ = new QGroupBox(QStringLiteral(" Resultados "), this);
  antes_ = new QLabel(resultados_);
  despues_ = new QLabel(resultados_);
  estimada_ = new QLabel(resultados_);
  compresion_ = new QProgressBar(resultados_);
  compresion_->setRange(0, 100);
  auto* capaResultados = new QFormLayout(resultados_);
  // Each row's label gets its value widget as buddy, so the label's mnemonic points at that value;
  // the compression row below is added plainly and has no mnemonic.
  const auto fila = [&](const QString& texto, QWidget* valor) {
    auto* etiqueta = new QLabel(texto, resultados_);
    etiqueta->setBuddy(valor);
    capaResultados->addRow(etiqueta, valor);
  };
  fila(QStringLiteral("&Tamaño anterior:"), antes_);
  fila(QStringLiteral("T&amaño actual:"), despues_);
  fila(QStringLiteral("&Optimización estimada:"), estimada_);
  capaResultados->addRow(new QLabel(QStringLiteral("Porcentaje de compresión:"), resultados_), compresion_);
  resultados_->hide();

  aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  aceptar_->setDefault(true);

  auto* caja = new QHBoxLayout;
  caja->addWidget(archivo_, 1);
  caja->addWidget(carpeta_);
  auto* cuerpo = new QVBoxLayout;
  cuerpo->setContentsMargins(12, 8, 12, 8);
  cuerpo->addWidget(etiqueta_);
  cuerpo->addLayout(caja);
  cuerpo->addWidget(enlace_);
  cuerpo->addWidget(progreso_);
  cuerpo->addWidget(resultados_);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(aceptar_);
  botones->addWidget(cancelar_);
  cuerpo->addLayout(botones);
  auto* todo = new QVBoxLayout(this);
  todo->setContentsMargins(0, 0, 0, 0);
  todo->addWidget(franja);
  todo->addLayout(cuerpo);
  // Only the width is fixed; the height changes later, in Crecer and after the results are shown.
  setFixedWidth(460);

  // Re-evaluates the file check on every path change; the call at the end of the constructor sets
  // the starting state, disabled while the box is empty.
  connect(archivo_, &QLineEdit::textChanged, this, [this] { aceptar_->setEnabled(PuedeAceptar()); });
  connect(carpeta_, &QToolButton::clicked, this, &TfrmOptimizarFicha::ElegirArchivo);
  connect(enlace_, &QLabel::linkActivated, this, &TfrmOptimizarFicha::MostrarBeneficios);
  connect(aceptar_, &QPushButton::clicked, this, &TfrmOptimizarFicha::Optimizar);
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
  aceptar_->setEnabled(PuedeAceptar());
}

// The dialog lives on the stack, so it is destroyed as soon as the interaction service returns.
void TfrmOptimizarFicha::Ejecutar(QWidget* padre) {
  TfrmOptimizarFicha dialogo(padre);
  Interaccion().Dialogo(dialogo);
}

QString TfrmOptimizarFicha::TextoTamano(double kilobytes) { return DosDecimales(kilobytes) + QStringLiteral(" KB"); }

QString TfrmOptimizarFicha::TextoOptimizacion(double antes, double despues) {
  // The after-size as a percentage of the before-size, halved into the shown gain; a zero or
  // negative before-size counts as 100 %, which gives 0.00. Example: antes 200, despues 150 gives
  // proporcion 75 and (100 − 75) / 2 = 12.50.
  const double proporcion = antes > 0 ? despues * 100.0 / antes : 100.0;
  return DosDecimales((100.0 - proporcion) / 2.0) + QStringLiteral(" % datos/tiempo");
}

int TfrmOptimizarFicha::PorcentajeCompresion(double antes, double despues) {
  const double proporcion = antes > 0 ? despues * 100.0 / antes : 100.0;
  // Unlike TextoOptimizacion the value is not halved, and it is rounded to the nearest whole
  // number: 200 and 150 give 25.
  return static_cast<int>(std::lround(100.0 - proporcion));
}

void TfrmOptimizarFicha::FijarArchivo(const QString& archivo) { archivo_->setText(archivo); }
QString TfrmOptimizarFicha::Archivo() const { return archivo_->text(); }

bool TfrmOptimizarFicha::PuedeAceptar() const {
  const QFileInfo info(archivo_->text());
  // False for an empty box, a missing path or a path that names a folder.
  return !archivo_->text().isEmpty() && info.exists() && info.isFile();
}

void TfrmOptimizarFicha::ElegirArchivo() {
  const QString elegido = Interaccion().ArchivoAbrir(DialogoAbrirFicha());
  // An empty result leaves the previous path in place.
  if (!elegido.isEmpty()) archivo_->setText(elegido);
}

void TfrmOptimizarFicha::MostrarBeneficios() { cfMostrarAyudaEmergente(QString::fromUtf8(kBeneficios), enlace_); }

void TfrmOptimizarFicha::Crecer() {
  // Room for the progress panel and 60 pixels under it, growing upwards by
  // half as much as downwards so that the dialog stays centred.
  layout()->activate();
  // The layout is activated first so that the newly shown progress panel already has its geometry
  // when its bottom edge is read.
  const int alto = std::max(sizeHint().height(), progreso_->geometry().bottom() + 1 + 60);
  const int crecimiento = alto - height();
  // The dialog never shrinks here; a dialog already tall enough stays where it is.
  if (crecimiento <= 0) return;
  // Example: a growth of 120 pixels moves the top up by 60.
  move(x(), y() - crecimiento / 2);
  resize(width(), alto);
}

void TfrmOptimizarFicha::Optimizar() {
  // Checked again because Optimizar is public and can be called without the button.
  if (!PuedeAceptar()) return;
  try {
    progreso_->show();
    // Every input and both buttons are disabled while the work runs, so neither the path nor the
    // dialog can change mid-run.
    cancelar_->setEnabled(false);
    aceptar_->setEnabled(false);
    etiqueta_->setEnabled(false);
    archivo_->setEnabled(false);
    carpeta_->setEnabled(false);
    animacion_->Iniciar();
    Crecer();

    double antes = 0, despues = 0;
    // The callback runs inside cfOptimizarFicha, which fills antes and despues by reference before
    // it returns.
    cfOptimizarFicha(archivo_->text(), antes, despues, [this](int porcentaje, const QString& texto) {
      estado_->setText(texto);
      barra_->setValue(porcentaje);
    });

    antes_->setText(TextoTamano(antes));
    despues_->setText(TextoTamano(despues));
    estimada_->setText(TextoOptimizacion(antes, despues));
    compresion_->setValue(PorcentajeCompresion(antes, despues));
    animacion_->Detener();
    progreso_->hide();
    MostrarInformacion(QStringLiteral("La operación de compresión y optimización ha finalizado. Se presentará un "
                                      "informe con los resultados. Para continuar trabajando, cierre este cuadro de "
                                      "diálogo."));
    // The dialog stays open on success; the results box appears only after the message has been
    // shown.
    resultados_->show();
    layout()->activate();
    // The height can only grow, enough to fit the results box.
    resize(width(), std::max(height(), sizeHint().height()));
    cancelar_->setText(QStringLiteral("&Cerrar"));
    cancelar_->setEnabled(true);
    aceptar_->setDefault(false);
    // Enter now closes the dialog instead of starting the work again.
    cancelar_->setDefault(true);
  } catch (const EAbortoSilencioso&) {
    // The failure box has been shown.
    reject();
  } catch (const EControlador& error) {
    // Closing without a word would look like success: the user is told first.
    MostrarError(error.Mensaje());
    // Both failure paths end in reject, so Ejecutar's caller gets no result in any case.
    reject();
  } catch (const std::exception& error) {
    // Any other standard exception is shown with its what() text, read as UTF-8.
    MostrarError(QString::fromUtf8(error.what()));
    reject();
  }
}

QString TfrmOptimizarFicha::TextoAntes() const { return antes_->text(); }
QString TfrmOptimizarFicha::TextoDespues() const { return despues_->text(); }
QString TfrmOptimizarFicha::TextoEstimada() const { return estimada_->text(); }
int TfrmOptimizarFicha::ValorCompresion() const { return compresion_->value(); }
// Uses isHidden rather than isVisible, so the answer holds even while the dialog itself is not on
// screen.
bool TfrmOptimizarFicha::ResultadosVisibles() const { return !resultados_->isHidden(); }
QString TfrmOptimizarFicha::TextoBotonCancelar() const { return cancelar_->text(); }
