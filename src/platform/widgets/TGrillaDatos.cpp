#include "TGrillaDatos.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "TCampo.h"
#include "TConjuntoDatos.h"
#include "TFuenteDatos.h"
#include "TPieGrilla.h"
#include "TServicioInteraccion.h"

namespace {

// Draws the cells: listed rows red with white text under a dashed line, a horizontal line under
// each row, and multi-line columns wrapped to at most two lines.
class TDelegadoGrilla : public QStyledItemDelegate {
 public:
  TDelegadoGrilla(TGrillaDatos& grilla) : QStyledItemDelegate(&grilla), grilla_(grilla) {}

  TColor colorLineas = kColorCalculado;
  bool ampliar = false;

  void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
    QStyleOptionViewItem propia(opcion);
    initStyleOption(&propia, indice);
    const QModelIndex fuente = grilla_.AFuente(indice);
    if (grilla_.FilaResaltada(fuente.row())) {
      pintor->fillRect(opcion.rect, AColorQt(kColorRequerido));
      propia.backgroundBrush = AColorQt(kColorRequerido);
      propia.palette.setColor(QPalette::Text, Qt::white);
      propia.palette.setColor(QPalette::HighlightedText, Qt::white);
      propia.palette.setColor(QPalette::Highlight, AColorQt(kColorRequerido).darker(130));
    }
    if (MultiLinea(fuente.column())) {
      propia.features |= QStyleOptionViewItem::WrapText;
      propia.textElideMode = Qt::ElideRight;
    }
    QStyledItemDelegate::paint(pintor, propia, QModelIndex(indice));
    pintor->save();
    if (grilla_.FilaResaltada(fuente.row())) {
      // A dashed line along the top of a marked row: a sign besides its colour.
      pintor->setPen(QPen(Qt::white, 2, Qt::DashLine));
      pintor->drawLine(opcion.rect.topLeft() + QPoint(0, 2), opcion.rect.topRight() + QPoint(0, 2));
    }
    pintor->setPen(AColorQt(colorLineas));
    pintor->drawLine(opcion.rect.bottomLeft(), opcion.rect.bottomRight());
    if (opcion.state & QStyle::State_HasFocus) {
      // The cell with the cursor: black outside, white inside, seen on a
      // white row and on a red one alike.
      pintor->setPen(QPen(Qt::black, 2));
      pintor->drawRect(opcion.rect.adjusted(1, 1, -1, -1));
      pintor->setPen(QPen(Qt::white, 1));
      pintor->drawRect(opcion.rect.adjusted(2, 2, -3, -3));
    }
    pintor->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
    QSize tamano = QStyledItemDelegate::sizeHint(opcion, indice);
    const int linea = opcion.fontMetrics.height();
    if (ampliar && MultiLinea(grilla_.AFuente(indice).column())) {
      const int ancho = std::max(grilla_.Tabla()->columnWidth(indice.column()) - 8, 10);
      const QRect caja = opcion.fontMetrics.boundingRect(QRect(0, 0, ancho, linea * 10),
                                                         Qt::TextWordWrap, indice.data().toString());
      tamano.setHeight(std::min(caja.height(), 2 * linea) + 6);
    } else {
      tamano.setHeight(linea + 6);
    }
    return tamano;
  }

 private:
  bool MultiLinea(int columna) const {
    const auto& columnas = grilla_.Modelo()->Columnas();
    return columna >= 0 && columna < int(columnas.size()) && columnas[std::size_t(columna)].MultiLinea;
  }

  TGrillaDatos& grilla_;
};

// Grids whose table is not wired to its rows yet. A screen reader that comes
// on may read any of them, shown or not, so they are all wired then.
std::vector<TGrillaDatos*>& SinConectar() {
  static std::vector<TGrillaDatos*> grillas;
  return grillas;
}

class TObservadorAccesibilidad : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool activa) override {
    if (!activa) return;
    const std::vector<TGrillaDatos*> grillas = SinConectar();  // Conectar takes each out
    for (TGrillaDatos* grilla : grillas) grilla->Conectar();
  }
};

