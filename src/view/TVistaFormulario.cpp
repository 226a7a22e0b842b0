/*
 * Builds and rebuilds the Qt controls of a form from its component tree. Refrescar blocks the
 * outer scroll box and picks the composite to show. ConstruirMiembros then makes or re-uses one
 * TPanelContenedor per member, cached in contenedores_ by the member's line, and places it with
 * PosicionarContenedor. It fills each container through ConstruirControles, CrearControlMiembro,
 * UbicarControl and ConfigurarControl, while a running cursor rectangle carries the place of the
 * last container or control on to the next. After a build the controls are named for accessibility
 * and the keyboard is prepared, and the remaining methods focus, enable, clear and act on the
 * built controls.
 */
#include "TVistaFormulario.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "BusquedasEDF.h"
#include "ManejoExcepciones.h"
#include "EAbortoSilencioso.h"
#include "ColoresEDF.h"
#include "ControlesPropios.h"
#include "IComponentePresentadorMVP.h"
#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "ModoDiseno.h"
#include "PropiedadDinamica.h"
#include "SoportaRapido.h"
#include "TAccesibilidadFormulario.h"
#include "TAyudaEmergente.h"
#include "TCampo.h"
#include "TConjuntoDatos.h"
#include "TControlDatos.h"
#include "TCasillaDatos.h"
#include "TComboDatos.h"
#include "TConfiguracionControles.h"
#include "TCursorEspera.h"
#include "TEdicionBotonDatos.h"
#include "TEdicionDatos.h"
#include "TFechaDatos.h"
#include "TGrillaDatos.h"
#include "TGrupoOpcionesDatos.h"
#include "TLookupDatos.h"
#include "TMarcoContenedor.h"
#include "TMemoDatos.h"
#include "TLineaSeparadora.h"
#include "TFabricaControles.h"
#include "TFuenteDatos.h"
#include "TPanelContenedor.h"
#include "TScrollBoxContenedor.h"
#include "TServicioInteraccion.h"
#include "TTecladoFormulario.h"
#include "TipoComponente.h"
#include "edfDBFunciones.h"

namespace {

// Name of the dynamic property that each control carries with the address of its member; ControlDe
// matches on it to find a member's control again on a later build.
const char* const propiedadMiembro = "vedavMiembro";

// Null when the component lacks the interface; every caller below falls back to a default in that
// case.
std::shared_ptr<IItemPuntoPropiedades> Props(const PComponente& c) { return SoportaRapido<IItemPuntoPropiedades>(c); }
std::shared_ptr<IItemPuntoHojaPropiedades> Hoja(const PComponente& c) {
  return SoportaRapido<IItemPuntoHojaPropiedades>(c);
}

// A composite answers for itself; a member with no properties at all counts as visible.
bool Visible(const PComponente& c) {
  if (auto compuesto = SoportaRapido<IItemPuntoCompuesto>(c)) return compuesto->ObtenerVisible();
  auto p = Props(c);
  return !p || p->ObtenerVisible();
}

bool EsComponenteCompuesto(const PComponente& c) { return SoportaRapido<IComponenteCompuesto>(c) != nullptr; }

// Without properties the margin is 0 and the alignment 1, which lays the member out on a new line
// below the previous one.
int Margen(const PComponente& c) {
  auto p = Props(c);
  return p ? p->ObtenerMargen() : 0;
}
int Alineacion(const PComponente& c) {
  auto p = Props(c);
  return p ? p->ObtenerAlineacion() : 1;
}

// Keeps the member's margin at 0 for the time of a scope.
struct TMargenCero {
  // Restored by the destructor, so the margin is back on the member whatever way the scope ends,
  // exceptions included.
  std::shared_ptr<IItemPuntoPropiedades> props;
  int margen = 0;
  // A null pointer makes the guard do nothing, both here and in the destructor.
  explicit TMargenCero(std::shared_ptr<IItemPuntoPropiedades> p) : props(std::move(p)) {
    if (props) {
      margen = props->ObtenerMargen();
      props->FijarMargen(0);
    }
  }
  ~TMargenCero() {
    if (props) props->FijarMargen(margen);
  }
};

// A data control keeps the wish and stays disabled while its dataset is closed.
void Habilitar(QWidget& control, bool habilitar) {
  // Anything that is not a data control is enabled or disabled directly.
  if (IControlDatos* datos = ComoControlDatos(&control))
    datos->FijarHabilitado(habilitar);
  else
    control.setEnabled(habilitar);
}

// The control of a container that takes the cursor: the first shown and
// enabled one that takes it by Tab (inside a group of options, its first
// option), never one that is read-only; with `soloCampos` grids and buttons
// do not count.
QWidget* ControlEnfocable(TPanelContenedor& contenedor, bool soloCampos) {
  // Hidden, disabled or click-only widgets are not candidates for the cursor.
  auto enfocable = [](QWidget* w) {
    return !w->isHidden() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
  };
  // Only the container's own children are walked, in the order Qt keeps them, so the first
  // suitable one wins.
  for (QWidget* control : contenedor.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Handles never take the cursor.
    if (control->isHidden() || !control->isEnabled() || qobject_cast<TManija*>(control)) continue;
    if (IControlDatos* datos = ComoControlDatos(control); datos && datos->SoloLectura()) continue;
    if (soloCampos && (qobject_cast<QPushButton*>(control) || qobject_cast<TGrillaDatos*>(control))) continue;
    if (enfocable(control)) return control;
    // A child that does not take Tab itself, such as a group of options, is searched for a part
    // that does.
    for (QWidget* parte : control->findChildren<QWidget*>())
      if (enfocable(parte)) return parte;
  }
  return nullptr;
}

}  // namespace

// Re-uses the panel of an earlier view on the same host when it still holds both named scroll
// boxes.
TVistaFormulario::TVistaFormulario(QWidget* anfitrion) {
  QWidget* existente = anfitrion ? anfitrion->findChild<QWidget*>(QStringLiteral("PanelFinal")) : nullptr;
  if (existente) {
    panel_ = existente;
    externo_ = existente->findChild<TScrollBoxContenedor*>(QStringLiteral("frmVistaEDF"));
    interno_ = existente->findChild<TScrollBoxContenedor*>(QStringLiteral("pnlCompuesto"));
  }
  // If any of the three is missing, a whole new panel with both boxes is made, and the one found
  // is left as it was.
  if (!panel_ || !externo_ || !interno_) {
    panel_ = new QWidget(anfitrion);
    panel_->setObjectName(QStringLiteral("PanelFinal"));
    if (anfitrion) {
      // The host gets a margin-free vertical layout only when it has none, so that the panel fills
      // it.
      if (!anfitrion->layout()) {
        auto* disposicion = new QVBoxLayout(anfitrion);
        disposicion->setContentsMargins(0, 0, 0, 0);
      }
      anfitrion->layout()->addWidget(panel_);
    }
    auto* disposicionPanel = new QVBoxLayout(panel_);
    disposicionPanel->setContentsMargins(0, 0, 0, 0);
    // The structure is panel, outer box (with the Tahoma font), the outer canvas's layout, and the
    // inner box, which takes all the stretch.
    externo_ = new TScrollBoxContenedor(panel_);
    externo_->setObjectName(QStringLiteral("frmVistaEDF"));
    externo_->setWidgetResizable(true);
    QFont tahoma = externo_->font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    externo_->setFont(tahoma);
    disposicionPanel->addWidget(externo_);
    auto* disposicionExterna = new QVBoxLayout(externo_->Lienzo());
    disposicionExterna->setContentsMargins(0, 0, 0, 0);
    disposicionExterna->setSpacing(0);
    interno_ = new TScrollBoxContenedor(externo_->Lienzo());
    interno_->setObjectName(QStringLiteral("pnlCompuesto"));
    disposicionExterna->addWidget(interno_, 1);
  }
  // The view's callbacks are read when each event comes, so they may be set after construction or
  // left empty.
  interno_->AlSeleccionar = [this](const PComponente& c, bool s) {
    if (AlSeleccionar) AlSeleccionar(c, s);
  };
  interno_->AlClic = [this](const PComponente& c) {
    if (AlClickContenedor) AlClickContenedor(c);
  };
  externo_->setVisible(true);
  // The colours are set at once, before anything is built.
  AplicarColorFondo();
}

