/*
 * Sizes the scroll box's canvas to its children, keeps right-anchored children following their
 * parent's width, and turns width changes into one delayed refresh of the form. Anchors are
 * dynamic properties on each control, and SeguirAnclas reads them back. TLienzo calls SeguirAnclas
 * on every resize, so each canvas resize by AjustarLienzo also moves or stretches the anchored
 * children. A width change restarts a single-shot timer whose handler asks the presenter to
 * notify.
 */
#include "TScrollBoxContenedor.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "IComponentePresentadorMVP.h"
#include "ModoDiseno.h"
#include "PropiedadDinamica.h"
#include "TPanelContenedor.h"
#include "TVistaFormulario.h"

namespace {
// Property names holding the right gap of stretching and of moving anchored controls; a control
// carrying both is only moved by SeguirAnclas.
const char* const distancia = "vedavAnclaDerecha";
const char* const distanciaMovil = "vedavAnclaDerechaMovil";

// The canvas: grows to hold its children and keeps the anchored ones.
class TLienzo : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void resizeEvent(QResizeEvent* evento) override {
    QWidget::resizeEvent(evento);
    SeguirAnclas(*this);
  }
};
}  // namespace

void SeguirAnclas(QWidget& padre) {
  for (QObject* hijo : padre.children()) {
    auto* control = qobject_cast<QWidget*>(hijo);
    if (!control) continue;
    if (const QVariant movil = Propiedad(*control, distanciaMovil); movil.isValid()) {
      const int izquierda = padre.width() - control->width() - movil.toInt();
      // Example: parent 600, width 100, gap 20 puts it at x 480; a parent narrower than width plus
      // gap leaves it where it is.
      if (izquierda >= 0 && izquierda != control->x()) control->move(izquierda, control->y());
      continue;
    }
    const QVariant separacion = Propiedad(*control, distancia);
    if (!separacion.isValid()) continue;
    // Too narrow a parent leaves a sliver, never the old width past its edge.
    const int ancho = std::max(padre.width() - control->x() - separacion.toInt(), 1);
    if (ancho != control->width()) control->resize(ancho, control->height());
  }
}

void TScrollBoxContenedor::AnclarDerechaMoviendo(QWidget& control, bool anclar) {
  // The gap is measured now: parent 500, x 380, width 100 stores 20. Unanchoring clears the
  // property only when it is set.
  if (anclar && control.parentWidget())
    control.setProperty(distanciaMovil, control.parentWidget()->width() - control.x() - control.width());
  else if (Propiedad(control, distanciaMovil).isValid())
    control.setProperty(distanciaMovil, QVariant());
}

void TScrollBoxContenedor::AnclarDerecha(QWidget& control, bool anclar, std::optional<int> separacion) {
  // Parent 500, x 10, width 470 stores 20, so a parent of 700 later stretches it to 670.
  if (anclar && control.parentWidget())
    control.setProperty(distancia,
                        separacion.value_or(control.parentWidget()->width() - control.x() - control.width()));
  else if (Propiedad(control, distancia).isValid())
    control.setProperty(distancia, QVariant());
}

TScrollBoxContenedor::TScrollBoxContenedor(QWidget* padre) : QScrollArea(padre) {
  // The canvas is sized only by AjustarLienzo, not by the scroll area, and its own resize handler
  // re-applies the anchors.
  setWidget(new TLienzo);
  setWidgetResizable(false);
  setFrameShape(QFrame::NoFrame);
  setVisible(false);
  // One refresh for a run of resize steps (a window edge being dragged).
  medida_.setParent(this);
  medida_.setObjectName(QStringLiteral("medida"));
  medida_.setSingleShot(true);
  medida_.setInterval(40);
  connect(&medida_, &QTimer::timeout, this, &TScrollBoxContenedor::RefrescarPorMedida);
}

TScrollBoxContenedor::~TScrollBoxContenedor() = default;

void TScrollBoxContenedor::AjustarLienzo() {
  int ancho = viewport()->width(), alto = 0;
  for (QObject* hijo : Lienzo()->children())
    if (auto* control = qobject_cast<QWidget*>(hijo); control && !control->isHidden()) {
      // Stretching controls do not widen the canvas: their width follows it, so counting them
      // would hold the canvas at its old width after the window shrinks.
      if (!Propiedad(*control, distancia).isValid()) ancho = std::max(ancho, control->geometry().right() + 1);
      alto = std::max(alto, control->geometry().bottom() + 1);
    }
  // Four pixels of bottom margin, and never shorter than the visible area.
  Lienzo()->resize(ancho, std::max(alto + 4, viewport()->height()));
}

void TScrollBoxContenedor::FijarSeleccionado(bool seleccionado) {
  // Selecting the box clears the selection of every container on the canvas, nested ones included.
  if (seleccionado)
    for (auto* contenedor : Lienzo()->findChildren<TPanelContenedor*>()) contenedor->FijarSeleccionado(false);
  seleccionado_ = seleccionado;
  if (AlSeleccionar) AlSeleccionar(Soporta<IItemPuntoComponente>(compuesto_), seleccionado);
}

void TScrollBoxContenedor::FijarCompuesto(PCompuesto compuesto) {
  compuesto_ = std::move(compuesto);
  setVisible(compuesto_ != nullptr);
}

void TScrollBoxContenedor::mousePressEvent(QMouseEvent* evento) {
  QScrollArea::mousePressEvent(evento);
  FijarSeleccionado(true);
  if (AlClic) AlClic(Soporta<IItemPuntoComponente>(compuesto_));
}

void TScrollBoxContenedor::resizeEvent(QResizeEvent* evento) {
  QScrollArea::resizeEvent(evento);
  // The canvas is at least as wide as the visible area, so right-anchored
  // containers follow the window.
  if (Lienzo()) AjustarLienzo();
  // Only width changes restart the 40 ms timer, and only once a presenter is set, so a drag
  // refreshes once, 40 ms after its last step.
  if (evento->size().width() != evento->oldSize().width() && !presentador_.expired()) medida_.start();
}

void TScrollBoxContenedor::RefrescarPorMedida() {
  const auto presentador = Presentador();
  // Nothing is refreshed without a live presenter, with the view locked, or with no group shown.
  if (!presentador || presentador->VistaBloqueada() || !compuesto_) return;
  // The required-information scan lets timers run while it loads every point
  // in its own mode; the form is laid out for its new width after it.
  if (ModoDiseno) {
    // Tried again every 40 ms until ModoDiseno is off.
    medida_.start();
    return;
  }
  if (auto vista = Soporta<TVistaFormulario>(presentador->ObtenerVista())) vista->FijarAjustarTitulos(true);
  presentador->Notificar(3);
}
