/*
 * Builds a record navigator bar for a data-bound form component, and a modal dialog for adding a
 * record. The panel creates its buttons, chooser and counter once in CrearControles and lays them
 * out again in UbicarControles on every resize or font change. FijarOrigenDatos subscribes to the
 * data source; its events mark the chooser for refilling when rows or descriptions changed and
 * call ActualizarEstadoNavegador, which syncs the chooser, switches buttons, writes the counter
 * and accessible names, then notifies the view. Every user step runs through Accion; adding shows
 * TDialogoNuevaFicha on the same source, whose done saves or cancels the new record.
 */
#include "TPanelNavegador.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

#include "ColoresQt.h"
#include "ManejoExcepciones.h"
#include "EAbortoSilencioso.h"
#include "IPropiedadesHojas.h"
#include "TCampo.h"
#include "TConjuntoDatos.h"
#include "TCursorEspera.h"
#include "TEdicionDatos.h"
#include "TFuenteDatos.h"
#include "TImagenes.h"
#include "TServicioInteraccion.h"
#include "TVistaFormulario.h"

namespace {

// The activity chooser: its open list shows whole names, wider than the box
// when they need it. The width is measured when the list opens, not for
// every fill: measuring every name of a long record costs more than the fill.
class TSelectorActividades : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // The list's width is the widest entry's hint plus 24, capped at 700: a 900-pixel name gives
  // 700, a 200-pixel one gives 224. It is set as a minimum, so it only widens the list and never
  // narrows it below the box.
  void showPopup() override {
    view()->setMinimumWidth(std::min(view()->sizeHintForColumn(0) + 24, 700));
    QComboBox::showPopup();
  }
};

// Colours passed to ColorQt: the top and bottom of the panel's gradient, and the face of the flat
// add and delete buttons.
constexpr std::uint32_t kGradienteDesde = 16245198;
constexpr std::uint32_t kGradienteHasta = 15314812;
constexpr std::uint32_t kCaraBotonPlano = 15791348;
// kAnchoMaximoSelector bounds, before font scaling, how far the chooser grows to fit its longest
// entry; kMargenVertical is the space above and below the tallest control.
constexpr int kAnchoMaximoSelector = 450;
constexpr int kMargenVertical = 2;

// Separator of the key field names of a dataset.
QStringList NombresClave(const TConjuntoDatos& conjunto) {
  // Empty pieces are dropped, so "A;;B;" gives A and B, and an empty key string gives an empty
  // list, which turns off key-based lookup in LlenarSelector.
  return conjunto.CamposClave().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Auto-repeat lets a held button keep stepping through records; NoFocus leaves the keyboard focus
// in the form's controls while the buttons are clicked.
QToolButton* BotonMover(QWidget* padre, const QString& imagen, const QString& nombre) {
  auto* boton = new QToolButton(padre);
  boton->setIcon(IconoImagen(imagen));
  boton->setAutoRepeat(true);
  boton->setAutoRaise(true);
  boton->setFocusPolicy(Qt::NoFocus);
  boton->setToolTip(nombre);
  boton->setAccessibleName(nombre);
  boton->resize(24, 22);
  return boton;
}

}  // namespace

// --- TPanelNavegador ------------------------------------------------------------------------

TPanelNavegador::TPanelNavegador(QWidget* padre) : QFrame(padre) {
  // Only the frame is set up here; until CrearControles runs, creados_ is false and layout and
  // state methods return at once.
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  setAutoFillBackground(false);
}

TPanelNavegador::~TPanelNavegador() {
  // Drops the data source connections, so events from a source that outlives the panel no longer
  // reach it.
  for (const auto& conexion : conexiones_) QObject::disconnect(conexion);
}

