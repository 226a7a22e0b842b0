/*
 * Gathers a list of input paths and a destination path, and enables "C&onsolidar" only when no run
 * is active, the list is not empty and TConsolidacion::Formato accepts the destination. The run
 * itself, TConsolidacion::Ejecutar, runs synchronously on the GUI thread. It reports progress
 * through a callback that updates the bar and label, pumps events so a click on "&Cancelar" can
 * reach the dialog, and returns false once cancelado_ is set. corriendo_ is the shared switch:
 * Actualizar locks every input while it is true, and reject turns a close request into a
 * cancellation. Only a run that neither failed nor was cancelled reaches MostrarResultado, whose
 * resultado_ is later used by AbrirDestino.
 */
#include "TfrmConsolidar.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ConsolidacionResumen.h"
#include "DialogosArchivo.h"
#include "FControlador.h"
#include "Instalacion.h"
#include "TEntorno.h"
#include "TFranjaDialogo.h"
#include "TServicioInteraccion.h"

namespace {

// Uses the singular only for exactly 1. Cantidad(1, "omitida", "omitidas") gives "1 omitida",
// while 0 and 2 give "0 omitidas" and "2 omitidas".
QString Cantidad(int n, const char* singular, const char* plural) {
  return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? singular : plural));
}

}  // namespace