void ObservarAccesibilidad() {
  // Never freed: Qt keeps the pointer until the end of the process.
  static auto* const observador = [] {
    auto* o = new TObservadorAccesibilidad;
    QAccessible::installActivationObserver(o);
    return o;
  }();
  (void)observador;
}

}  // namespace

TGrillaDatos::TGrillaDatos(QWidget* padre) : QWidget(padre), modelo_(new TModeloConjuntoDatos(this)) {
  // Cells of a row marked as missing a value say which, to a screen reader.
  modelo_->FijarDescripcionFila([this](int fila) { return DescripcionFila(fila); });
  // The focus the table takes: until it is made, the grid takes it in its place.
  setFocusPolicy(Qt::StrongFocus);
  connect(modelo_, &TModeloConjuntoDatos::FilaActualCambiada, this, &TGrillaDatos::SeguirDataset);
  connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
    minimos_.clear();
    AplicarAnchos();
    SeguirDataset(modelo_->FilaActual());
  });
  connect(modelo_, &QAbstractItemModel::columnsInserted, this, [this] {
    minimos_.clear();
    AplicarAnchos();
  });
  connect(modelo_, &TModeloConjuntoDatos::OrdenPedido, this, &TGrillaDatos::Ordenar);
  SinConectar().push_back(this);
  ObservarAccesibilidad();
  if (QAccessible::isActive()) Conectar();
}

void TGrillaDatos::CrearTabla() {
  vista_ = new QTableView(this);
  vista_->setItemDelegate(new TDelegadoGrilla(*this));
  auto* delegado = static_cast<TDelegadoGrilla*>(vista_->itemDelegate());
  delegado->colorLineas = colorLineas_;
  delegado->ampliar = ampliar_;
  vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the grid (the arrows move between its cells): a table that
  // walks its cells with Tab wraps round and never lets the cursor out.
  vista_->setTabKeyNavigation(false);
  vista_->setSelectionMode(QAbstractItemView::SingleSelection);
  vista_->setSelectionBehavior(seleccionFila_ ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  vista_->setShowGrid(false);
  vista_->setWordWrap(false);
  vista_->setTextElideMode(Qt::ElideRight);
  vista_->verticalHeader()->hide();
  vista_->horizontalHeader()->setTextElideMode(Qt::ElideRight);
  vista_->horizontalHeader()->setHighlightSections(false);
  // As a change of the grid's font would (see changeEvent).
  vista_->setFont(font());
  vista_->horizontalHeader()->setFont(font());
  vista_->horizontalHeader()->viewport()->setFont(font());
  vista_->verticalHeader()->setDefaultSectionSize(vista_->fontMetrics().height() + 6);
  vista_->setAccessibleName(accessibleName());
  vista_->setAccessibleDescription(accessibleDescription());
  pie_ = new TPieGrilla(*vista_->horizontalHeader(), *modelo_, this);
  pie_->setFont(font());
  pie_->setVisible(pieVisible_);

  auto* columna = new QVBoxLayout(this);
  columna->setContentsMargins(0, 0, 0, 0);
  columna->setSpacing(0);
  columna->addWidget(vista_, 1);
  columna->addWidget(pie_);
  // The table takes the grid's place in the tab order, then the focus.
  QWidget::setTabOrder(this, vista_);
  setFocusProxy(vista_);
  if (isVisible()) {
    // Shown now, not when the layout gets round to it.
    columna->activate();
    vista_->show();
  }
  vista_->installEventFilter(this);
  vista_->viewport()->installEventFilter(this);
  AplicarAlturas();
  const auto acciones = std::move(alCrear_);
  alCrear_.clear();
  for (const auto& accion : acciones) accion(*vista_);
}

void TGrillaDatos::Conectar() {
  if (vista_) return;
  auto& pendientes = SinConectar();
  pendientes.erase(std::remove(pendientes.begin(), pendientes.end(), this), pendientes.end());
  const bool conFoco = hasFocus();
  CrearTabla();
  vista_->setModel(modelo_);
  vista_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  vista_->horizontalHeader()->setSortIndicatorClearable(true);
  vista_->setSortingEnabled(true);
  connect(vista_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SeguirVista(); });
  minimos_.clear();
  AplicarAnchos();
  SeguirDataset(modelo_->FilaActual());
  if (conFoco) vista_->setFocus(Qt::OtherFocusReason);
}