// Only the point size is copied, so each child keeps its own family and weight; the layout then
// runs again because every size hint has changed.
void TPanelNavegador::changeEvent(QEvent* evento) {
  QFrame::changeEvent(evento);
  if (evento->type() != QEvent::FontChange || !creados_) return;
  // Every control of the panel takes its size, whatever font its kind has.
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QFont fuente = control->font();
    fuente.setPointSizeF(font().pointSizeF());
    control->setFont(fuente);
  }
  UbicarControles();
}

void TPanelNavegador::resizeEvent(QResizeEvent* evento) {
  QFrame::resizeEvent(evento);
  UbicarControles();
}

// The gradient's painter is ended before QFrame draws the box border over it with its own painter.
void TPanelNavegador::paintEvent(QPaintEvent* evento) {
  QPainter pintor(this);
  QLinearGradient gradiente(0, 0, 0, height());
  gradiente.setColorAt(0, ColorQt(kGradienteDesde));
  gradiente.setColorAt(1, ColorQt(kGradienteHasta));
  pintor.fillRect(rect(), gradiente);
  pintor.end();
  QFrame::paintEvent(evento);
}

// Runs once. Add and delete exist only when the component supports INavegadorABMPropiedades and
// asks for them; otherwise both pointers stay null and every later use checks them.
void TPanelNavegador::CrearControles() {
  if (creados_) return;
  creados_ = true;
  auto navegador = Soporta<INavegadorABMPropiedades>(componente_);
  if (navegador && navegador->ObtenerMostrarABM()) {
    agregar_ = new QPushButton(IconoImagen(QStringLiteral("AGREGAR")), QStringLiteral("&Nueva"), this);
    eliminar_ = new QPushButton(IconoImagen(QStringLiteral("ELIMINAR")), QStringLiteral("&Eliminar"), this);
    for (QPushButton* boton : {agregar_.data(), eliminar_.data()}) {
      boton->setFlat(true);
      boton->setAutoFillBackground(true);
      QPalette paleta = boton->palette();
      paleta.setColor(QPalette::Button, ColorQt(kCaraBotonPlano));
      boton->setPalette(paleta);
      boton->setFocusPolicy(Qt::TabFocus);
    }
    connect(agregar_, &QPushButton::clicked, this, [this] { AgregarRegistroNavegador(); });
    connect(eliminar_, &QPushButton::clicked, this, [this] { EliminarRegistroNavegador(); });
  }
  // The ampersand makes the label's mnemonic move the focus to its buddy, the chooser.
  etiqueta_ = new QLabel(QStringLiteral("&Vedav:"), this);
  etiqueta_->setAttribute(Qt::WA_TranslucentBackground);
  selector_ = new TSelectorActividades(this);
  selector_->setMaxVisibleItems(18);
  selector_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  selector_->setAccessibleName(QStringLiteral("Vedav"));
  etiqueta_->setBuddy(selector_);
  // A choice is ignored while actualizando_ is set, so the panel's own index changes never move
  // the dataset.
  connect(selector_, &QComboBox::activated, this, [this](int indice) {
    if (!actualizando_) ElegirRegistro(indice);
  });
  primero_ = BotonMover(this, QStringLiteral("PRIMERO"), QStringLiteral("Primera"));
  anterior_ = BotonMover(this, QStringLiteral("ANTERIOR"), QStringLiteral("Anterior"));
  contador_ = new QLabel(QStringLiteral(" "), this);
  contador_->setAlignment(Qt::AlignCenter);
  contador_->setAttribute(Qt::WA_TranslucentBackground);
  siguiente_ = BotonMover(this, QStringLiteral("SIGUIENTE"), QStringLiteral("Siguiente"));
  ultimo_ = BotonMover(this, QStringLiteral("ULTIMO"), QStringLiteral("Última"));
  connect(primero_, &QToolButton::clicked, this, [this] { Primero(); });
  connect(anterior_, &QToolButton::clicked, this, [this] { Anterior(); });
  connect(siguiente_, &QToolButton::clicked, this, [this] { Siguiente(); });
  connect(ultimo_, &QToolButton::clicked, this, [this] { Ultimo(); });
  // The window's keys for the previous and the next record, wherever the
  // cursor is in it; they act as the buttons do, and only when those are on.
  for (auto [tecla, boton] : {std::pair{Qt::Key_PageUp, anterior_.data()}, std::pair{Qt::Key_PageDown, siguiente_.data()}}) {
    // Ctrl is part of each key sequence; the check below keeps a disabled or hidden button from
    // acting.
    auto* atajo = new QShortcut(QKeySequence(Qt::CTRL | tecla), this);
    atajo->setContext(Qt::WindowShortcut);
    connect(atajo, &QShortcut::activated, boton, [boton] {
      if (boton->isEnabled() && boton->isVisibleTo(boton->window())) boton->click();
    });
  }
}