TVistaFormulario::~TVistaFormulario() {
  // The inner box's callbacks hold this view, so they are cleared before it is gone.
  if (interno_) {
    interno_->AlSeleccionar = nullptr;
    interno_->AlClic = nullptr;
    interno_->FijarCompuesto(nullptr);
  }
  // Containers already deleted elsewhere have null pointers here, and deleting null does nothing.
  for (auto& [linea, contenedor] : contenedores_) delete contenedor.data();
  delete externo_.data();
  // A panel made here (and not re-used by another view) goes too.
  if (panel_ && panel_->findChildren<QWidget*>().isEmpty()) delete panel_.data();
}

void TVistaFormulario::FijarPresentador(std::shared_ptr<IComponentePresentadorMVP> presentador) {
  presentador_ = presentador;
}

// Nothing is built while the panel has no parent widget or while a refresh is still running.
void TVistaFormulario::Actualizar(IInterfaz* dueno) {
  if (!panel_ || !panel_->parentWidget() || Bloqueada()) return;
  Refrescar(dueno, rfCompleto);
}

QWidget* TVistaFormulario::ObtenerPariente() const { return panel_ ? panel_->parentWidget() : nullptr; }

void TVistaFormulario::FijarPariente(QWidget* pariente) {
  // Setting the same parent again does nothing; a null parent only detaches the panel.
  if (!panel_ || pariente == panel_->parentWidget()) return;
  panel_->setParent(pariente);
  if (pariente) {
    // As in the constructor, a margin-free layout is added only when the new parent has none.
    if (!pariente->layout()) {
      auto* disposicion = new QVBoxLayout(pariente);
      disposicion->setContentsMargins(0, 0, 0, 0);
    }
    pariente->layout()->addWidget(panel_);
    panel_->show();
  }
}

void TVistaFormulario::FijarMarcosContenedores(bool marcos) {
  // Kept so that containers built later get the same setting from PosicionarContenedor.
  marcos_ = marcos;
  for (TPanelContenedor* c : ObtenerContenedores()) c->FijarMarco(marcos);
}

void TVistaFormulario::FijarSeleccionables(bool seleccionables) {
  seleccionables_ = seleccionables;
  for (TPanelContenedor* c : ObtenerContenedores()) c->FijarSeleccionable(seleccionables);
}

void TVistaFormulario::FijarSoloLectura(bool soloLectura) {
  // Only a change causes a refresh, and only when the presenter's model is a subject whose owner
  // can be refreshed.
  if (soloLectura == soloLectura_) return;
  soloLectura_ = soloLectura;
  auto presentador = ObtenerPresentador();
  auto sujeto = presentador ? SoportaRapido<ISujeto>(presentador->ObtenerModelo()) : nullptr;
  if (sujeto) Refrescar(sujeto->ObtenerDueno(), rfSoloLectura);
}

void TVistaFormulario::QuitarElemento(const PComponente& componente) {
  // Every entry equal to the component is removed, duplicates included.
  elementos_.erase(std::remove(elementos_.begin(), elementos_.end(), componente), elementos_.end());
}

std::vector<TPanelContenedor*> TVistaFormulario::ObtenerContenedores() const {
  std::vector<TPanelContenedor*> lista;
  // Entries whose container was deleted elsewhere are skipped, so callers only see live
  // containers.
  for (const auto& [linea, contenedor] : contenedores_)
    if (contenedor) lista.push_back(contenedor);
  return lista;
}

TPanelContenedor* TVistaFormulario::ContenedorDeLinea(int linea) const {
  // The first cached container with that line is returned.
  for (const auto& [l, contenedor] : contenedores_)
    if (l == linea && contenedor) return contenedor;
  return nullptr;
}

TPanelContenedor* TVistaFormulario::ObtenerContenedorPorEvento(int evento) const {
  // The match is on the event id of the member's leaf properties; members without them never
  // match.
  for (TPanelContenedor* c : ObtenerContenedores())
    if (auto hoja = Hoja(c->Componente()); hoja && hoja->ObtenerEventoID() == evento) return c;
  return nullptr;
}

TPanelContenedor* TVistaFormulario::ContenedorDe(const IInterfaz* componente) const {
  // The match is on pointer identity with the container's member.
  for (TPanelContenedor* c : ObtenerContenedores())
    if (c->Componente().get() == componente) return c;
  return nullptr;
}

TPanelContenedor* TVistaFormulario::PrimerContenedorEntre(int desde, int hasta) const {
  TPanelContenedor* primero = nullptr;
  int lineaPrimero = hasta;
  for (const auto& [linea, contenedor] : contenedores_)
    if (contenedor && !contenedor->isHidden() && linea >= desde && linea < lineaPrimero) {
      primero = contenedor;
      lineaPrimero = linea;
    }
  return primero;
}

