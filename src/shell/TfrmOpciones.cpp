/*
 * Edits a TPreferencias across two tabs. The page builders create the member controls, so they
 * must run before the preview connections that use those controls. Cargar copies a TPreferencias
 * into the controls, Valores reads them back into a new one, and accept writes Valores before
 * closing. Ejecutar loads the stored preferences over the defaults the constructor set, and
 * reports whether the user accepted.
 */
#include "TfrmOpciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "FuenteDialogo.h"
#include "TListaColores.h"
#include "TServicioInteraccion.h"

namespace {

QCheckBox* Casilla(const char* nombre, const QString& texto, QWidget* padre) {
  auto* casilla = new QCheckBox(texto, padre);
  casilla->setObjectName(QString::fromLatin1(nombre));
  return casilla;
}

// Each color list gets its preset color before any value is set.
TListaColores* Colores(const char* nombre, TColorEDF preestablecido, QWidget* padre) {
  auto* lista = new TListaColores(padre);
  lista->setObjectName(QString::fromLatin1(nombre));
  lista->FijarPreestablecido(preestablecido);
  return lista;
}

QSpinBox* Numero(const char* nombre, int minimo, int maximo, QWidget* padre) {
  auto* numero = new QSpinBox(padre);
  numero->setObjectName(QString::fromLatin1(nombre));
  numero->setRange(minimo, maximo);
  return numero;
}

// A label whose mnemonic moves the focus to its control.
QLabel* Etiqueta(const QString& texto, QWidget* control) {
  auto* etiqueta = new QLabel(texto);
  etiqueta->setBuddy(control);
  return etiqueta;
}

}  // namespace

TfrmOpciones::TfrmOpciones(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("frmOpciones"));
  setWindowTitle(QStringLiteral("Opciones"));
  setFont(FuenteDialogo());

  auto* paginas = new QTabWidget(this);
  paginas->setObjectName(QStringLiteral("pgcOpciones"));
  // The pages must be built before the connections below, because they create fuente_, tamano_,
  // fuenteColor_ and alturaCuadro_.
  paginas->addTab(PaginaGeneral(), QStringLiteral("General"));
  paginas->addTab(PaginaFormulario(), QStringLiteral("Formulario"));

  auto* botones = new QDialogButtonBox(this);
  auto* aceptar = botones->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
  aceptar->setObjectName(QStringLiteral("btnAceptar"));
  aceptar->setDefault(true);
  botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("btnCancelar"));
  connect(botones, &QDialogButtonBox::accepted, this, &TfrmOpciones::accept);
  connect(botones, &QDialogButtonBox::rejected, this, &TfrmOpciones::reject);

  auto* distribucion = new QVBoxLayout(this);
  distribucion->addWidget(paginas);
  distribucion->addWidget(botones);

  // The preview follows the font, size, text color and box height. The background color is not
  // connected, and the preview's background is always white.
  connect(fuente_, &QComboBox::currentTextChanged, this, &TfrmOpciones::ActualizarVistaPrevia);
  connect(tamano_, &QSpinBox::valueChanged, this, &TfrmOpciones::ActualizarVistaPrevia);
  connect(fuenteColor_, &TListaColores::AlCambiarColor, this, &TfrmOpciones::ActualizarVistaPrevia);
  connect(alturaCuadro_, &QSpinBox::valueChanged, this, &TfrmOpciones::ActualizarVistaPrevia);
  // The controls start from default preferences, so they hold valid values even before Ejecutar
  // loads the stored ones.
  Cargar(TPreferencias());
}

QWidget* TfrmOpciones::PaginaGeneral() {
  auto* pagina = new QWidget;
  auto* general = new QGroupBox(QStringLiteral("General"), pagina);
  recordarPosicion_ = Casilla("chkRecordarPosicion",
                              QStringLiteral("Recordar la posición en la pantalla al iniciar la aplicación"), general);
  recordarMenu_ = Casilla("chkRecordarMenu",
                          QStringLiteral("Recordar la configuración de las barras de menú y herramientas"), general);
  transparencias_ = Casilla("chkTransparencias",
                            QStringLiteral("Utilizar efectos de transparencias para las ventanas de transición"),
                            general);
  auto* casillas = new QVBoxLayout(general);
  casillas->addWidget(recordarPosicion_);
  casillas->addWidget(recordarMenu_);
  casillas->addWidget(transparencias_);

  auto* colores = new QGroupBox(QStringLiteral("&Colores y estilos"), pagina);
  estilo_ = new QComboBox(colores);
  estilo_->setObjectName(QStringLiteral("cmbEstiloVisual"));
  estilo_->addItems({QStringLiteral("Bordes planos"), QStringLiteral("Bordes ultra-planos"),
                     QStringLiteral("Windows XP nativo"), QStringLiteral("Estándar de Windows"),
                     QStringLiteral("Microsoft Office 2003")});
  fondo1_ = Colores("clbFondo1", TPreferencias::kFondo, colores);
  fondo2_ = Colores("clbFondo2", TPreferencias::kFondo2, colores);
  auto* filas = new QFormLayout(colores);
  filas->addRow(Etiqueta(QStringLiteral("Estilo visual de la aplicación:"), estilo_), estilo_);
  filas->addRow(Etiqueta(QStringLiteral("Color de fondo 1:"), fondo1_), fondo1_);
  filas->addRow(Etiqueta(QStringLiteral("Color de fondo 2:"), fondo2_), fondo2_);

  auto* distribucion = new QVBoxLayout(pagina);
  distribucion->addWidget(general);
  distribucion->addWidget(colores);
  distribucion->addStretch();
  return pagina;
}