// Empty when the component lacks the sheet-item interface; SoloLectura is then false.
QString TPanelNavegador::CampoLista() const {
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  return hoja ? hoja->ObtenerCampo() : QString();
}

bool TPanelNavegador::SoloLectura() const {
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  return hoja && hoja->ObtenerSoloLectura();
}

// The tallest of the chooser, a move button and the add button, plus the margin on each side:
// heights 22, 24 and 27 give 31.
int TPanelNavegador::AltoNecesario() const {
  if (!creados_) return 0;
  int alto = std::max(PistaSelector().height(), primero_->sizeHint().height());
  if (agregar_) alto = std::max(alto, agregar_->sizeHint().height());
  return alto + 2 * kMargenVertical;
}

void TPanelNavegador::UbicarControles() {
  if (!creados_) return;
  // Sizes at least those the controls had at the original font, and what the
  // font in use needs; everything centred in the panel's height.
  const int alto = std::max(height(), AltoNecesario());
  // centrar keeps each control's current width, so every control is resized before being placed;
  // using alto rather than height() lays controls out for the needed height when the panel is
  // shorter.
  auto centrar = [alto](QWidget& w, int x, int h) { w.setGeometry(x, (alto - h) / 2, w.width(), h); };
  // Controls run left to right from x 3; the add and delete buttons are at least 70 by 25, 2
  // apart, with 8 before the label.
  int x = 3;
  if (agregar_ && eliminar_) {
    const int altoBoton = std::max(25, agregar_->sizeHint().height());
    const int anchoBoton = std::max({70, agregar_->sizeHint().width(), eliminar_->sizeHint().width()});
    agregar_->resize(anchoBoton, altoBoton);
    eliminar_->resize(anchoBoton, altoBoton);
    centrar(*agregar_, 3, altoBoton);
    centrar(*eliminar_, agregar_->geometry().right() + 1 + 2, altoBoton);
    x = eliminar_->geometry().right() + 1 + 8;
  }
  etiqueta_->adjustSize();
  centrar(*etiqueta_, x, etiqueta_->height());
  int ancho = 180;
  // Without a dataset the chooser starts at 180; a field that is not found gives 50. A field size
  // of 40 gives 210.
  if (TConjuntoDatos* conjunto = Conjunto()) {
    const TCampo* campo = conjunto->BuscarCampo(CampoLista());
    ancho = (campo ? campo->Tamano() : 0) * 4 + 50;
  }
  // The width the field's size gives grows with a font larger than the
  // program's usual one, as the text does.
  const qreal escala = std::max<qreal>(1.0, selector_->font().pointSizeF() / QApplication::font().pointSizeF());
  // With 210, add buttons cap it at 180; a font of 12 points against the program's 9 scales that
  // to 240.
  ancho = int(std::min(ancho, agregar_ ? 180 : 250) * escala);
  // Never narrower than the longest description it lists, up to a limit;
  // the open list shows longer ones whole.
  ancho = std::max(ancho, std::min(PistaSelector().width(), int(kAnchoMaximoSelector * escala)));
  // In a narrow panel (a large font) the chooser gives up width first, so the
  // buttons after it stay inside.
  const QSize mover = primero_->sizeHint().expandedTo(QSize(24, 22));
  // Room needed right of the chooser: a gap of 6, four move buttons, the gaps 1, 12, 12 and 1
  // between them (2 + 24), the counter's widest text and 3 at the end.
  const int despues = 6 + 4 * mover.width() + 2 + 24 +
                      contador_->fontMetrics().horizontalAdvance(QStringLiteral("0000 de 0000")) + 3;
  const int resto = width() - (etiqueta_->geometry().right() + 1 + 2) - despues;
  // With ancho 240 and resto 150 the chooser takes 150; with resto 40 it keeps 80, so the later
  // controls may overflow. width() > 0 skips this before the panel has any size.
  if (width() > 0 && ancho > resto) ancho = std::max(resto, std::min(ancho, 80));
  selector_->resize(ancho, selector_->height());
  centrar(*selector_, etiqueta_->geometry().right() + 1 + 2, std::max(21, PistaSelector().height()));
  for (QToolButton* boton : {primero_.data(), anterior_.data(), siguiente_.data(), ultimo_.data()})
    boton->resize(mover);
  centrar(*primero_, selector_->geometry().right() + 1 + 6, mover.height());
  centrar(*anterior_, primero_->geometry().right() + 1 + 1, mover.height());
  // A fixed width for up to four-digit numbers keeps the buttons after the counter still as the
  // numbers change.
  contador_->setFixedWidth(contador_->fontMetrics().horizontalAdvance(QStringLiteral("0000 de 0000")));
  contador_->resize(contador_->width(), contador_->sizeHint().height());
  centrar(*contador_, anterior_->geometry().right() + 1 + 12, contador_->height());
  centrar(*siguiente_, contador_->geometry().right() + 1 + 12, mover.height());
  centrar(*ultimo_, siguiente_->geometry().right() + 1 + 1, mover.height());
}