void TGrillaDatos::ConTabla(std::function<void(QTableView&)> accion) {
  if (vista_)
    accion(*vista_);
  else
    alCrear_.push_back(std::move(accion));
}

TPieGrilla* TGrillaDatos::Pie() const {
  const_cast<TGrillaDatos*>(this)->Conectar();
  return pie_;
}

QTableView* TGrillaDatos::Vista() const {
  const_cast<TGrillaDatos*>(this)->Conectar();
  return vista_;
}

void TGrillaDatos::ConectarSiCerca() {
  if (vista_ || !isVisible()) return;
  // In sight: within the visible part of every scroll box it is in. Making
  // the table takes a millisecond or two, well inside the frame that scrolls
  // it into sight, so grids just beyond the edge are left for then.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    auto* caja = qobject_cast<QAbstractScrollArea*>(w);
    if (!caja || !caja->viewport()->isAncestorOf(this)) continue;
    QWidget* visible = caja->viewport();
    const QRect propio(mapTo(visible, QPoint(0, 0)), size());
    if (!propio.intersects(visible->rect())) return;
  }
  Conectar();
}

void TGrillaDatos::VigilarDesplazamiento() {
  if (vigilando_ || vista_) return;
  vigilando_ = true;
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    auto* caja = qobject_cast<QAbstractScrollArea*>(w);
    if (!caja || !caja->viewport()->isAncestorOf(this)) continue;
    connect(caja->verticalScrollBar(), &QScrollBar::valueChanged, this, &TGrillaDatos::ConectarSiCerca);
    connect(caja->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TGrillaDatos::ConectarSiCerca);
    caja->viewport()->installEventFilter(this);
  }
}

void TGrillaDatos::Ordenar(int columna, Qt::SortOrder orden) {
  if (orden_) return;
  // The first sort: the proxy goes between the dataset model and the view.
  // The view's new model starts with default column widths and no current
  // cell, so both are put back.
  QHeaderView* cabecera = vista_->horizontalHeader();
  std::vector<int> anchos;
  for (int c = 0; c < cabecera->count(); ++c) anchos.push_back(cabecera->sectionSize(c));
  orden_ = new QSortFilterProxyModel(this);
  orden_->setSourceModel(modelo_);
  orden_->setSortRole(TModeloConjuntoDatos::RolOrden);
  orden_->setSortLocaleAware(true);
  orden_->setDynamicSortFilter(true);
  QItemSelectionModel* anterior = vista_->selectionModel();
  ++siguiendo_;
  vista_->setModel(orden_);
  delete anterior;
  connect(vista_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SeguirVista(); });
  ++ajustando_;
  for (int c = 0; c < int(anchos.size()) && c < cabecera->count(); ++c)
    vista_->setColumnWidth(c, anchos[std::size_t(c)]);
  --ajustando_;
  AplicarAlturas();
  {
    const QSignalBlocker quieta(cabecera);
    cabecera->setSortIndicator(columna, orden);
  }
  orden_->sort(columna, orden);
  --siguiendo_;
  SeguirDataset(modelo_->FilaActual());
}

QModelIndex TGrillaDatos::AFuente(const QModelIndex& indice) const {
  return orden_ ? orden_->mapToSource(indice) : indice;
}

QModelIndex TGrillaDatos::DesdeFuente(const QModelIndex& indice) const {
  return orden_ ? orden_->mapFromSource(indice) : indice;
}

TGrillaDatos::~TGrillaDatos() {
  auto& pendientes = SinConectar();
  pendientes.erase(std::remove(pendientes.begin(), pendientes.end(), this), pendientes.end());
  // The model outlives this part of the grid (it is a child).
  modelo_->FijarDescripcionFila({});
}