QWidget* TfrmOpciones::PaginaFormulario() {
  auto* pagina = new QWidget;
  auto* fuente = new QGroupBox(QStringLiteral("Fuente"), pagina);
  fuente_ = new QComboBox(fuente);
  fuente_->setObjectName(QStringLiteral("cmbFuente"));
  fuente_->addItems(QFontDatabase::families());
  tamano_ = Numero("spnTamano", 4, 32, fuente);
  fuenteColor_ = Colores("clbFuenteColor", TPreferencias::ColorTextoVentana(), fuente);
  auto* filasFuente = new QFormLayout(fuente);
  filasFuente->addRow(Etiqueta(QStringLiteral("Fuente:"), fuente_), fuente_);
  filasFuente->addRow(Etiqueta(QStringLiteral("Tamaño:"), tamano_), tamano_);
  filasFuente->addRow(Etiqueta(QStringLiteral("Color:"), fuenteColor_), fuenteColor_);

  auto* general = new QGroupBox(QStringLiteral("General"), pagina);
  alturaCuadro_ = Numero("spnAlturaCuadro", 30, 96, general);
  auto* filasGeneral = new QFormLayout(general);
  filasGeneral->addRow(Etiqueta(QStringLiteral("Altura de los cuadros de texto (píxeles):"), alturaCuadro_),
                       alturaCuadro_);

  auto* colores = new QGroupBox(QStringLiteral("&Colores"), pagina);
  fondo_ = Colores("clbFondo", TPreferencias::kFondo, colores);
  auto* filasColores = new QFormLayout(colores);
  filasColores->addRow(Etiqueta(QStringLiteral("Color de fondo:"), fondo_), fondo_);

  muestra_ = new QLabel(QStringLiteral("Velmora"), pagina);
  muestra_->setObjectName(QStringLiteral("lblMuestra"));
  muestra_->setFrameShape(QFrame::Box);
  muestra_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  muestra_->setAutoFillBackground(true);
  muestra_->setIndent(4);

  auto* distribucion = new QVBoxLayout(pagina);
  distribucion->addWidget(fuente);
  distribucion->addWidget(general);
  distribucion->addWidget(colores);
  distribucion->addWidget(new QLabel(QStringLiteral("Vista previa:"), pagina));
  distribucion->addWidget(muestra_);
  distribucion->addStretch();
  return pagina;
}

void TfrmOpciones::Cargar(const TPreferencias& p) {
  recordarPosicion_->setChecked(p.RecordarPosicion);
  recordarMenu_->setChecked(p.RecordarMenu);
  transparencias_->setChecked(p.Transparencias);
  // Clamps the stored style into the five entries, so 7 selects index 4 and -1 selects index 0.
  // Valores then returns the clamped index.
  estilo_->setCurrentIndex(qBound(0, p.EstiloVisual, estilo_->count() - 1));
  fondo1_->FijarColor(p.Fondo1);
  fondo2_->FijarColor(p.Fondo2);
  // A stored font that this computer lacks is kept, not replaced by a substitute.
  if (fuente_->findText(p.Fuente) < 0) fuente_->insertItem(0, p.Fuente);
  fuente_->setCurrentText(p.Fuente);
  // The spin boxes clamp out-of-range values: size to 4..32 and box height to 30..96. A stored
  // size of 40 therefore comes back from Valores as 32.
  tamano_->setValue(p.FuenteSize);
  fuenteColor_->FijarColor(p.FuenteColor);
  alturaCuadro_->setValue(p.AlturaCuadro);
  fondo_->FijarColor(p.Fondo);
  ActualizarVistaPrevia();
}

// The reverse of Cargar: reads each control into a fresh TPreferencias. The font is whatever the
// combo box shows, including a kept missing font.
TPreferencias TfrmOpciones::Valores() const {
  TPreferencias p;
  p.RecordarPosicion = recordarPosicion_->isChecked();
  p.RecordarMenu = recordarMenu_->isChecked();
  p.Transparencias = transparencias_->isChecked();
  p.EstiloVisual = estilo_->currentIndex();
  p.Fondo1 = fondo1_->Color();
  p.Fondo2 = fondo2_->Color();
  p.Fuente = fuente_->currentText();
  p.FuenteSize = tamano_->value();
  p.FuenteColor = fuenteColor_->Color();
  p.AlturaCuadro = alturaCuadro_->value();
  p.Fondo = fondo_->Color();
  return p;
}

void TfrmOpciones::ActualizarVistaPrevia() {
  // The font is built from the family name and the spin box's point size.
  QFont letra(fuente_->currentText());
  letra.setPointSize(tamano_->value());
  muestra_->setFont(letra);
  QPalette colores = muestra_->palette();
  colores.setColor(QPalette::WindowText, ColorQt(fuenteColor_->Color()));
  // The background is always white, whatever the chosen background colors are.
  colores.setColor(QPalette::Window, Qt::white);
  muestra_->setPalette(colores);
  // The preview takes the chosen text-box height in pixels.
  muestra_->setFixedHeight(alturaCuadro_->value());
}

void TfrmOpciones::accept() {
  // The values are written before the dialog closes; cancelling writes nothing.
  Valores().Escribir();
  QDialog::accept();
}

bool TfrmOpciones::Ejecutar(QWidget* padre) {
  TfrmOpciones dialogo(padre);
  // The stored preferences replace the defaults the constructor loaded.
  dialogo.Cargar(TPreferencias::Leer());
  return Interaccion().Dialogo(dialogo) == QDialog::Accepted;
}