TConjuntoDatos* TPanelNavegador::Conjunto() const { return fuente_ ? fuente_->ConjuntoDatos() : nullptr; }

// The old connections go before the new source is stored; setting the same source again only
// refreshes the state.
void TPanelNavegador::FijarOrigenDatos(TFuenteDatos* fuente) {
  if (fuente != fuente_) {
    for (const auto& conexion : conexiones_) QObject::disconnect(conexion);
    conexiones_.clear();
    fuente_ = fuente;
    selectorSucio_ = true;
    if (fuente) {
      conexiones_.push_back(
          connect(fuente, &TFuenteDatos::EventoDatos, this, [this](TEventoDatos evento, TCampo* campo) {
            // ActualizarRegistro is ignored entirely, with no refresh.
            if (evento == TEventoDatos::ActualizarRegistro) return;
            // The chooser's entries are read again once the rows or their descriptions changed.
            const bool descripcion = !campo || campo->Nombre().compare(CampoLista(), Qt::CaseInsensitive) == 0;
            if (evento == TEventoDatos::ConjuntoCambiado || evento == TEventoDatos::RegistroCambiado ||
                (evento == TEventoDatos::CampoCambiado && descripcion))
              selectorSucio_ = true;
            EventoDatos(evento);
          }));
    }
  }
  ActualizarEstadoNavegador(false);
}

// Only std::exception is swallowed here; any other exception still leaves.
void TPanelNavegador::EventoDatos(TEventoDatos) {
  try {
    ActualizarEstadoNavegador(false);
  } catch (const std::exception&) {
    // A state that cannot be read now is read again at the next change.
  }
}

// The hint is cached under the font key and style name, because the hint of an AdjustToContents
// box measures every entry; LlenarSelector clears the cache whenever entries change.
QSize TPanelNavegador::PistaSelector() const {
  const QString fuente = selector_->font().key() + QLatin1Char('|') + selector_->style()->name();
  if (!pistaSelector_.isValid() || fuente != fuentePista_) {
    pistaSelector_ = selector_->sizeHint();
    fuentePista_ = fuente;
  }
  return pistaSelector_;
}

