/*
 * Shows the open builder's record, its points and its subpoints as a two-column tree, and moves
 * the form to the node the user picks. A delegate gives each row room for up to two wrapped lines,
 * and a header resize re-lays the rows so their heights follow the columns. FijarAdministrador
 * installs handler objects in the administrator's two internal slots; they rebuild the tree
 * through Limpiar and Llenar and chain to the slots' earlier occupants, which Desvincular
 * restores. CambioNodo decodes the chosen node's data into a point and subpoint index.
 */
#include "TArbolEDF.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <cmath>

#include "ExpandirAnio.h"
#include "IFicha.h"
#include "TImagenes.h"

namespace {

// Cells as high as their text wrapped in the column needs, at most two lines;
// what does not fit ends in an ellipsis.
class TDelegadoDosLineas : public QStyledItemDelegate {
 public:
  explicit TDelegadoDosLineas(QTreeWidget& arbol) : QStyledItemDelegate(&arbol), arbol_(arbol) {}
  // Starts from the base hint and only ever raises its height. When the text, measured in the
  // item's font or else the view font, is wider than the space left after the icon, the
  // indentation and 8 pixels, the row gets two line spacings plus 4. Example: a 300-pixel column 0
  // with a 16-pixel icon and indentation 20 on a child node leaves 300 - 24 - 40 - 8 = 228 pixels.
  QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
    QSize tamano = QStyledItemDelegate::sizeHint(opcion, indice);
    const QString texto = indice.data(Qt::DisplayRole).toString();
    const int icono = indice.data(Qt::DecorationRole).isNull() ? 0 : arbol_.iconSize().width() + 8;
    // Only column 0 is indented: top-level items lose one indentation, and any child loses two.
    const int sangria = indice.column() == 0 ? arbol_.indentation() * (indice.parent().isValid() ? 2 : 1) : 0;
    // The record node spans both columns.
    const bool registro = !indice.parent().isValid();
    const int ancho = (registro ? arbol_.viewport()->width() : arbol_.columnWidth(indice.column())) - icono - sangria - 8;
    const QFontMetrics medidas(indice.data(Qt::FontRole).isValid() ? indice.data(Qt::FontRole).value<QFont>()
                                                                     : opcion.font);
    // A width of zero or less, as in a squeezed column, keeps the base height instead of forcing
    // two lines.
    if (ancho > 0 && medidas.horizontalAdvance(texto) > ancho)
      tamano.setHeight(std::max(tamano.height(), 2 * medidas.lineSpacing() + 4));
    return tamano;
  }

 private:
  QTreeWidget& arbol_;
};

}  // namespace

// The tree's handlers in the administrator's slots. They reach the tree
// through a QPointer, so a tree that is gone is never called, and they keep
// the slot's earlier occupant, which they call after their own work.
struct TArbolEDF::TManejadorAbrirCerrar {
  QPointer<TArbolEDF> arbol;
  TedfAdministrador::TAlAbrirCerrar anterior;
  // Only an opening rebuilds the tree; a closing is just passed on to the earlier handler.
  void operator()(QObject* emisor, int indice, bool abrir) const {
    if (arbol && abrir) {
      arbol->Limpiar();
      arbol->Llenar();
    }
    if (anterior) anterior(emisor, indice, abrir);
  }
};

struct TArbolEDF::TManejadorVista {
  QPointer<TArbolEDF> arbol;
  TedfAdministrador::TAlIndice anterior;
  void operator()(QObject* emisor, int vista) const {
    // Every view change rebuilds a live tree. The earlier handler still runs after this tree is
    // gone.
    if (arbol) {
      arbol->Limpiar();
      arbol->Llenar();
    }
    if (anterior) anterior(emisor, vista);
  }
};