// Builds the dialog top to bottom: the strip, the input list with its buttons, the destination
// row, the summary check box, a progress panel, a results group and the action buttons. The
// progress panel and results group start hidden and are shown only by Consolidar and
// MostrarResultado.
TfrmConsolidar::TfrmConsolidar(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmConsolidar"));
  setWindowTitle(QStringLiteral("Consolidar fichas"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* franja = new TFranjaDialogo(
      QStringLiteral("Consolidación de las fichas del programa"),
      QStringLiteral("Agregue las carpetas o las fichas recibidas, elija el destino y presione Consolidar.\nCada "
                     "ficha se lee sin modificarla; las que no se puedan leer se informan y se omiten."),
      this);

  auto* etiquetaEntradas = new QLabel(QStringLiteral("&Fichas y carpetas a consolidar:"), this);
  entradas_ = new QListWidget(this);
  // Extended selection lets "&Quitar" remove several entries in one click.
  entradas_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  etiquetaEntradas->setBuddy(entradas_);
  agregarCarpeta_ = new QPushButton(QStringLiteral("Agregar ca&rpeta…"), this);
  agregarFichas_ = new QPushButton(QStringLiteral("Agregar fic&ha…"), this);
  quitar_ = new QPushButton(QStringLiteral("&Quitar"), this);

  auto* etiquetaDestino = new QLabel(QStringLiteral("&Destino (.xlsx, .csv o .sqlite):"), this);
  destino_ = new QLineEdit(this);
  etiquetaDestino->setBuddy(destino_);
  examinar_ = new QPushButton(QStringLiteral("&Examinar…"), this);
  resumen_ = new QCheckBox(QStringLiteral("Generar también un res&umen en PDF"), this);

  progreso_ = new QWidget(this);
  estado_ = new QLabel(progreso_);
  barra_ = new QProgressBar(progreso_);
  auto* capaProgreso = new QVBoxLayout(progreso_);
  capaProgreso->setContentsMargins(0, 0, 0, 0);
  capaProgreso->addWidget(estado_);
  capaProgreso->addWidget(barra_);
  progreso_->hide();

  resultados_ = new QGroupBox(QStringLiteral(" Resultados "), this);
  cifras_ = new QLabel(resultados_);
  cifras_->setWordWrap(true);
  auto* etiquetaMotivos = new QLabel(QStringLiteral("&Archivos omitidos y motivos:"), resultados_);
  motivos_ = new QPlainTextEdit(resultados_);
  motivos_->setReadOnly(true);
  motivos_->setMaximumHeight(110);
  etiquetaMotivos->setBuddy(motivos_);
  abrir_ = new QPushButton(QStringLiteral("A&brir el destino"), resultados_);
  auto* capaResultados = new QVBoxLayout(resultados_);
  capaResultados->addWidget(cifras_);
  capaResultados->addWidget(etiquetaMotivos);
  capaResultados->addWidget(motivos_);
  auto* filaAbrir = new QHBoxLayout;
  filaAbrir->addStretch();
  filaAbrir->addWidget(abrir_);
  capaResultados->addLayout(filaAbrir);
  resultados_->hide();

  consolidar_ = new QPushButton(QStringLiteral("C&onsolidar"), this);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  // Enter starts a run at first; MostrarResultado later makes the closing button the default
  // instead.
  consolidar_->setDefault(true);

  auto* botonesEntradas = new QVBoxLayout;
  botonesEntradas->addWidget(agregarCarpeta_);
  botonesEntradas->addWidget(agregarFichas_);
  botonesEntradas->addWidget(quitar_);
  botonesEntradas->addStretch();
  auto* filaEntradas = new QHBoxLayout;
  filaEntradas->addWidget(entradas_, 1);
  filaEntradas->addLayout(botonesEntradas);
  auto* filaDestino = new QHBoxLayout;
  filaDestino->addWidget(destino_, 1);
  filaDestino->addWidget(examinar_);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(consolidar_);
  botones->addWidget(cancelar_);
  auto* cuerpo = new QVBoxLayout;
  cuerpo->setContentsMargins(12, 8, 12, 8);
  cuerpo->addWidget(etiquetaEntradas);
  cuerpo->addLayout(filaEntradas);
  cuerpo->addWidget(etiquetaDestino);
  cuerpo->addLayout(filaDestino);
  cuerpo->addWidget(resumen_);
  cuerpo->addWidget(progreso_);
  cuerpo->addWidget(resultados_);
  cuerpo->addLayout(botones);
  auto* todo = new QVBoxLayout(this);
  todo->setContentsMargins(0, 0, 0, 0);
  todo->addWidget(franja);
  todo->addLayout(cuerpo);
  // Never narrower than its layout needs: a minimum width of its own would
  // stand in for the layout's, and a large font would cut the check box.
  setMinimumWidth(std::max(540, todo->totalMinimumSize().width()));
  entradas_->setMinimumHeight(110);

  connect(agregarCarpeta_, &QPushButton::clicked, this, &TfrmConsolidar::AgregarCarpeta);
  connect(agregarFichas_, &QPushButton::clicked, this, &TfrmConsolidar::AgregarFichas);
  // qDeleteAll deletes the selected items, which also removes them from the list. Actualizar then
  // rechecks the buttons, so emptying the list disables "C&onsolidar".
  connect(quitar_, &QPushButton::clicked, this, [this] {
    qDeleteAll(entradas_->selectedItems());
    Actualizar();
  });
  // A change of selection or of the destination text reruns Actualizar, so the run button follows
  // the destination's extension as it is typed.
  connect(entradas_, &QListWidget::itemSelectionChanged, this, &TfrmConsolidar::Actualizar);
  connect(destino_, &QLineEdit::textChanged, this, &TfrmConsolidar::Actualizar);
  connect(examinar_, &QPushButton::clicked, this, &TfrmConsolidar::ElegirDestino);
  connect(consolidar_, &QPushButton::clicked, this, &TfrmConsolidar::Consolidar);
  connect(cancelar_, &QPushButton::clicked, this, &TfrmConsolidar::reject);
  connect(abrir_, &QPushButton::clicked, this, &TfrmConsolidar::AbrirDestino);
  // The default destination is "consolidado.xlsx" in the user's documents folder. The Actualizar
  // after it sets the initial enabled state of every control.
  destino_->setText(QDir(Entorno::CarpetaDocumentos()).filePath(QStringLiteral("consolidado.xlsx")));
  Actualizar();
}

// The dialog lives on the stack, so it is destroyed as soon as the modal call returns.
void TfrmConsolidar::Ejecutar(QWidget* padre) {
  TfrmConsolidar dialogo(padre);
  Interaccion().Dialogo(dialogo);
}

void TfrmConsolidar::AgregarEntrada(const QString& ruta) {
  // Empty paths and exact duplicates are ignored, so adding the same folder twice leaves a single
  // entry.
  if (ruta.isEmpty() || !entradas_->findItems(ruta, Qt::MatchExactly).isEmpty()) return;
  entradas_->addItem(ruta);
  Actualizar();
}

QStringList TfrmConsolidar::Entradas() const {
  QStringList rutas;
  for (int i = 0; i < entradas_->count(); ++i) rutas << entradas_->item(i)->text();
  return rutas;
}

void TfrmConsolidar::FijarDestino(const QString& destino) { destino_->setText(destino); }
// Trimmed, so spaces typed around the path reach neither Formato nor the written file name.
QString TfrmConsolidar::Destino() const { return destino_->text().trimmed(); }
void TfrmConsolidar::FijarResumen(bool resumen) { resumen_->setChecked(resumen); }

// Example: "C:/datos/total.xlsx" gives "C:/datos/total - resumen.pdf". completeBaseName drops only
// the last suffix, so "a.b.xlsx" gives "a.b - resumen.pdf".
QString TfrmConsolidar::RutaResumen() const {
  const QFileInfo destino(Destino());
  return destino.dir().filePath(destino.completeBaseName() + QStringLiteral(" - resumen.pdf"));
}

// An empty result from TConsolidacion::Formato keeps the run disabled, so a destination it does
// not recognise can never start one.
bool TfrmConsolidar::PuedeConsolidar() const {
  return !corriendo_ && entradas_->count() > 0 && !TConsolidacion::Formato(Destino()).isEmpty();
}

void TfrmConsolidar::Actualizar() {
  consolidar_->setEnabled(PuedeConsolidar());
  quitar_->setEnabled(!corriendo_ && !entradas_->selectedItems().isEmpty());
  // Every input is locked during a run. "&Cancelar" is not in this list, so it stays usable to
  // stop the run.
  for (QWidget* w : std::initializer_list<QWidget*>{entradas_, agregarCarpeta_, agregarFichas_, destino_, examinar_, resumen_})
    w->setEnabled(!corriendo_);
}

void TfrmConsolidar::AgregarCarpeta() {
  TDialogoArchivo dialogo;
  dialogo.Titulo = QStringLiteral("Carpeta con las fichas");
  dialogo.Carpeta = CarpetaInicialFichas();
  dialogo.SoloCarpetas = true;
  AgregarEntrada(Interaccion().ArchivoAbrir(dialogo));
}

void TfrmConsolidar::AgregarFichas() { AgregarEntrada(Interaccion().ArchivoAbrir(DialogoAbrirFicha())); }

void TfrmConsolidar::ElegirDestino() {
  TDialogoArchivo dialogo;
  dialogo.Titulo = QStringLiteral("Destino de la consolidación");
  // The save dialog opens on the folder and file name of the current destination text.
  dialogo.Carpeta = QFileInfo(Destino()).absolutePath();
  dialogo.Archivo = QFileInfo(Destino()).fileName();
  dialogo.Filtros = {QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("Archivos CSV (*.csv)"),
                     QStringLiteral("Base de datos SQLite (*.sqlite)")};
  dialogo.ExtensionPorDefecto = QStringLiteral("xlsx");
  const QString elegido = Interaccion().ArchivoGuardar(dialogo);
  // An empty choice leaves the destination as it was.
  if (!elegido.isEmpty()) destino_->setText(elegido);
}

void TfrmConsolidar::Consolidar() {
  // Consolidar is public, so it repeats the button's check itself.
  if (!PuedeConsolidar()) return;
  corriendo_ = true;
  // Clears a cancellation left over from an earlier run.
  cancelado_ = false;
  resultados_->hide();
  progreso_->show();
  // A 0..0 range shows a busy bar until the first report supplies the total.
  barra_->setRange(0, 0);
  estado_->setText(QStringLiteral("Buscando las fichas…"));
  // A previous successful run renamed this button "&Cerrar", so the name is reset here.
  cancelar_->setText(QStringLiteral("&Cancelar"));
  Actualizar();
  // Activating the layout first makes sizeHint count the panel just shown. The dialog grows to fit
  // it but never shrinks.
  layout()->activate();
  resize(width(), std::max(height(), sizeHint().height()));
  // Lets the new state paint before the blocking work begins.
  QCoreApplication::processEvents();

  TOpcionesConsolidacion opciones;
  opciones.entradas = Entradas();
  opciones.destino = Destino();
  opciones.aplicacion = Entorno::RutaAplicacion();
  opciones.definicion = QDir(opciones.aplicacion).filePath(QString::fromUtf8(Instalacion::kFormulario));
  bool fallo = false;
  try {
    // Each report resets the range to p.total and the value to p.hechas. processEvents lets a
    // click on "&Cancelar" reach reject, which sets cancelado_, so the next report returns false.
    resultado_ = TConsolidacion::Ejecutar(opciones, [&](const TProgresoConsolidacion& p) {
      barra_->setRange(0, p.total);
      barra_->setValue(p.hechas);
      estado_->setText(p.Texto());
      QCoreApplication::processEvents();
      return !cancelado_;
    });
    // The summary is written only for a run that was not cancelled and only when the box is
    // checked. It goes to RutaResumen beside the destination.
    if (!resultado_.cancelada && resumen_->isChecked()) {
      estado_->setText(QStringLiteral("Generando el resumen…"));
      QCoreApplication::processEvents();
      EscribirResumenConsolidacion(resultado_, RutaResumen());
    }
  } catch (const std::exception& e) {
    fallo = true;
    corriendo_ = false;
    progreso_->hide();
    Actualizar();
    MostrarError(QString::fromUtf8(e.what()));
  }
  // The normal path needs the same reset; fallo then skips both closing messages.
  corriendo_ = false;
  progreso_->hide();
  Actualizar();
  if (fallo) return;
  // A cancelled run only informs the user, and the results group stays hidden.
  if (resultado_.cancelada) {
    MostrarInformacion(QStringLiteral("La consolidación se canceló. No se escribió ningún destino."));
    return;
  }
  MostrarResultado();
}

void TfrmConsolidar::Cancelar() { cancelado_ = true; }

// The cancel button, Escape and the window's close button all arrive here.
void TfrmConsolidar::reject() {
  // While it runs, closing means stopping it; the dialog stays to say so.
  if (corriendo_) {
    Cancelar();
    return;
  }
  QDialog::reject();
}

// These read back what the dialog shows, without touching the run.
QString TfrmConsolidar::TextoProgreso() const { return estado_->text(); }
QString TfrmConsolidar::TextoResultado() const { return cifras_->text(); }
QString TfrmConsolidar::TextoMotivos() const { return motivos_->toPlainText(); }
bool TfrmConsolidar::ResultadosVisibles() const { return !resultados_->isHidden(); }

// Example: 3 consolidated out of 5 found, 1 problem and 1 duplicate gives "3 fichas consolidadas
// de 5; 1 omitida; 1 duplicada.", followed by the destination line and, if the box is checked, the
// summary line.
void TfrmConsolidar::MostrarResultado() {
  const TResultadoConsolidacion& r = resultado_;
  QString texto = QStringLiteral("%1 de %2; %3; %4.")
                      .arg(Cantidad(r.consolidadas, "ficha consolidada", "fichas consolidadas"))
                      .arg(r.encontradas)
                      .arg(Cantidad(int(r.problemas.size()), "omitida", "omitidas"))
                      .arg(Cantidad(r.duplicadas, "duplicada", "duplicadas"));
  texto += QStringLiteral("\nDestino: %1").arg(QDir::toNativeSeparators(r.destino));
  if (resumen_->isChecked()) texto += QStringLiteral("\nResumen: %1").arg(QDir::toNativeSeparators(RutaResumen()));
  cifras_->setText(texto);
  QStringList motivos;
  // Each problem becomes "file: reason" and each duplicate becomes "file: duplicada de original".
  // With neither, the box shows "Ninguno.".
  for (const auto& [archivo, motivo] : r.problemas) motivos << archivo + QStringLiteral(": ") + motivo;
  for (const auto& [archivo, original] : r.duplicados)
    motivos << archivo + QStringLiteral(": duplicada de ") + original;
  motivos_->setPlainText(motivos.isEmpty() ? QStringLiteral("Ninguno.") : motivos.join(u'\n'));
  resultados_->show();
  // After a finished run the cancel button becomes "&Cerrar" and the default, so Enter closes the
  // dialog. The focus goes to "A&brir el destino".
  cancelar_->setText(QStringLiteral("&Cerrar"));
  cancelar_->setDefault(true);
  layout()->activate();
  resize(width(), std::max(height(), sizeHint().height()));
  abrir_->setFocus();
}

// Returns quietly before any run, when no destination has been recorded. Otherwise it passes
// resultado_.destino to Entorno::AbrirCarpeta and shows an error when that returns false.
void TfrmConsolidar::AbrirDestino() {
  if (resultado_.destino.isEmpty()) return;
  if (!Entorno::AbrirCarpeta(resultado_.destino))
    MostrarError(QStringLiteral("No se pudo abrir \"%1\" con el programa del escritorio.").arg(resultado_.destino));
}