// Clears the dirty flag even when the dataset is inactive, leaving the chooser empty.
void TPanelNavegador::LlenarSelector() {
  TConjuntoDatos* conjunto = Conjunto();
  selectorSucio_ = false;
  pistaSelector_ = QSize();
  selector_->clear();
  if (!conjunto || !conjunto->Activo()) return;
  const TCampo* campo = conjunto->BuscarCampo(CampoLista());
  const QStringList claves = NombresClave(*conjunto);
  std::vector<int> indices;
  for (const QString& nombre : claves)
    if (const TCampo* clave = conjunto->BuscarCampo(nombre)) indices.push_back(clave->Indice());
  // Keys are used only when every key name resolves to a field: with "ID;TIPO" each entry carries
  // [ID, TIPO] values; if TIPO is missing each carries its 0-based row number.
  const bool porClave = !indices.empty() && indices.size() == size_t(claves.size());
  QStringList textos;
  for (int fila = 0; fila < conjunto->CantidadRegistros(); ++fila) {
    const QString texto = campo ? campo->Texto(conjunto->ValorEnFila(fila, campo->Indice())) : QString();
    QVariant dato = fila;
    if (porClave) {
      QVariantList valores;
      for (int i : indices) valores.push_back(conjunto->ValorEnFila(fila, i));
      dato = valores;
    }
    selector_->addItem(texto, dato);
  }
  UbicarControles();
}

// With no active dataset every control is disabled and the counter blanked, and the view is not
// notified.
void TPanelNavegador::ActualizarEstadoNavegador(bool desdeSelector) {
  if (!creados_) return;
  TConjuntoDatos* conjunto = Conjunto();
  if (!conjunto || !conjunto->Activo()) {
    for (QWidget* control : std::initializer_list<QWidget*>{agregar_, eliminar_, etiqueta_, selector_, primero_,
                                                             anterior_, siguiente_, ultimo_, contador_})
      if (control) control->setEnabled(false);
    if (contador_) contador_->setText(QStringLiteral(" "));
    return;
  }
  actualizando_ = true;
  // The destructor notifies the view and clears actualizando_ on every exit, exceptions included;
  // it handles its own exceptions because one thrown from a destructor during unwinding would end
  // the program.
  struct TFinal {
    TPanelNavegador& n;
    ~TFinal() {
      try {
        n.AvisarVista();
      } catch (...) {
        ManejarExcepcion(std::current_exception());
      }
      n.actualizando_ = false;
    }
  } final{*this};
  const bool vacio = conjunto->EstaVacio();
  const bool insertando = conjunto->Estado() == TEstadoConjunto::Insercion;
  const int numero = conjunto->NumeroRegistro();
  const int total = conjunto->CantidadRegistros();
  // The chooser is synced only when there are rows, the change did not come from the chooser (its
  // index already is the choice), and no new record is being inserted. Record 3 selects entry 2,
  // as numbers here start at 1.
  if (!vacio && !desdeSelector && !insertando) {
    if (selectorSucio_) LlenarSelector();
    selector_->setCurrentIndex(numero - 1);
  }
  const bool soloLectura = SoloLectura();
  // At the first or the last row the buttons that would not move are off,
  // whichever way the row was reached.
  const bool inicio = conjunto->EnInicio() || (!insertando && numero <= 1);
  const bool fin = conjunto->EnFin() || (!insertando && numero >= total);
  if (agregar_) agregar_->setEnabled(!soloLectura);
  if (eliminar_) eliminar_->setEnabled(!vacio && !soloLectura);
  primero_->setEnabled(!inicio);
  anterior_->setEnabled(!inicio);
  siguiente_->setEnabled(!fin);
  ultimo_->setEnabled(!fin);
  etiqueta_->setEnabled(!vacio);
  selector_->setEnabled(!vacio);
  contador_->setEnabled(!vacio);
  // Shows, for example, "3 de 12"; blank while empty or inserting.
  contador_->setText(vacio || insertando ? QStringLiteral(" ") : QStringLiteral("%1 de %2").arg(numero).arg(total));
  // Read aloud as "Actividad 2 de 5", with the caption of the records'
  // description field.
  auto navegador = Soporta<INavegadorABMPropiedades>(componente_);
  const QStringList titulos = navegador && navegador->ObtenerDescripcionABM() ? navegador->ObtenerDescripcionABM()->Lineas()
                                                                                : QStringList();
  // The first trimmed line of the ABM description names the record, or "Registro" when it is
  // blank; while inserting a caption "Actividad" reads as "Agregando actividad".
  const QString registro = titulos.value(0).trimmed().isEmpty() ? QStringLiteral("Registro") : titulos.value(0).trimmed();
  const QString posicion = vacio ? QStringLiteral("Sin registros")
                           : insertando ? QStringLiteral("Agregando %1").arg(registro.toLower())
                                        : QStringLiteral("%1 %2 de %3").arg(registro).arg(numero).arg(total);
  setAccessibleName(posicion);
  contador_->setAccessibleName(posicion);
  selector_->setAccessibleDescription(posicion);
}