TArbolEDF::TArbolEDF(QWidget* padre) : QTreeWidget(padre) {
  resize(200, height());
  setColumnCount(2);
  setHeaderLabels({QStringLiteral("Punto"), QStringLiteral("Descripción")});
  header()->setStretchLastSection(true);
  setWordWrap(true);
  setTextElideMode(Qt::ElideRight);
  setRootIsDecorated(false);
  setSortingEnabled(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setIconSize(QSize(16, 16));
  // The delegate is parented to the tree, so Qt deletes it together with the widget.
  setItemDelegate(new TDelegadoDosLineas(*this));
  // A column resize changes where text wraps, so rows are laid out again and the delegate is asked
  // for new heights.
  connect(header(), &QHeaderView::sectionResized, this, [this] { scheduleDelayedItemsLayout(); });
  connect(this, &QTreeWidget::currentItemChanged, this, &TArbolEDF::CambioNodo);
}

TArbolEDF::~TArbolEDF() {
  // The slots are handed back first, so the administrator's handler chain is left as it was before
  // this tree linked to it.
  Desvincular();
  clear();
}

void TArbolEDF::resizeEvent(QResizeEvent* evento) {
  QTreeWidget::resizeEvent(evento);
  const int ancho = viewport()->width();
  // Column 0 takes 40% of the visible width, e.g. 500 pixels gives 200; the description column
  // stretches into the rest.
  setColumnWidth(0, int(std::lround(ancho / 2.5)));
}

void TArbolEDF::FijarActivo(bool activo) {
  // Repeating the current state does nothing, which avoids a needless rebuild. Without an
  // administrator, only the flag changes.
  if (activo == activo_) return;
  activo_ = activo;
  if (!administrador_) return;
  Limpiar();
  if (activo) Llenar();
}

void TArbolEDF::Desvincular() {
  // The destroyed connection is dropped first, so the old administrator's later destruction no
  // longer clears this tree.
  QObject::disconnect(destruido_);
  if (!administrador_) return;
  // Hand the slots back, unless someone has taken them over since.
  if (auto* propio = administrador_->AlAbrirCerrarInterno.target<TManejadorAbrirCerrar>(); propio && propio->arbol == this)
    administrador_->AlAbrirCerrarInterno = TedfAdministrador::TAlAbrirCerrar(propio->anterior);
  // As with the other slot, the earlier occupant is restored only while the slot still holds this
  // tree's own handler. A handler put there since is left in place.
  if (auto* propio = administrador_->AlCambiarVistaInterno.target<TManejadorVista>(); propio && propio->arbol == this)
    administrador_->AlCambiarVistaInterno = TedfAdministrador::TAlIndice(propio->anterior);
  administrador_ = nullptr;
}

void TArbolEDF::FijarAdministrador(TedfAdministrador* administrador) {
  // Relinking the same administrator does nothing, so its slots are never wrapped twice.
  if (administrador == administrador_) return;
  Desvincular();
  administrador_ = administrador;
  if (administrador) {
    // Each handler stores the slot's current value, so every notification reaches both this tree
    // and whatever occupied the slot before.
    administrador->AlAbrirCerrarInterno = TManejadorAbrirCerrar{this, administrador->AlAbrirCerrarInterno};
    administrador->AlCambiarVistaInterno = TManejadorVista{this, administrador->AlCambiarVistaInterno};
    // If the administrator is destroyed, the tree drops it, becomes inactive and empties itself.
    destruido_ = connect(administrador, &QObject::destroyed, this, [this] {
      administrador_ = nullptr;
      activo_ = false;
      Limpiar();
    });
  }
  // An inactive tree stays as it is. An active one is rebuilt for the new administrator, or only
  // emptied when unlinked.
  if (!activo_) return;
  Limpiar();
  if (administrador) Llenar();
}

void TArbolEDF::Llenar() {
  if (!activo_ || !administrador_) return;
  TedfEdificador* edificador = administrador_->EdificadorActual();
  // With no open builder, the tree is left untouched; callers clear it first.
  if (!edificador) return;
  const auto& presentador = edificador->Presentador();
  // Painting is held off while nodes are added, and it is turned back on at both exits, including
  // a thrown error.
  setUpdatesEnabled(false);
  QTreeWidgetItem* raiz = nullptr;
  QFont negrita = font();
  negrita.setBold(true);
  // Creates one node with year-expanded texts, matching tooltips, a bold first column, an icon
  // looked up by resource name, and the node data in column 0's UserRole.
  auto nodo = [&](QTreeWidgetItem* padre, const QString& punto, const QString& descripcion, const char* imagen,
                  int dato) {
    auto* item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(this);
    item->setText(0, ExpandirAnio(punto));
    item->setText(1, ExpandirAnio(descripcion));
    item->setToolTip(0, item->text(0));
    item->setToolTip(1, item->text(1));
    // A screen reader reads the number with its text ("2 Investigadores").
    const bool iguales = item->text(0).trimmed() == item->text(1).trimmed();
    item->setData(0, Qt::AccessibleTextRole,
                  iguales ? item->text(0) : (item->text(0) + QLatin1Char(' ') + item->text(1)).trimmed());
    item->setFont(0, negrita);
    item->setIcon(0, IconoImagen(QString::fromLatin1(imagen)));
    item->setData(0, Qt::UserRole, dato);
    return item;
  };
  try {
    const auto ficha = presentador->ObtenerFicha();
    raiz = nodo(nullptr, ficha->ObtenerTitulo(), ficha->ObtenerResumen(), "ARBOL_FICHA", 0);
    // Points are listed from 1, so point 0 gets no node. Example: point 3 stores 4, and its first
    // subpoint stores 4 | (1 << 16) = 65540.
    for (int i = 1; i < presentador->CantidadPuntos(); ++i) {
      const PPunto punto = presentador->ObtenerPunto(i);
      // A hidden point is skipped together with all its subpoints, even the visible ones.
      if (!punto->ObtenerVisible()) continue;
      QTreeWidgetItem* item = nodo(raiz, punto->ObtenerNombre(), punto->ObtenerTitulo(), "ARBOL_PUNTO", i + 1);
      for (int j = 0; j < punto->CantidadSubpuntos(); ++j) {
        const PPunto sub = punto->ObtenerSubpunto(j);
        if (sub->ObtenerVisible())
          nodo(item, sub->ObtenerNombre(), sub->ObtenerTitulo(), "ARBOL_SUBPUNTO", (i + 1) | ((j + 1) << 16));
      }
    }
  } catch (...) {
    // The partial tree is left expanded and painted before the error goes on to the caller.
    if (raiz) expandItem(raiz);
    setUpdatesEnabled(true);
    throw;
  }
  expandItem(raiz);
  // The record's title is the widest text of the tree: it takes the whole row.
  raiz->setFirstColumnSpanned(true);
  raiz->setToolTip(0, raiz->text(0) + QStringLiteral("\n") + raiz->text(1));
  setUpdatesEnabled(true);
}

// A null item, or one without data, gives 0, the value of the record node.
int TArbolEDF::DatoNodo(const QTreeWidgetItem* nodo) { return nodo ? nodo->data(0, Qt::UserRole).toInt() : 0; }

void TArbolEDF::CambioNodo(QTreeWidgetItem* actual, QTreeWidgetItem* anterior) {
  TedfEdificador* edificador = administrador_ ? administrador_->EdificadorActual() : nullptr;
  // The form scrolls only when there is a builder and a current node, the builder's view has a
  // parent, and the tree is active. The user's handler below runs in every case.
  if (edificador && actual && edificador->Vista()->ObtenerPariente() && activo_) {
    const int dato = DatoNodo(actual);
    // Decoding 65540 gives point 4 - 1 = 3 and subpoint 1 - 1 = 0. A point node has no high word
    // and gives subpoint -1; the record node (0) gives -1 for both.
    edificador->Presentador()->MostrarPunto((dato & 0xFFFF) - 1, ((dato >> 16) & 0xFFFF) - 1);
  }
  if (OnFocusedNodeChanged) OnFocusedNodeChanged(actual, anterior);
}