void TGrillaDatos::changeEvent(QEvent* evento) {
  QWidget::changeEvent(evento);
  if (evento->type() == QEvent::StyleChange) minimos_.clear();
  if (evento->type() != QEvent::FontChange || !vista_) return;
  minimos_.clear();
  // Titles, rows and footer all follow the grid's font, and rows are as high
  // as its lines.
  vista_->setFont(font());
  vista_->horizontalHeader()->setFont(font());
  // A style sheet above the grid gives the header's viewport a font of its own
  // when it polishes it, so it no longer follows the header; the titles are
  // painted in the viewport's font.
  vista_->horizontalHeader()->viewport()->setFont(font());
  pie_->setFont(font());
  vista_->verticalHeader()->setDefaultSectionSize(vista_->fontMetrics().height() + 6);
  AplicarAnchos();
}

void TGrillaDatos::FijarColumnas(std::vector<TColumnaGrilla> columnas) { modelo_->FijarColumnas(std::move(columnas)); }

void TGrillaDatos::AgregarColumna(const TColumnaGrilla& columna) { modelo_->AgregarColumna(columna); }

void TGrillaDatos::QuitarColumnas() { modelo_->QuitarColumnas(); }

void TGrillaDatos::FijarPieVisible(bool visible) {
  pieVisible_ = visible;
  if (pie_) pie_->setVisible(visible);
}

void TGrillaDatos::FijarAjustarColumnas(bool ajustar) {
  ajustar_ = ajustar;
  AplicarAnchos();
}

void TGrillaDatos::FijarSeleccionFila(bool fila) {
  seleccionFila_ = fila;
  if (!vista_) return;
  vista_->setSelectionBehavior(fila ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  SeguirDataset(modelo_->FilaActual());  // the selection takes the new shape
}

void TGrillaDatos::FijarAmpliarAlturas(bool ampliar) {
  ampliar_ = ampliar;
  if (!vista_) return;
  static_cast<TDelegadoGrilla*>(vista_->itemDelegate())->ampliar = ampliar;
  AplicarAlturas();
}

void TGrillaDatos::FijarColorLineas(TColor color) {
  colorLineas_ = color;
  if (!vista_) return;
  static_cast<TDelegadoGrilla*>(vista_->itemDelegate())->colorLineas = color;
  vista_->viewport()->update();
}

QString TGrillaDatos::Identidad(int fila) const {
  const TConjuntoDatos* conjunto = FuenteDatos() ? FuenteDatos()->ConjuntoDatos() : nullptr;
  if (!conjunto) return QString::number(fila);
  QString identidad;
  for (const QString& nombre : conjunto->CamposClave().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const TCampo* clave = conjunto->BuscarCampo(nombre);
    if (!clave) return QString::number(fila);
    identidad += conjunto->ValorEnFila(fila, clave->Indice()).toString() + QLatin1Char('\x1f');
  }
  return identidad.isEmpty() ? QString::number(fila) : identidad;
}

void TGrillaDatos::MarcarFila(int fila, const QString& campo) {
  const TConjuntoDatos* conjunto = FuenteDatos() ? FuenteDatos()->ConjuntoDatos() : nullptr;
  if (!conjunto || !conjunto->Activo() || fila < 0 || fila >= conjunto->CantidadRegistros()) return;
  QStringList& campos = marcas_[Identidad(fila)];
  if (!campos.contains(campo, Qt::CaseInsensitive)) campos.append(campo);
  if (vista_) vista_->viewport()->update();
}

void TGrillaDatos::LimpiarMarcas() {
  marcas_.clear();
  if (vista_) vista_->viewport()->update();
}

bool TGrillaDatos::FilaResaltada(int fila) const { return !Faltantes(fila).isEmpty(); }

QStringList TGrillaDatos::Faltantes(int fila) const {
  QStringList faltan;
  const TConjuntoDatos* conjunto = FuenteDatos() ? FuenteDatos()->ConjuntoDatos() : nullptr;
  if (marcas_.isEmpty() || !conjunto || !conjunto->Activo() || fila < 0 || fila >= conjunto->CantidadRegistros())
    return faltan;
  const auto marca = marcas_.constFind(Identidad(fila));
  if (marca == marcas_.constEnd()) return faltan;
  for (const QString& nombre : *marca) {
    const TCampo* campo = conjunto->BuscarCampo(nombre);
    if (!campo) continue;
    const QVariant valor = conjunto->ValorEnFila(fila, campo->Indice());
    if (valor.isValid() && !valor.isNull() && !campo->Texto(valor).trimmed().isEmpty()) continue;
    QString titulo = nombre;
    for (const TColumnaGrilla& columna : modelo_->Columnas())
      if (columna.Campo.compare(nombre, Qt::CaseInsensitive) == 0 && !columna.Titulo.isEmpty()) titulo = columna.Titulo;
    faltan << titulo;
  }
  return faltan;
}

QString TGrillaDatos::DescripcionFila(int fila) const {
  const QStringList faltan = Faltantes(fila);
  return faltan.isEmpty() ? QString() : QStringLiteral("falta completar: ") + faltan.join(QStringLiteral(", "));
}

QStringList TGrillaDatos::FilasResaltadas() const {
  QStringList filas;
  const TConjuntoDatos* conjunto = FuenteDatos() ? FuenteDatos()->ConjuntoDatos() : nullptr;
  const int cantidad = conjunto ? conjunto->CantidadRegistros() : 0;
  for (int fila = 0; fila < cantidad; ++fila)
    if (FilaResaltada(fila)) filas << QString::number(fila);
  return filas;
}

void TGrillaDatos::FijarNombreAccesible(const QString& nombre) {
  setAccessibleName(nombre);
  if (vista_) vista_->setAccessibleName(nombre);
}

int TGrillaDatos::AnchoTitulo(int columna) const {
  // What the header needs to show the whole caption, its sort mark included.
  return vista_->horizontalHeader()->sectionSizeHint(columna);
}

void TGrillaDatos::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  if (!vista_) {
    VigilarDesplazamiento();
    ConectarSiCerca();
  }
  if (anchosPendientes_) AplicarAnchos();
}