// Notifies only while the view is alive and has AlNavegar set; the event id is added only when the
// component has the sheet-item interface.
void TPanelNavegador::AvisarVista() {
  auto vista = vista_.lock();
  if (!vista || !vista->AlNavegar) return;
  TedfControlEventoInformacion info;
  info.Tipo = 18;
  info.Fase = 1;
  info.Fuente = fuente_;
  if (auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_)) info.Evento = hoja->ObtenerEventoID();
  vista->AlNavegar(this, info);
}

// Does nothing without an active dataset, so each step can use Conjunto() unchecked. On an
// exception it reports it and reads the state again, so the buttons match wherever the dataset
// stopped; a failure of that second read is dropped.
void TPanelNavegador::Accion(const std::function<void()>& paso) {
  TConjuntoDatos* conjunto = Conjunto();
  if (!conjunto || !conjunto->Activo()) return;
  try {
    TCursorEspera espera;
    paso();
  } catch (...) {
    ManejarExcepcion(std::current_exception());
    try {
      ActualizarEstadoNavegador(false);
    } catch (const std::exception&) {
    }
  }
}

// The four move methods differ only in the dataset call; the refresh inside the step brings the
// chooser and counter to the row reached.
void TPanelNavegador::Primero() {
  Accion([this] {
    Conjunto()->Primero();
    ActualizarEstadoNavegador(false);
  });
}

void TPanelNavegador::Anterior() {
  Accion([this] {
    Conjunto()->Anterior();
    ActualizarEstadoNavegador(false);
  });
}

void TPanelNavegador::Siguiente() {
  Accion([this] {
    Conjunto()->Siguiente();
    ActualizarEstadoNavegador(false);
  });
}

void TPanelNavegador::Ultimo() {
  Accion([this] {
    Conjunto()->Ultimo();
    ActualizarEstadoNavegador(false);
  });
}

// With key values the record is located by keys, so the choice holds even if rows moved since the
// fill; otherwise the entry's index plus one is the record number. An index of -1 moves nothing
// but still refreshes.
void TPanelNavegador::ElegirRegistro(int indice) {
  Accion([this, indice] {
    TConjuntoDatos* conjunto = Conjunto();
    const QVariant dato = selector_->itemData(indice);
    if (dato.typeId() == QMetaType::QVariantList)
      conjunto->Localizar(NombresClave(*conjunto), dato.toList());
    else if (indice >= 0)
      conjunto->FijarNumeroRegistro(indice + 1);
    // Refreshing from the chooser leaves its index as the user set it.
    ActualizarEstadoNavegador(true);
  });
}