bool TVistaFormulario::EnfocarPrimerCampo() {
  // Containers are tried in cache order, and grids and buttons are passed over, so the cursor
  // lands in the first field that takes typing.
  for (TPanelContenedor* c : ObtenerContenedores()) {
    if (c->isHidden()) continue;
    if (QWidget* control = ControlEnfocable(*c, true)) {
      control->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return false;
}

bool TVistaFormulario::EnfocarComponente(int linea) {
  TPanelContenedor* c = ContenedorDeLinea(linea);
  // Grids and buttons count here, unlike in EnfocarPrimerCampo.
  QWidget* control = c && !c->isHidden() ? ControlEnfocable(*c, false) : nullptr;
  if (!control) return false;
  // Only a container placed on the inner canvas is scrolled into view, with no extra margin.
  if (interno_ && c->parentWidget() == interno_->Lienzo()) interno_->ensureWidgetVisible(c, 0, 0);
  control->setFocus(Qt::OtherFocusReason);
  return true;
}

void TVistaFormulario::Liberar(TPanelContenedor* contenedor) {
  // Entries already emptied by a deletion elsewhere are dropped in the same pass.
  contenedores_.erase(std::remove_if(contenedores_.begin(), contenedores_.end(),
                                     [&](const auto& e) { return !e.second || e.second == contenedor; }),
                      contenedores_.end());
  delete contenedor;
}

void TVistaFormulario::LiberarControles() {
  // Every widget on the inner canvas goes, and every widget on the outer canvas except the inner
  // box itself.
  if (interno_) {
    for (QObject* hijo : interno_->Lienzo()->children())
      if (hijo->isWidgetType()) delete hijo;
  }
  if (externo_)
    for (QWidget* fijo : externo_->Lienzo()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (fijo != interno_) delete fijo;
  // The cache is emptied last, since its pointers now refer to deleted widgets.
  contenedores_.clear();
}

bool TVistaFormulario::Bloqueada() const { return externo_ && externo_->Bloqueado(); }

// The panel, both boxes and both of their canvases all fill their backgrounds with the template
// colour.
void TVistaFormulario::AplicarColorFondo() {
  const QColor fondo = ColorDesdeEDF(ValoresPlantillaFondo());
  for (QWidget* w : {panel_.data(), static_cast<QWidget*>(externo_.data()), static_cast<QWidget*>(interno_.data())}) {
    if (!w) continue;
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::Window, fondo);
    w->setPalette(paleta);
    w->setAutoFillBackground(true);
  }
  for (auto* caja : {externo_.data(), interno_.data()})
    if (caja && caja->Lienzo()) {
      QPalette paleta = caja->Lienzo()->palette();
      paleta.setColor(QPalette::Window, fondo);
      caja->Lienzo()->setPalette(paleta);
      caja->Lienzo()->setAutoFillBackground(true);
    }
}

void TVistaFormulario::PasarControles(bool enganchar) {
  for (TPanelContenedor* c : ObtenerContenedores()) c->PasarControles(enganchar);
}

// Without enlarged heights the defined height stands. With them, kinds 5 and 10 double, and kinds
// 1 and 6 triple only above 25. For example, kind 1 at 40 gives 120, while at 20 it stays 20.
int TVistaFormulario::AltoEfectivo(const PComponente& miembro) const {
  auto p = Props(miembro);
  const int alto = p ? p->ObtenerAlto() : 0;
  if (!ampliarAlturas_) return alto;
  const int tipo = TipoComponente(miembro);
  if (tipo == 5 || tipo == 10) return alto * 2;
  if ((tipo == 1 || tipo == 6) && alto > 25) return alto * 3;
  return alto;
}

bool TVistaFormulario::AjustaAlVisible(const QWidget& contenedor) const {
  // A dialog takes the size of its form instead.
  return interno_ && contenedor.parentWidget() == interno_->Lienzo() && !EnDialogo();
}

bool TVistaFormulario::EnDialogo() const {
  auto presentador = ObtenerPresentador();
  // A presenter with a root presenter means the form is shown in a dialog.
  return presentador && presentador->ObtenerPresentadorRaiz();
}

TFuenteDatos* TVistaFormulario::Fuente(const QString& nombre) const {
  auto presentador = ObtenerPresentador();
  // Without a presenter or a name there is no source to search.
  if (!presentador || nombre.isEmpty()) return nullptr;
  return BuscarFuenteDatos(presentador->ObtenerConjuntosDatos(), nombre);
}

// --- Refresh --------------------------------------------------------------------------

void TVistaFormulario::Refrescar(IInterfaz* componente, int tipo) {
  // The blocked check also keeps a refresh from starting inside another, since the outer box stays
  // blocked until this one ends.
  if (Bloqueada() || !panel_ || !panel_->parentWidget() || !interno_) return;
  // A refresh sent by a selection builds nothing.
  if (componente && dynamic_cast<ISeleccion*>(componente)) return;
  auto presentador = ObtenerPresentador();
  // Unblocked on both ways out: at the end, and in the catch below.
  externo_->FijarBloqueado(true);
  interno_->FijarPresentador(presentador);
  AplicarColorFondo();
  // A full refresh starts the list of placed members again; ConstruirMiembros refills it.
  if (tipo == rfCompleto) elementos_.clear();
  // The progress callback gets 0 here, 50 to 99 while the members are built, and -1 at the end or
  // on failure.
  const auto avanzar = presentador ? presentador->ObtenerAlAvanzar() : nullptr;
  // The scroll positions are taken now and put back once the canvas has its new size.
  const int h = interno_->horizontalScrollBar()->value(), v = interno_->verticalScrollBar()->value();
  // A new width re-lays the form where it stands: nothing is hidden, so the
  // control being typed into keeps the focus, and the form does not jump.
  const bool enVista = tipo == rfRedimension;
  // Painting is held only when it is on: while a window above holds it, the
  // form must not hold it on its own too, or it would stay unpainted after
  // that window lets it go.
  const bool congelar = enVista && interno_->updatesEnabled();
  // Setting the controls up again gives them their normal colours: the marks
  // of the last scan of missing values are put back afterwards.
  std::vector<QPointer<TPanelContenedor>> resaltados;
  if (enVista)
    for (TPanelContenedor* c : ObtenerContenedores())
      if (c->Resaltado()) resaltados.emplace_back(c);
  if (congelar) interno_->setUpdatesEnabled(false);
  // Painting is turned back on at any exit, exceptions included.
  const auto pintar = qScopeGuard([&] {
    if (congelar) interno_->setUpdatesEnabled(true);
  });
  try {
    if (avanzar) avanzar(0);
    // Outside a resize, the inner box is detached from its composite before the rebuild.
    if (!enVista) interno_->FijarCompuesto(nullptr);
    PCompuesto compuesto;
    // A component that has a parent is shown itself, as a composite; otherwise the first member of
    // the given root is shown. Neither case gives null, and the form is left empty.
    auto dado = Referencia<IItemPuntoComponente>(componente);
    if (dado && dado->ObtenerPadre())
      compuesto = SoportaRapido<IItemPuntoCompuesto>(dado);
    else if (auto raiz = Referencia<IItemPuntoCompuesto>(componente); raiz && raiz->CantidadMiembros() > 0)
      compuesto = SoportaRapido<IItemPuntoCompuesto>(raiz->ObtenerMiembro(0));
    interno_->FijarCompuesto(compuesto);
    if (!enVista) {
      // Hidden and scrolled to the top during a rebuild so the building is not seen; a resize
      // keeps both.
      interno_->setVisible(false);
      interno_->horizontalScrollBar()->setValue(0);
      interno_->verticalScrollBar()->setValue(0);
    }
    // Outside design mode a full refresh deletes every container. Design mode only frees kinds 10
    // and 12, and re-uses the rest.
    if (tipo == rfCompleto && !ModoDiseno) {
      for (TPanelContenedor* c : ObtenerContenedores()) delete c;
      contenedores_.clear();
    } else if (ModoDiseno) {
      for (TPanelContenedor* c : ObtenerContenedores()) {
        const int k = TipoComponente(c->Componente());
        if (k == 10 || k == 12) Liberar(c);
      }
    }
    // Reset before ConstruirMiembros and PosicionarContenedor add to them again.
    alturaAcumulada_ = anchoMaximo_ = 0;
    hayAnclaDerecha_ = false;
    // The canvas is as wide as the visible area, so right-anchored
    // containers take the window's width.
    interno_->Lienzo()->resize(std::max(interno_->viewport()->width(), 1), interno_->Lienzo()->height());
    // The common font is set on the canvas before any control is made on it.
    FijarFuenteComun(*interno_->Lienzo());
    if (compuesto) ConstruirMiembros(compuesto, interno_->Lienzo(), tipo);
    // In design mode, a cached container whose member was not placed in this build is freed.
    if (ModoDiseno)
      for (TPanelContenedor* c : ObtenerContenedores())
        if (std::find(elementos_.begin(), elementos_.end(), c->Componente()) == elementos_.end()) Liberar(c);
    // A read-only refresh leaves the controls' connections as they are.
    if (tipo != rfSoloLectura) PasarControles(true);
  } catch (...) {
    // On failure the canvas is still fitted and shown if it has a composite, and the view is
    // unblocked, before the error goes on.
    interno_->AjustarLienzo();
    interno_->setVisible(interno_->Compuesto() != nullptr);
    externo_->FijarBloqueado(false);
    if (avanzar) avanzar(-1);
    throw;
  }
  // The canvas is fitted before the saved positions are put back, so the scroll bars already have
  // the new range.
  interno_->AjustarLienzo();
  interno_->horizontalScrollBar()->setValue(h);
  interno_->verticalScrollBar()->setValue(v);
  interno_->setVisible(interno_->Compuesto() != nullptr);
  // The QPointer lets a container deleted during the rebuild be skipped.
  for (const QPointer<TPanelContenedor>& c : resaltados)
    if (c) c->ResaltarRequeridos();
  TAccesibilidadFormulario::Nombrar(*this);
  // In design mode the Tab chain and the grids' keys are left alone.
  if (!ModoDiseno) PrepararTeclado(*this);
  if (avanzar) avanzar(-1);
  if (presentador)
    if (auto estado = presentador->ObtenerAlCambiarEstado()) estado({-1, -1}, fcoFinalizar);
  externo_->FijarBloqueado(false);
}

void TVistaFormulario::ConstruirMiembros(const PCompuesto& compuesto, QWidget* padre, int tipo) {
  // The cursor holds the rectangle of the last container placed; each new one is laid out from it.
  TRect cursor;
  const auto presentador = ObtenerPresentador();
  const auto avanzar = presentador ? presentador->ObtenerAlAvanzar() : nullptr;
  // A copy, so changes to the composite's members cannot disturb the loop.
  const TListaComponentes miembros = compuesto->ObtenerMiembros();
  const int cantidad = int(miembros.size());
  for (int i = 0; i < cantidad; ++i) {
    const PComponente& miembro = miembros[size_t(i)];
    // In design mode hidden members are built too, so they can be selected.
    if (!ModoDiseno && !Visible(miembro)) continue;
    std::optional<TMargenCero> margenCero;
    // In a dialog, the first member is laid out with no margin. The optional guard gives the
    // margin back at the end of this iteration.
    if (tipo != rfSoloLectura && EnDialogo() && i == 0) margenCero.emplace(Props(miembro));
    // Progress runs from 50 to 99. For example, with 4 members the third one (i = 2) reports 2 *
    // 50 / 4 + 50 = 75.
    if (avanzar) avanzar(i * 50 / cantidad + 50);
    // A simple composite that is not a component has no container; its members are built on the
    // same parent with a cursor of their own, so this cursor does not move for them.
    if (TipoComponente(miembro) == TipoCompuestoSimple && !EsComponenteCompuesto(miembro)) {
      ConstruirMiembros(Como<IItemPuntoCompuesto>(miembro), padre, tipo);
      continue;
    }
    // In design mode the cache survives full rebuilds too (only grids are
    // freed first), so a cached container is re-used whatever the kind.
    const bool reusar = ModoDiseno ? ContenedorDeLinea(miembro->ObtenerLinea()) && TipoComponente(miembro) != 10 &&
                                         TipoComponente(miembro) != 12
                                   : tipo != rfCompleto;
    // Each container returns the rectangle that becomes the cursor for the next member.
    cursor = reusar ? ReusarContenedor(padre, miembro, cursor, tipo) : CrearContenedor(padre, miembro, cursor);
    // The widest right edge reached so far.
    anchoMaximo_ = std::max(anchoMaximo_, cursor.der);
    if (tipo != rfSoloLectura) {
      // Only members on lines of their own add to the height: the defined height plus the margin,
      // not the enlarged height.
      if (Alineacion(miembro) == 1) alturaAcumulada_ += (Props(miembro) ? Props(miembro)->ObtenerAlto() : 0) + Margen(miembro);
      if (tipo == rfCompleto) elementos_.push_back(miembro);
    }
  }
}

void TVistaFormulario::PosicionarContenedor(TPanelContenedor& c, const PComponente& miembro, const TRect& cursor) {
  // All sizes below come from the member's properties, or are 0 without them.
  auto p = Props(miembro);
  const int anchoDefinido = p ? p->ObtenerAncho() : 0;
  // The width is scaled with the font; for example, a defined 300 at a scale of 1.2 becomes 360.
  const int ancho = qRound(anchoDefinido * EscalaAncho(miembro));
  const int alto = AltoEfectivo(miembro);
  int izq, arr, w, h;
  bool apilado = false;
  // Alignment 1 starts a new line at the left border, below the lowest edge reached so far but
  // never above the border. Two pixels are added for the frame.
  if (Alineacion(miembro) == 1) {
    izq = borde_;
    arr = std::max(cursor.aba, borde_);
    w = ancho + 2;
    h = alto + Margen(miembro) + 2;
  } else {
    // Beside the previous one, the container takes its own margin into the width, and the previous
    // sibling's margin into the height.
    const PComponente anterior = HermanoAnterior(miembro);
    izq = cursor.der;
    arr = cursor.arr;
    w = ancho + Margen(miembro) + 2;
    h = (anterior ? Margen(anterior) : 0) + alto + 2;
    // Grown with a large font, a member that no longer fits beside the
    // previous one in the visible width starts a line of its own.
    if (ancho > anchoDefinido && AjustaAlVisible(c) && izq > borde_ && izq + w > interno_->viewport()->width() - borde_) {
      izq = borde_;
      arr = std::max(cursor.aba, borde_);
      apilado = true;
    }
  }
  // On a line of its own it drops the margin that parted it from the previous one.
  c.setProperty("vedavApilado", apilado);
  c.FijarMarco(marcos_);
  c.FijarSeleccionable(seleccionables_);
  // The name is cleared so that containers never share one with an earlier build.
  c.setObjectName(QString());
  c.FijarComponente(miembro);
  // In design mode the container shows whether its member is in the model's selection, and hands
  // clicks and selections to the view's callbacks.
  if (ModoDiseno) {
    auto presentador = ObtenerPresentador();
    auto modelo = presentador ? SoportaRapido<IModeloMVP>(presentador->ObtenerModelo()) : nullptr;
    if (modelo) {
      const auto& seleccion = modelo->ObtenerSeleccion()->ObtenerElementos();
      c.MarcarSeleccionado(std::find(seleccion.begin(), seleccion.end(), miembro) != seleccion.end());
    }
    c.AlClic = [this](const PComponente& comp) {
      if (AlClickContenedor) AlClickContenedor(comp);
    };
    c.AlSeleccionar = [this](const PComponente& comp, bool s) {
      if (AlSeleccionar) AlSeleccionar(comp, s);
    };
  }
  const bool ancla = p && p->ObtenerAnclaDerecha();
  // Grown with a large font, a container is kept inside the visible width
  // (never narrower than the definition has it), so that the form does not
  // scroll sideways for one wide line.
  if (!ancla && ancho > anchoDefinido && AjustaAlVisible(c))
    w = std::max(std::min(w, interno_->viewport()->width() - izq - borde_), w - (ancho - anchoDefinido));
  // A right-anchored container stretches to its parent's right border, which also tells the view
  // that one exists.
  if (ancla && c.parentWidget()) {
    w = c.parentWidget()->width() - izq - borde_;
    hayAnclaDerecha_ = true;
  }
  // The sizes never fall below 1 by 1.
  c.setGeometry(izq, arr, std::max(w, 1), std::max(h, 1));
  TScrollBoxContenedor::AnclarDerecha(c, ancla, borde_);
}

TVistaFormulario::TRect TVistaFormulario::CrearContenedor(QWidget* padre, const PComponente& miembro,
                                                          const TRect& cursor) {
  // The container holds the view as a shared pointer, so the view must already be owned by one.
  auto* c = new TPanelContenedor(padre, std::dynamic_pointer_cast<TVistaFormulario>(shared_from_this()));
  // It stays hidden until Mostrar, so a half-built container is never seen.
  c->hide();
  PosicionarContenedor(*c, miembro, cursor);
  try {
    // The controls are laid out in the container's own coordinates, starting from the origin.
    ConstruirControles(*c, miembro, {0, 0, cursor.der, cursor.aba});
  } catch (...) {
    delete c;  // never left half-built on the form
    throw;
  }
  // Cached only once the controls are built, under the member's line.
  contenedores_.emplace_back(miembro->ObtenerLinea(), c);
  // The rectangle returned by Mostrar becomes the next cursor.
  return Mostrar(*c, miembro, cursor);
}

TVistaFormulario::TRect TVistaFormulario::Mostrar(TPanelContenedor& c, const PComponente& miembro,
                                                  const TRect& cursor) {
  // A navigator that is the first of its group stands above the form: its
  // own container stays hidden and takes no room, however often the form is
  // laid out again.
  const bool navegadorPrimero = TipoComponente(miembro) == 18 && miembro->ObtenerPadre() &&
                                miembro->ObtenerPadre()->CantidadMiembros() > 0 &&
                                miembro->ObtenerPadre()->ObtenerMiembro(0) == miembro;
  if (navegadorPrimero && !ModoDiseno) {
    c.hide();
    return cursor;
  }
  c.show();
  // The right edge takes one extra pixel, so the next container beside it leaves a gap.
  TRect r{c.x(), c.y(), c.x() + c.width() + 1, c.y() + c.height()};
  // A short member beside a taller one keeps the lower edge, so the next line does not start
  // inside the taller one.
  if (Alineacion(miembro) == 0 && r.aba < cursor.aba) r.aba = cursor.aba;
  return r;
}

TVistaFormulario::TRect TVistaFormulario::ReusarContenedor(QWidget* padre, const PComponente& miembro,
                                                           const TRect& cursor, int tipo) {
  // The cache is found by line, but a container whose member has changed is freed and made again.
  TPanelContenedor* c = ContenedorDeLinea(miembro->ObtenerLinea());
  if (!c || c->Componente() != miembro) {
    if (c) Liberar(c);
    return CrearContenedor(padre, miembro, cursor);
  }
  // Only a resize leaves the container on show while it is rebuilt.
  if (tipo != rfRedimension) c->hide();
  // A read-only refresh leaves the geometry as it was.
  if (tipo != rfSoloLectura) PosicionarContenedor(*c, miembro, cursor);
  try {
    ConstruirControles(*c, miembro, {0, 0, cursor.der, cursor.aba});
  } catch (...) {
    // A failed rebuild frees the container, so the cache never keeps it half-built.
    Liberar(c);
    throw;
  }
  return Mostrar(*c, miembro, cursor);
}

QWidget* TVistaFormulario::ControlDe(TPanelContenedor& contenedor, const PComponente& miembro) const {
  // Only direct children are compared, by the member address stored in the property; null when
  // none matches.
  for (QWidget* hijo : contenedor.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (Propiedad(*hijo, propiedadMiembro).value<quintptr>() == reinterpret_cast<quintptr>(miembro.get())) return hijo;
  return nullptr;
}

void TVistaFormulario::ConstruirControles(TPanelContenedor& c, const PComponente& miembro, const TRect& inicio) {
  auto colocar = [&](const PComponente& m, const TRect& cursor) -> QWidget* {
    // A control from an earlier build is re-used when its member is the same.
    QWidget* control = ControlDe(c, m);
    const int alto = Props(m) ? Props(m)->ObtenerAlto() : 0;
    const bool edicion = qobject_cast<TEdicionDatos*>(control) && !qobject_cast<TEdicionBotonDatos*>(control);
    // A kind-1 member changes between a one-line edit and a memo when its height crosses 31. For
    // example, an edit whose height became 40 is deleted, and a memo is made in its place.
    if (control && TipoComponente(m) == 1 && ((edicion && alto >= 31) || (qobject_cast<TMemoDatos*>(control) && alto < 31))) {
      delete control;
      control = nullptr;
    }
    if (!control) control = CrearControlMiembro(c, m);
    if (!control) return nullptr;
    // Controls made by a factory without a parent are put into the container.
    if (!control->parentWidget()) control->setParent(&c);
    // The member tag lets the next build find this control again.
    control->setProperty(propiedadMiembro, QVariant::fromValue(reinterpret_cast<quintptr>(m.get())));
    // Shown first: the configuration may hide it.
    control->show();
    UbicarControl(*control, c, m, cursor);
    return control;
  };
  auto compuesto = SoportaRapido<IItemPuntoCompuesto>(miembro);
  // A member that is not a composite component fills its container with a single control at the
  // start rectangle.
  if (!compuesto || !EsComponenteCompuesto(miembro)) {
    colocar(miembro, inicio);
    return;
  }
  const bool abm = TipoComponente(miembro) == 10;
  auto grilla = SoportaRapido<IGrillaABMPropiedades>(miembro);
  TRect cursor = inicio;
  bool despues = false;
  int botones = 0;
  const TListaComponentes miembros = compuesto->ObtenerMiembros();
  for (int j = 0; j < int(miembros.size()); ++j) {
    const PComponente& m = miembros[size_t(j)];
    // The buttons of an add/modify/delete grid are laid out apart from its other members.
    if (abm && grilla) {
      if (auto boton = SoportaRapido<IBotonPropiedades>(m)) {
        const int t = boton->ObtenerBotonTipo();
        // Button types 1, 2 and 3 are checked against the grid's flags for adding, modifying and
        // deleting.
        const bool permitido = !((t == 1 && !grilla->ObtenerBotonAgregar()) ||
                                 (t == 2 && !grilla->ObtenerBotonModificar()) ||
                                 (t == 3 && !grilla->ObtenerBotonEliminar()));
        if (!permitido) {
          // A disallowed button loses any control it had; a disallowed type 1 also gets the title
          // shown.
          if (t == 1) boton->FijarTitulo(QStringLiteral("OCULTAR"));
          if (QWidget* viejo = ControlDe(c, m)) delete viejo;
          continue;
        }
        // The first allowed button goes beside what came before it, and each later one goes below
        // the previous button. This rewrites the members' alignment.
        if (botones++ == 0) {
          Props(m)->FijarAlineacion(0);
          cursor.izq = cursor.der;
        } else {
          Props(m)->FijarAlineacion(2);
          cursor.arr = cursor.aba;
        }
        if (QWidget* control = colocar(m, cursor))
          cursor = {control->x(), control->y(), control->x() + control->width(), control->y() + control->height()};
        continue;
      }
    }
    // Outside a grid, the second member always goes beside the first, and its alignment is
    // rewritten to 0. Alignment 1 goes below, and alignment 2 goes below only once something has
    // been placed beside.
    if (j >= 1) {
      const bool alLado = (!abm && j == 1) || Alineacion(m) == 0;
      if (alLado) {
        cursor.izq = cursor.der;
        if (auto p = Props(m)) p->FijarAlineacion(0);
        despues = true;
      } else if (Alineacion(m) == 1 || (Alineacion(m) == 2 && despues)) {
        cursor.arr = cursor.aba;
      }
    }
    if (QWidget* control = colocar(m, cursor))
      cursor = {control->x(), control->y(), control->x() + control->width(), control->y() + control->height()};
  }
  // Runs after all the buttons of the grid are placed.
  if (abm) IgualarBotonesGrilla(c);
  // A title stays level with the box beside it, which a large font made taller.
  if (!abm && miembros.size() > 1) {
    QWidget* titulo = ControlDe(c, miembros[0]);
    QWidget* control = ControlDe(c, miembros[1]);
    // Only a label on the same top as a taller second control is stretched.
    if (qobject_cast<QLabel*>(titulo) && control && control->y() == titulo->y() && control->height() > titulo->height())
      titulo->resize(titulo->width(), control->height());
  }
}

QWidget* TVistaFormulario::CrearControlMiembro(TPanelContenedor& c, const PComponente& miembro) {
  const int tipo = TipoComponente(miembro);
  auto hoja = Hoja(miembro);
  // The data source is looked up by the leaf's table name; the field then tells a date from other
  // values.
  TFuenteDatos* fuente = hoja ? Fuente(hoja->ObtenerTabla()) : nullptr;
  const QString campo = hoja ? hoja->ObtenerCampo() : QString();
  const int alto = Props(miembro) ? Props(miembro)->ObtenerAlto() : 0;
  TCampo* campoDatos = fuente && fuente->ConjuntoDatos() ? fuente->ConjuntoDatos()->BuscarCampo(campo) : nullptr;
  // The titles and text boxes of a grid of components are its cells.
  QWidget* control = CrearCeldaMiembro(c, miembro);
  switch (control ? -1 : tipo) {
    case 0:
      control = new QLabel(&c);
      break;
    case 1:
      // The same 31 threshold as in ConstruirControles, so a re-used control matches the one made
      // here.
      if (alto < 31)
        control = new TEdicionDatos(&c);
      else
        control = new TMemoDatos(&c);
      break;
    case 2:
      // A date field gets a date picker; any other field, or no field, gets a drop-down list.
      if (campoDatos && campoDatos->Tipo() == TTipoDato::Fecha)
        control = new TFechaDatos(&c);
      else
        control = new TComboDatos(&c);
      break;
    case 3:
      control = new TCasillaDatos(&c);
      break;
    case 4:
      control = new TGrupoOpcionesDatos(&c);
      break;
    case 5:
      control = new TGrillaDatos(&c);
      break;
    case 13: {
      auto* boton = new QPushButton(&c);
      // Errors in the button's action are handled here, so none escape the click signal; the
      // button is the context, so the connection goes with it.
      QObject::connect(boton, &QPushButton::clicked, boton, [this, miembro, boton] {
        try {
          AccionBoton(miembro, boton);
        } catch (...) {
          ManejarExcepcion(std::current_exception());
        }
      });
      control = boton;
      break;
    }
    case 14:
      control = new TLineaSeparadora(&c);
      break;
    case 15:
      control = CrearMarcoMiembro(*this, c, miembro);
      break;
    case 16:
      control = new TLookupDatos(&c);
      break;
    case 17: {
      auto* edicion = new TEdicionBotonDatos(&c);
      // As with buttons, errors from the selection are handled inside the callback.
      edicion->AlPulsarBoton = [this, miembro](TEdicionBotonDatos& e) {
        try {
          AccionSeleccion(miembro, &e);
        } catch (...) {
          ManejarExcepcion(std::current_exception());
        }
      };
      control = edicion;
      break;
    }
    case 18:
      control = CrearNavegadorMiembro(*this, c, miembro);
      break;
    default:
      // Kinds 6-12 have no control of their own.
      break;
  }
  if (control) {
    // The accessible name is the leaf's description, or the member's title when the description is
    // blank.
    QString nombre = hoja ? hoja->ObtenerDescripcion() : QString();
    if (auto titulo = SoportaRapido<ITituloPropiedades>(miembro); nombre.trimmed().isEmpty() && titulo)
      nombre = titulo->ObtenerTitulo();
    // Data controls and grids set the name through their own setters.
    if (IControlDatos* datos = ComoControlDatos(control))
      datos->FijarNombreAccesible(nombre);
    else if (auto* grilla = qobject_cast<TGrillaDatos*>(control))
      grilla->FijarNombreAccesible(nombre);
    else
      control->setAccessibleName(nombre);
  }
  return control;
}

void TVistaFormulario::UbicarControl(QWidget& control, TPanelContenedor& c, const PComponente& miembro,
                                     const TRect& cursor) {
  // The same parent is taken both as a component, for its own properties, and as a group, for its
  // list of members.
  const PComponente padre = SoportaRapido<IItemPuntoComponente>(miembro->ObtenerPadre());
  const PCompuesto grupoPadre = miembro->ObtenerPadre();
  const bool enCompuesto = padre && EsComponenteCompuesto(padre);
  const int alin = Alineacion(miembro);
  const int margen = Margen(miembro);
  const bool enGrillaComp = padre && TipoComponente(padre) == 12;
  // Only the presence of the container's anchor property counts, not its value.
  const bool anclado = Propiedad(c, "vedavAnclaDerecha").isValid();
  const bool etiqueta = qobject_cast<QLabel*>(&control) != nullptr;
  const bool apilado = Propiedad(c, "vedavApilado").toBool();
  int izq = 0, arr = 0;
  // On a line of its own inside a composite, the control is indented by the parent's margin only
  // when the parent sits beside another and was not stacked. The first member's top takes the
  // parent's margin, and each later one takes its own.
  if (alin == 1) {
    if (enCompuesto) {
      const int alinPadre = Alineacion(padre);
      izq = (alinPadre == 0 || alinPadre == 2) && !apilado ? Margen(padre) : 0;
      const bool primero = grupoPadre->CantidadMiembros() > 0 && grupoPadre->ObtenerMiembro(0) == miembro;
      arr = cursor.arr + (primero ? Margen(padre) : margen);
    } else {
      // Outside a composite, the control sits one pixel in and its margin lower than the cursor.
      izq = 1;
      arr = cursor.arr + margen + 1;
    }
  } else {
    // Beside the previous control, an alignment-0 member adds its margin, except for the
    // container's own member after it was stacked on a new line.
    izq = cursor.izq + (alin == 0 && !(apilado && miembro == c.Componente()) ? margen : 0);
    const PComponente anterior = HermanoAnterior(miembro);
    // Outside a composite, the top adds the previous sibling's margin plus one. A first member
    // inside a parent adds its own margin, and one with no parent adds none.
    if (!enCompuesto) {
      arr = cursor.arr + (anterior ? Margen(anterior) : 0) + 1 + (anterior || !padre ? 0 : margen);
    } else if (alin == 0) {
      arr = cursor.arr;
    } else if (anterior && Alineacion(anterior) == 1) {
      arr = cursor.arr;
      izq -= margen;
    } else {
      arr = cursor.arr + margen;
    }
  }
  const int alto = AltoEfectivo(miembro);
  // The control beside a composite's title has its width from the title,
  // already in pixels of the font in use.
  const bool anchoDelTitulo = enCompuesto && grupoPadre->CantidadMiembros() > 1 &&
                              grupoPadre->ObtenerMiembro(1) == miembro &&
                              TipoComponente(grupoPadre->ObtenerMiembro(0)) == 0;
  // Without properties the control's current width stands.
  const int anchoDefinido = Props(miembro) ? Props(miembro)->ObtenerAncho() : control.width();
  int ancho = anchoDelTitulo ? anchoDefinido : qRound(anchoDefinido * EscalaAncho(miembro));
  // Grown with the font, it stays inside its container, which may have been
  // kept to the visible width.
  if (ancho > anchoDefinido) ancho = std::max(std::min(ancho, c.width() - izq - 1), anchoDefinido);
  // Whether the width comes from the container's: such a control follows it
  // when the form is resized (the grid of an add/modify/delete grid too,
  // leaving room for its buttons).
  bool anchoDelContenedor = false;
  // In an add/modify/delete grid, every member on a line of its own follows the anchor. In other
  // composites, titles and cells of a grid of components do not.
  if (alin == 1 && enCompuesto && TipoComponente(padre) == 10)
    anchoDelContenedor = anclado;
  else if (alin == 1 && enCompuesto)
    anchoDelContenedor = anclado && !etiqueta && !enGrillaComp;
  else
    anchoDelContenedor = anclado;
  // Members on their own line in an add/modify/delete grid stop 81 pixels short of the container's
  // right edge; all others stop 1 short.
  const int separacion = alin == 1 && enCompuesto && TipoComponente(padre) == 10 ? 81 : 1;
  if (anchoDelContenedor) ancho = c.width() - izq - separacion;
  control.setGeometry(izq, arr, std::max(ancho, 1), std::max(alto, 1));
  const bool boton = qobject_cast<QPushButton*>(&control) != nullptr;
  // Titles, buttons and grid-of-components cells on a line of their own in a composite do not
  // follow the anchor, and neither does any button placed beside.
  const bool sigueAncla = anclado && !(alin == 1 && enCompuesto && (etiqueta || boton || enGrillaComp)) &&
                          !(boton && alin != 1);
  TScrollBoxContenedor::AnclarDerecha(control, sigueAncla && anchoDelContenedor, separacion);
  // The buttons beside the grid of an add/modify/delete grid follow the
  // container's right edge.
  TScrollBoxContenedor::AnclarDerechaMoviendo(control, anclado && boton && alin != 1 && padre && TipoComponente(padre) == 10);
  control.setObjectName(QString());
  // Configured last, after the geometry is set.
  ConfigurarControl(control, miembro);
}

void TVistaFormulario::ConfigurarControl(QWidget& control, const PComponente& miembro) {
  // Its colours are set one by one below: the control takes them once.
  auto* datos = dynamic_cast<TControlDatos*>(&control);
  // The guard ends the deferral at every return, including the early one after a custom
  // configuration.
  if (datos) datos->AplazarAspecto(true);
  const auto aspecto = qScopeGuard([datos] {
    if (datos) datos->AplazarAspecto(false);
  });
  auto hoja = Hoja(miembro);
  if (SoportaRapido<IItemPuntoHoja>(miembro) && hoja) {
    // A point marked as always activated stays editable even in a read-only form.
    bool soloLectura = soloLectura_;
    auto presentador = ObtenerPresentador();
    if (presentador && presentador->ObtenerArchivoEDF()) {
      PComponente referencia = miembro;
      // A cell of a grid of components is looked up by its grid's line.
      if (miembro->ObtenerPadre() && TipoComponente(miembro->ObtenerPadre()) == 12)
        referencia = SoportaRapido<IItemPuntoComponente>(miembro->ObtenerPadre());
      if (PPunto punto = PuntoDeComponente(referencia->ObtenerLinea(), *presentador->ObtenerArchivoEDF());
          punto && punto->ObtenerSiempreActivado())
        soloLectura = false;
    }
    hoja->FijarSoloLectura(soloLectura);
  }
  // A custom configuration, when it applies, replaces the default one below.
  if (ConfigurarControlPropio(control, miembro, *this)) return;
  const TBuscarFuente fuentes = [this](const QString& nombre) { return Fuente(nombre); };
  // The edit with a button is tested before the plain edit, since it also passes as one.
  if (auto* edicion = qobject_cast<TEdicionBotonDatos*>(&control))
    ConfigurarCuadroSeleccion(*edicion, miembro, fuentes);
  else if (auto* edicion = qobject_cast<TEdicionDatos*>(&control))
    ConfigurarCuadro(*edicion, miembro, fuentes, ampliarAlturas_);
  else if (auto* memo = qobject_cast<TMemoDatos*>(&control))
    ConfigurarMemo(*memo, miembro, fuentes, ampliarAlturas_);
  else if (auto* combo = qobject_cast<TComboDatos*>(&control))
    ConfigurarListaDesplegable(*combo, miembro, fuentes);
  else if (auto* fecha = qobject_cast<TFechaDatos*>(&control))
    ConfigurarListaDesplegable(*fecha, miembro, fuentes);
  else if (auto* lookup = qobject_cast<TLookupDatos*>(&control))
    ConfigurarLookup(*lookup, miembro, fuentes);
  else if (auto* casilla = qobject_cast<TCasillaDatos*>(&control))
    ConfigurarCasilla(*casilla, miembro, fuentes);
  else if (auto* grupo = qobject_cast<TGrupoOpcionesDatos*>(&control))
    ConfigurarOpciones(*grupo, miembro, fuentes);
  else if (auto* grilla = qobject_cast<TGrillaDatos*>(&control))
    ConfigurarGrilla(*grilla, miembro, fuentes, ampliarAlturas_);
  else if (auto* boton = qobject_cast<QPushButton*>(&control))
    ConfigurarBoton(*boton, miembro);
  else if (auto* separador = qobject_cast<TLineaSeparadora*>(&control))
    ConfigurarSeparador(*separador, miembro);
  else if (auto* etiqueta = qobject_cast<QLabel*>(&control))
    ConfigurarTitulo(*etiqueta, miembro, ajustarTitulos_);
}

// --- Buttons ----------------------------------------------------------------------------

void TVistaFormulario::AccionBoton(const PComponente& miembro, QWidget* boton) {
  auto b = SoportaRapido<IBotonPropiedades>(miembro);
  auto presentador = ObtenerPresentador();
  if (!b || !presentador) return;
  const PComponente padre = SoportaRapido<IItemPuntoComponente>(miembro->ObtenerPadre());
  // A button inside an add/modify/delete grid takes that grid's settings and key field.
  const bool enGrilla = padre && TipoComponente(padre) == 10;
  auto grilla = enGrilla ? SoportaRapido<IGrillaABMPropiedades>(padre) : nullptr;
  // The first line of the button's table list names the data source whose rows it acts on.
  const QStringList tablas = b->ObtenerTablaABM() ? b->ObtenerTablaABM()->Lineas() : QStringList();
  TFuenteDatos* fuente = tablas.isEmpty() ? nullptr : Fuente(tablas.first());
  TConjuntoDatos* conjunto = fuente ? fuente->ConjuntoDatos() : nullptr;
  // There is data only when the dataset is open and has rows.
  const bool hayDatos = conjunto && conjunto->Activo() && !conjunto->EstaVacio();
  // Dialogs opened by this action are tied to the button that was pressed.
  DialogosFormulario::FijarControlOrigen(boton);
  auto hojaPadre = padre ? Hoja(padre) : nullptr;
  TedfControlEventoInformacion info;
  info.Tipo = 13;
  info.Fuente = fuente;
  // The event id comes from the container of the grid for a grid's button, or from the button's
  // own container otherwise.
  if (auto contenedor = ContenedorDe(enGrilla ? padre.get() : miembro.get()))
    if (auto h = Hoja(contenedor->Componente())) info.Evento = h->ObtenerEventoID();
  auto alBoton = [&] {
    if (AlBoton) AlBoton(boton, info);
  };
  const QString clave = grilla ? grilla->ObtenerCampoABM() : QString();
  const bool editarPrimero = grilla && grilla->ObtenerEdicion();
  const bool transaccion = grilla && grilla->ObtenerTransaccion();
  const bool soloLectura = Hoja(miembro) && Hoja(miembro)->ObtenerSoloLectura();
  switch (b->ObtenerBotonTipo()) {
    case 1:
      // A read-only add button opens the detail only when there are rows, and with different
      // arguments from an editable one, which always opens it.
      if (soloLectura) {
        if (hayDatos)
          presentador->MostrarDetalle(b->ObtenerPunto(), tablas, clave, 0, false, false, transaccion, editarPrimero);
      } else {
        presentador->MostrarDetalle(b->ObtenerPunto(), tablas, clave, 1, true, false, transaccion, editarPrimero);
      }
      alBoton();
      break;
    case 2:
      // Modifying needs rows; the callback is told even when there are none.
      if (hayDatos)
        presentador->MostrarDetalle(b->ObtenerPunto(), tablas, clave, 0, true, false, transaccion, editarPrimero);
      alBoton();
      break;
    case 3:
      // The callback is told before the row is deleted.
      alBoton();
      // Deleting belongs to the button of an add/modify/delete grid, for
      // that grid's rows; a loose delete button only reports.
      if (enGrilla && hayDatos && Confirmar(QStringLiteral("¿Está seguro que desea eliminar el registro seleccionado?")))
        conjunto->Eliminar();
      break;
    case 4:
      alBoton();
      if (boton) {
        // The help popup is made once, on the outer box, and re-used.
        if (!ayuda_) ayuda_ = new TAyudaEmergente(externo_);
        ayuda_->Mostrar(qobject_cast<QPushButton*>(boton) ? AyudaBoton(*qobject_cast<QPushButton*>(boton)) : QString(),
                        boton);
      }
      break;
    default:
      alBoton();
      break;
  }
}

void TVistaFormulario::AccionSeleccion(const PComponente& miembro, QWidget* control) {
  auto s = SoportaRapido<IHojaCuadroSeleccionPropiedades>(miembro);
  auto hoja = Hoja(miembro);
  auto presentador = ObtenerPresentador();
  if (!s || !hoja || !presentador) return;
  TFuenteDatos* destino = Fuente(hoja->ObtenerTabla());
  TConjuntoDatos* objetivo = destino ? destino->ConjuntoDatos() : nullptr;
  // The key field is the selection box's own key when the target dataset has it; otherwise it is
  // the selection field.
  const QString campoClave = objetivo && objetivo->BuscarCampo(s->ObtenerCampoClave()) ? s->ObtenerCampoClave()
                                                                                       : s->ObtenerCampoSeleccion();
  const QString campoOtro = s->ObtenerCampoOtro();
  // The free-text field is only looked for in an open target.
  TCampo* otro = objetivo && objetivo->Activo() ? objetivo->BuscarCampo(campoOtro) : nullptr;
  // Without a point to show, or without an open target, nothing is selected and the action is only
  // reported.
  if (s->ObtenerMostrarPunto() && objetivo && objetivo->Activo()) {
    TFuenteDatos* fuenteSeleccion = Fuente(s->ObtenerTablaSeleccion());
    TConjuntoDatos* seleccion = fuenteSeleccion ? fuenteSeleccion->ConjuntoDatos() : nullptr;
    // Nothing can be picked when the selection dataset is missing or empty and there is no
    // free-text field.
    if ((!seleccion || seleccion->EstaVacio()) && !otro) {
      MostrarInformacion(QStringLiteral(
          "Es imposible agregar información debido a que no se han agregado datos para seleccionar. Complete la "
          "información relacionada antes de continuar."));
      return;
    }
    if (seleccion && seleccion->Activo()) {
      TCampo* clave = objetivo->BuscarCampo(campoClave);
      // The selection is moved to the row matching the current key, so the dialog opens on it.
      if (clave) seleccion->Localizar({s->ObtenerCampoSeleccion()}, {clave->Valor()});
    }
    QString texto = otro ? otro->ComoTexto() : QString();
    DialogosFormulario::FijarControlOrigen(control);
    if (AlIniciarDetalle) AlIniciarDetalle({s->ObtenerPunto(), -1});
    // The values are written back only when the dialog is accepted and a selection dataset exists.
    if (presentador->MostrarSeleccion(s->ObtenerPunto(), texto, s->ObtenerCampoSeleccion(), s->ObtenerTablaSeleccion(),
                                      otro != nullptr) &&
        seleccion) {
      // A browsing target is put into editing for the key and saved right after. A target already
      // in editing only has its fields set, and is left unsaved.
      const bool navegando = objetivo->Estado() == TEstadoConjunto::Navegacion;
      if (navegando) objetivo->Editar();
      if (TCampo* clave = objetivo->BuscarCampo(campoClave))
        if (TCampo* elegido = seleccion->BuscarCampo(s->ObtenerCampoSeleccion())) clave->FijarValor(elegido->Valor());
      if (otro) otro->FijarComoTexto(texto);
      if (navegando) {
        objetivo->Guardar();
      } else if (TCampo* campo = objetivo->BuscarCampo(hoja->ObtenerCampo())) {
        // The leaf's field takes the typed text first, then the assign field of the selection,
        // then a field of the same name.
        if (!texto.isEmpty())
          campo->FijarComoTexto(texto);
        else if (TCampo* asignar = seleccion->BuscarCampo(s->ObtenerCampoAsignar()))
          campo->FijarValor(asignar->Valor());
        else if (TCampo* igual = seleccion->BuscarCampo(hoja->ObtenerCampo()))
          campo->FijarValor(igual->Valor());
      }
    }
  }
  // Reported whether or not anything was selected.
  if (AlBoton) {
    TedfControlEventoInformacion info;
    info.Tipo = 17;
    info.Fuente = destino;
    info.Texto1 = campoClave;
    info.Texto2 = campoOtro;
    info.Texto3 = hoja->ObtenerCampo();
    info.Evento = hoja->ObtenerEventoID();
    AlBoton(control, info);
  }
}

// --- Groups by event ------------------------------------------------------------------------

namespace {

// The id is brought into 0..255 as the numbers of action lines are: 255
// is taken off while it exceeds 255 (5, 260, 515, 770 and 1025 are all 5).
bool CoincideEvento(int e, const std::vector<int>& eventos) {
  while (e > 255) e -= 255;
  // Negative ids never match.
  return e >= 0 && std::find(eventos.begin(), eventos.end(), e) != eventos.end();
}

}  // namespace

// True when a container of the given events holds a bound edit or memo with a non-empty value, or
// a grid whose dataset is open and has rows.
bool TVistaFormulario::PerderiaDatos(const std::vector<int>& eventos) const {
  for (TPanelContenedor* c : ObtenerContenedores()) {
    auto hoja = Hoja(c->Componente());
    if (!hoja || !CoincideEvento(hoja->ObtenerEventoID(), eventos)) continue;
    for (QWidget* control : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      IControlDatos* datos = ComoControlDatos(control);
      const bool edicion = qobject_cast<TEdicionDatos*>(control) || qobject_cast<TMemoDatos*>(control);
      if (datos && edicion && datos->FuenteDatos()) {
        const TCampo* campo = datos->Campo();
        if (campo && !campo->EsNulo() && !campo->ComoTexto().isEmpty()) return true;
      }
      if (auto* grilla = qobject_cast<TGrillaDatos*>(control)) {
        const TFuenteDatos* fuente = grilla->FuenteDatos();
        const TConjuntoDatos* conjunto = fuente ? fuente->ConjuntoDatos() : nullptr;
        if (conjunto && conjunto->Activo() && !conjunto->EstaVacio()) return true;
      }
    }
  }
  return false;
}

bool TVistaFormulario::HabilitarPorEvento(bool limpiar, bool habilitar, const std::vector<int>& eventos) {
  // The wait cursor lasts for the whole call.
  TCursorEspera espera;
  auto coincide = [&](int e) { return CoincideEvento(e, eventos); };
  std::vector<TConjuntoDatos*> recordados;
  // Each remembered dataset that is still editing is saved, both on success and when an error
  // stops the loop.
  auto guardar = [&] {
    for (TConjuntoDatos* conjunto : recordados)
      if (conjunto->Editando()) conjunto->Guardar();
  };
  try {
    for (TPanelContenedor* c : ObtenerContenedores()) {
      auto hoja = Hoja(c->Componente());
      if (!hoja || !coincide(hoja->ObtenerEventoID())) continue;
      for (QWidget* control : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<TManija*>(control)) continue;
        IControlDatos* datos = ComoControlDatos(control);
        // Clearing happens only when disabling. A field is cleared only when its source accepts
        // editing, and each dataset is remembered once.
        if (limpiar && !habilitar) {
          const bool edicion = qobject_cast<TEdicionDatos*>(control) || qobject_cast<TMemoDatos*>(control);
          if (datos && edicion && datos->FuenteDatos()) {
            TCampo* campo = datos->Campo();
            if (campo && !campo->EsNulo() && !campo->ComoTexto().isEmpty() && datos->FuenteDatos()->Editar()) {
              if (std::find(recordados.begin(), recordados.end(), datos->ConjuntoDatos()) == recordados.end())
                recordados.push_back(datos->ConjuntoDatos());
              campo->Limpiar();
            }
          }
          // The grids of those containers have their queries emptied.
          if (auto* grilla = qobject_cast<TGrillaDatos*>(control)) VaciarConsulta(grilla->FuenteDatos());
        }
        // Every direct child except handles is enabled or disabled.
        Habilitar(*control, habilitar);
      }
    }
  } catch (...) {
    guardar();
    throw;
  }
  guardar();
  // The result is true whenever the call returns.
  return true;
}

void TVistaFormulario::HabilitarControles(bool habilitar) {
  // Like Actualizar, does nothing when the panel has no parent widget or a refresh is running.
  if (!panel_ || !panel_->parentWidget() || Bloqueada()) return;
  TCursorEspera espera;
  externo_->FijarBloqueado(true);
  for (TPanelContenedor* c : ObtenerContenedores()) {
    // Navigator containers keep their state.
    if (TipoComponente(c->Componente()) == 18) continue;
    for (QWidget* control : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!qobject_cast<TManija*>(control)) Habilitar(*control, habilitar);
  }
  // Kept so the view knows its controls were disabled as a whole.
  controlesDeshabilitados_ = !habilitar;
  externo_->FijarBloqueado(false);
}