void TGrillaDatos::AplicarAnchos() {
  // Building a form sets columns, data, font and size one after the other,
  // each asking for the widths, and measuring the captions is the costly
  // part: a hidden grid works them out once, when it is shown.
  if (!isVisible() || !vista_) {
    anchosPendientes_ = true;
    return;
  }
  anchosPendientes_ = false;
  QHeaderView* cabecera = vista_->horizontalHeader();
  const auto& columnas = modelo_->Columnas();
  const int cantidad = int(columnas.size());
  if (cantidad == 0 || cabecera->count() < cantidad) {
    AplicarAlturas();
    return;
  }
  const auto n = static_cast<std::size_t>(cantidad);
  // The captions are measured once for the columns, data and font they have.
  if (minimos_.size() != n) {
    minimos_.resize(n);
    for (int c = 0; c < cantidad; ++c) minimos_[std::size_t(c)] = AnchoTitulo(c);
  }
  const std::vector<int>& minimos = minimos_;
  std::vector<int> anchos(n);
  for (int c = 0; c < cantidad; ++c) {
    if (cabecera->sectionResizeMode(c) != QHeaderView::Interactive)
      cabecera->setSectionResizeMode(c, QHeaderView::Interactive);
    anchos[std::size_t(c)] = std::max(columnas[std::size_t(c)].Ancho, minimos[std::size_t(c)]);
  }
  if (ajustar_) {
    // The width shared out in proportion to the defined widths, no column
    // narrower than its caption; when the captions alone need more than
    // there is, they get what they need and the grid scrolls.
    int disponible = vista_->viewport()->width();
    std::vector<bool> fija(n, false);
    for (bool cambio = true; cambio;) {
      cambio = false;
      qint64 peso = 0;
      int libre = disponible;
      for (int c = 0; c < cantidad; ++c) {
        if (fija[std::size_t(c)])
          libre -= minimos[std::size_t(c)];
        else
          peso += std::max(columnas[std::size_t(c)].Ancho, 1);
      }
      if (peso == 0) break;
      for (int c = 0; c < cantidad; ++c) {
        if (fija[std::size_t(c)]) continue;
        const int parte = int(qint64(std::max(libre, 0)) * std::max(columnas[std::size_t(c)].Ancho, 1) / peso);
        if (parte < minimos[std::size_t(c)]) {
          fija[std::size_t(c)] = true;
          cambio = true;
        }
        anchos[std::size_t(c)] = std::max(parte, minimos[std::size_t(c)]);
      }
    }
  }
  ++ajustando_;
  for (int c = 0; c < cantidad; ++c) vista_->setColumnWidth(c, anchos[std::size_t(c)]);
  --ajustando_;
  AplicarAlturas();
}