void TPanelNavegador::EliminarRegistroNavegador() {
  Accion([this] {
    // Declining returns from the step with nothing deleted and no refresh.
    if (!Confirmar(QStringLiteral("¿Está seguro que desea eliminar la ficha actual?"))) return;
    Conjunto()->Eliminar();
    ActualizarEstadoNavegador(false);
  });
}

void TPanelNavegador::AgregarRegistroNavegador() {
  Accion([this] {
    auto navegador = Soporta<INavegadorABMPropiedades>(componente_);
    // Field names and their captions are matched by position, line for line.
    const QStringList campos =
        navegador && navegador->ObtenerCamposABM() ? navegador->ObtenerCamposABM()->Lineas() : QStringList();
    const QStringList descripciones =
        navegador && navegador->ObtenerDescripcionABM() ? navegador->ObtenerDescripcionABM()->Lineas() : QStringList();
    TConjuntoDatos* conjunto = Conjunto();
    conjunto->Agregar();
    {
      // The block destroys the dialog before the dataset's state is checked below.
      TDialogoNuevaFicha dialogo(fuente_, campos, descripciones);
      Interaccion().Dialogo(dialogo);
    }
    // A dialog closed by other means than its buttons leaves no half-made record.
    if (conjunto->Estado() == TEstadoConjunto::Insercion) conjunto->Cancelar();
    ActualizarEstadoNavegador(false);
  });
}

// --- TDialogoNuevaFicha ---------------------------------------------------------------------

TDialogoNuevaFicha::TDialogoNuevaFicha(TFuenteDatos* fuente, const QStringList& campos,
                                       const QStringList& descripciones)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      fuente_(fuente),
      campos_(campos) {
  // No parent and application modal, so it blocks the whole program until closed.
  setObjectName(QString::fromLatin1(kNombre));
  setWindowTitle(QStringLiteral("Nueva ficha"));
  setWindowModality(Qt::ApplicationModal);
  QFont tahoma = font();
  tahoma.setFamily(QStringLiteral("Tahoma"));
  setFont(tahoma);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
  setPalette(paleta);
  setAutoFillBackground(true);

  constexpr int altoPanel = 42;
  // Each field takes a 34-pixel row, plus the button panel and 12: three fields give a height of
  // 156.
  const int alto = int(campos.size()) * 34 + altoPanel + 12;
  setFixedSize(420, alto);
  for (int i = 0; i < campos.size(); ++i) {
    // A field with no caption gets the label "&:"; otherwise the caption's first letter becomes
    // the mnemonic of the edit beside it.
    auto* etiqueta = new QLabel(QStringLiteral("&") + descripciones.value(i) + QStringLiteral(":"), this);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignTop);
    etiqueta->setGeometry(0, i * 34 + 14, 100, etiqueta->sizeHint().height());
    auto* cuadro = new TEdicionDatos(this);
    cuadro->FijarFuenteDatos(fuente);
    cuadro->FijarNombreCampo(campos[i]);
    cuadro->FijarNombreAccesible(descripciones.value(i));
    cuadro->setGeometry(108, i * 34 + 10, 300, 21);
    etiqueta->setBuddy(cuadro);
    cuadros_.push_back(cuadro);
  }
  if (!cuadros_.empty()) cuadros_.front()->setFocus();

  // The button panel: a light gradient band along the bottom.
  class TPanelBotones : public QWidget {
   public:
    using QWidget::QWidget;

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter pintor(this);
      const QColor ventana = QApplication::palette().color(QPalette::Base);
      // Each channel of the base colour is divided by 1.1 for the bottom of the band: white's 255
      // becomes 232.
      const QColor oscuro(qRound(ventana.red() / 1.1), qRound(ventana.green() / 1.1), qRound(ventana.blue() / 1.1));
      QLinearGradient gradiente(0, 0, 0, height());
      gradiente.setColorAt(0, ventana);
      gradiente.setColorAt(1, oscuro);
      pintor.fillRect(rect(), gradiente);
    }
  };
  panelBotones_ = new TPanelBotones(this);
  // The panel can take focus; done moves the focus there so the edits are left before their values
  // are written.
  panelBotones_->setFocusPolicy(Qt::StrongFocus);
  panelBotones_->setGeometry(0, alto - altoPanel, 420, altoPanel);
  auto* separador = new QFrame(panelBotones_);
  separador->setFrameShape(QFrame::HLine);
  separador->setFrameShadow(QFrame::Sunken);
  separador->setGeometry(12, 0, 420 - 23, 2);
  aceptar_ = new QPushButton(IconoImagen(QStringLiteral("RZCOMMON_OK")), QStringLiteral("&Aceptar"), panelBotones_);
  cancelar_ =
      new QPushButton(IconoImagen(QStringLiteral("RZCOMMON_CANCEL")), QStringLiteral("&Cancelar"), panelBotones_);
  // Aceptar sits at x 249 and Cancelar at 335, both 75 wide, leaving 11 between them and 10 at the
  // right edge.
  aceptar_->setGeometry(420 - 75 - 96, 10, 75, 24);
  cancelar_->setGeometry(420 - 75 - 10, 10, 75, 24);
  aceptar_->setDefault(true);
  if (const QScreen* pantalla = QGuiApplication::primaryScreen())
    move(pantalla->availableGeometry().center() - rect().center());
  connect(aceptar_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

TDialogoNuevaFicha::~TDialogoNuevaFicha() = default;

// False without a dataset; each listed field must exist, be non-null and have non-empty text, so a
// name not found counts as incomplete.
bool TDialogoNuevaFicha::Completo() const {
  TConjuntoDatos* conjunto = fuente_ ? fuente_->ConjuntoDatos() : nullptr;
  if (!conjunto) return false;
  for (const QString& nombre : campos_) {
    const TCampo* campo = conjunto->BuscarCampo(nombre);
    if (!campo || campo->EsNulo() || campo->ComoTexto().isEmpty()) return false;
  }
  return true;
}

// True when the dataset holds changes or any edit has text not yet written to the record.
bool TDialogoNuevaFicha::Modificado() const {
  TConjuntoDatos* conjunto = fuente_ ? fuente_->ConjuntoDatos() : nullptr;
  if (conjunto && conjunto->Modificado()) return true;
  for (const TEdicionDatos* cuadro : cuadros_)
    if (cuadro->Modificado()) return true;
  return false;
}

// Accepting writes every edit, then checks completeness, then saves; any refusal returns with the
// dialog still open. The other path also covers Esc and the close button, which QDialog routes
// through reject.
void TDialogoNuevaFicha::done(int resultado) {
  TConjuntoDatos* conjunto = fuente_ ? fuente_->ConjuntoDatos() : nullptr;
  try {
    if (resultado == QDialog::Accepted) {
      panelBotones_->setFocus();
      for (TEdicionDatos* cuadro : cuadros_)
        if (!cuadro->ActualizarRegistro()) return;  // the edit told what is wrong
      if (!Completo()) {
        MostrarInformacion(QStringLiteral("Por favor complete toda la información requerida antes de aceptar los cambios."));
        return;
      }
      if (conjunto && conjunto->Editando()) conjunto->Guardar();
    } else {
      // Asks only when something was typed; declining keeps the dialog open.
      if (Modificado() && !Confirmar(QStringLiteral("¿Está seguro que desea cancelar los cambios?"))) return;
      if (conjunto && conjunto->Editando()) conjunto->Cancelar();
    }
  } catch (...) {
    // The dialog stays open with what was typed.
    ManejarExcepcion(std::current_exception());
    return;
  }
  QDialog::done(resultado);
}