bool TGrillaDatos::eventFilter(QObject* objeto, QEvent* evento) {
  if (!vista_) {
    if (evento->type() == QEvent::Resize) ConectarSiCerca();  // a scroll box's visible part grew
    return QWidget::eventFilter(objeto, evento);
  }
  if (objeto == vista_->viewport() && evento->type() == QEvent::Resize && ajustar_ && ajustando_ == 0)
    AplicarAnchos();
  return QWidget::eventFilter(objeto, evento);
}

void TGrillaDatos::focusInEvent(QFocusEvent* evento) {
  QWidget::focusInEvent(evento);
  // The focus goes on into the table, made now: what is typed next reaches it.
  Conectar();
}

void TGrillaDatos::moveEvent(QMoveEvent* evento) {
  QWidget::moveEvent(evento);
  if (!vista_) ConectarSiCerca();
}

void TGrillaDatos::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  if (!vista_) ConectarSiCerca();
}

void TGrillaDatos::paintEvent(QPaintEvent*) {
  if (vista_) return;
  // Shown without scrolling (the form laid out again around it): an empty
  // table's frame now, the table right after this paint.
  QPainter pintor(this);
  QStyleOptionFrame marco;
  marco.initFrom(this);
  marco.frameShape = QFrame::StyledPanel;
  marco.state |= QStyle::State_Sunken;
  marco.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &marco, this);
  marco.midLineWidth = 0;
  pintor.fillRect(rect(), palette().color(QPalette::Base));
  style()->drawControl(QStyle::CE_ShapedFrame, &marco, &pintor, this);
  QMetaObject::invokeMethod(this, &TGrillaDatos::ConectarPintada, Qt::QueuedConnection);
}

void TGrillaDatos::ConectarPintada() {
  if (vista_) return;
  Conectar();
  vista_->viewport()->update();
}

void TGrillaDatos::AplicarAlturas() {
  if (!vista_) return;
  vista_->verticalHeader()->setSectionResizeMode(ampliar_ ? QHeaderView::ResizeToContents : QHeaderView::Fixed);
}

int TGrillaDatos::FilaVistaActual() const {
  const int fila = modelo_->FilaActual();
  return fila < 0 ? -1 : DesdeFuente(modelo_->index(fila, 0)).row();
}

void TGrillaDatos::SeguirDataset(int fila) {
  if (!vista_) return;  // Conectar follows the dataset then
  ++siguiendo_;
  if (fila < 0 || modelo_->columnCount() == 0) {
    vista_->selectionModel()->clearCurrentIndex();
    vista_->clearSelection();
  } else {
    const QModelIndex actual = vista_->currentIndex();
    const int columna = actual.isValid() ? AFuente(actual).column() : 0;
    const QModelIndex indice = DesdeFuente(modelo_->index(fila, columna));
    vista_->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect |
                                                          (vista_->selectionBehavior() == QAbstractItemView::SelectRows
                                                               ? QItemSelectionModel::Rows
                                                               : QItemSelectionModel::NoUpdate));
    vista_->scrollTo(indice);
  }
  --siguiendo_;
}

void TGrillaDatos::SeguirVista() {
  if (siguiendo_ > 0) return;
  const QModelIndex actual = vista_->currentIndex();
  if (!actual.isValid()) return;
  const int fila = AFuente(actual).row();
  try {
    modelo_->FijarFilaActual(fila);
  } catch (const std::exception& error) {
    // The dataset could not leave its row (a failed post): stay on it.
    MostrarError(QString::fromUtf8(error.what()));
  }
  if (modelo_->FilaActual() != fila) SeguirDataset(modelo_->FilaActual());
}
