/*
 * Hosts the control of one form component and runs the component's rules on it. In design mode it
 * shows selection handles (TManija), a descriptive tooltip and a gradient, and any click inside
 * selects it. At run time PasarControles hooks each bound child's callbacks. Entering a control
 * puts the dataset in edit. Leaving it posts the change and enforces required fields. Changes of
 * combos, lookups, check boxes and option groups go through action lines (LeerAcciones), which the
 * receiving view applies with HabilitarPorEvento, asking first when data would be lost. Several
 * flags keep re-entrant changes apart: programatico_ marks changes not made by the user,
 * restaurando_ marks a refused change being undone, and enCambio_ marks an option change in
 * progress.
 */
#include "TPanelContenedor.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <functional>

#include "ColoresEDF.h"
#include "ManejoExcepciones.h"
#include "EAbortoSilencioso.h"
#include "IComponentePresentadorMVP.h"
#include "IPropiedadesHojas.h"
#include "ModoDiseno.h"
#include "PropiedadDinamica.h"
#include "TAccesibilidadFormulario.h"
#include "TCampo.h"
#include "TConjuntoDatos.h"
#include "TCasillaDatos.h"
#include "TComboDatos.h"
#include "TCursorEspera.h"
#include "TEdicionDatos.h"
#include "TFechaDatos.h"
#include "TGrupoOpcionesDatos.h"
#include "TLookupDatos.h"
#include "TMemoDatos.h"
#include "TFuenteDatos.h"
#include "TScrollBoxContenedor.h"
#include "TServicioInteraccion.h"
#include "TVistaFormulario.h"
#include "TipoComponente.h"

namespace {

// Asked by CambioOpcion, CambioCasilla and CambioCombo before a change that switches off targets
// holding data.
const QString preguntaPerdida =
    QStringLiteral("La opción seleccionada causará la pérdida de información relacionada. ¿Desea continuar?");
// Marks a child already hooked, so later passes install no second event filter or callback.
const char* const enganchado = "vedavEnganchado";
constexpr long long kColorBordeContenedor = 10070188;  // (172, 168, 153)

// The control whose leaving was refused and that is about to get the focus
// back: until it has it, leaving other controls posts nothing.
QPointer<QWidget> rechazado;

// A missing field counts as empty, as do a null field and a field whose text is empty.
bool Vacio(const TCampo* campo) { return !campo || campo->EsNulo() || campo->ComoTexto().isEmpty(); }

// Single-line edits, button edits and memos: the controls that are typed in.
bool EsTexto(const QWidget& control) {
  return qobject_cast<const TEdicionDatos*>(&control) || qobject_cast<const TMemoDatos*>(&control);
}

}  // namespace

// Each non-empty line holds a value from column 2 up to an optional "|", then space-separated
// event numbers. For example, "xx12|3 4 300" gives Valor 12 and Eventos {3, 4, 45}. A value that
// does not parse, or falls outside 0..255, becomes -1. Numbers that do not parse are skipped.
std::vector<TLineaAccion> LeerAcciones(const QStringList& lineas) {
  std::vector<TLineaAccion> acciones;
  for (const QString& linea : lineas) {
    if (linea.isEmpty()) continue;
    TLineaAccion accion;
    const qsizetype barra = linea.indexOf(u'|');
    bool ok = false;
    const int valor = linea.mid(2, barra < 0 ? -1 : barra - 2).trimmed().toInt(&ok);
    accion.Valor = ok && valor >= 0 && valor <= 255 ? valor : -1;
    if (barra >= 0)
      for (const QString& numero : linea.mid(barra + 1).split(u' ', Qt::SkipEmptyParts)) {
        int n = numero.toInt(&ok);
        if (!ok) continue;
        while (n > 255) n -= 255;
        accion.Eventos.push_back(n);
      }
    acciones.push_back(std::move(accion));
  }
  return acciones;
}

// --- TPanelContenedor -------------------------------------------------------------

TPanelContenedor::TPanelContenedor(QWidget* padre, std::weak_ptr<TVistaFormulario> vista)
    : QFrame(padre), vista_(std::move(vista)) {
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
  // Four handles, types 0 to 3, exist only in design mode and start hidden.
  if (ModoDiseno)
    for (int tipo = 0; tipo < 4; ++tipo) manijas_.emplace_back(new TManija(*this, tipo));
}

TPanelContenedor::~TPanelContenedor() {
  // The controls (children) outlive this body: nothing may call back into us.
  for (QWidget* control : findChildren<QWidget*>()) {
    // Every descendant is unhooked, not only direct children, since design mode filters the parts
    // too.
    control->removeEventFilter(this);
    if (IControlDatos* datos = ComoControlDatos(control)) {
      datos->AlEntrar = nullptr;
      datos->AlSalir = nullptr;
      datos->AlCambiarValor = nullptr;
    }
    if (auto* memo = qobject_cast<TMemoDatos*>(control)) memo->AlExcederLongitud = nullptr;
  }
}

void TPanelContenedor::FijarComponente(PComponente componente) {
  componente_ = std::move(componente);
  // The tooltip is built only in design mode. It holds the kind prefix, the size as height x width
  // when known, and the sheet's identifier, source, field and description. Values that are empty
  // or a single space are left out.
  if (!ModoDiseno || !componente_) return;
  const auto props = Soporta<IItemPuntoPropiedades>(componente_);
  QString texto = PrefijoComponente(TipoComponente(componente_));
  if (props) texto += QStringLiteral(" (%1x%2)").arg(props->ObtenerAlto()).arg(props->ObtenerAncho());
  texto += u'\n';
  if (auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_)) {
    const std::pair<QString, QString> valores[] = {
        {QStringLiteral("Identificador"), QString::number(hoja->ObtenerEventoID())},
        {QStringLiteral("Fuente"), hoja->ObtenerTabla()},
        {QStringLiteral("Campo"), hoja->ObtenerCampo()},
        {QStringLiteral("Descripción"), hoja->ObtenerDescripcion()}};
    for (const auto& [etiqueta, valor] : valores)
      if (!valor.isEmpty() && valor != u" ") texto += QStringLiteral("\n%1: %2").arg(etiqueta, valor);
  }
  setToolTip(texto);
}

void TPanelContenedor::FijarSeleccionado(bool seleccionado) {
  // Does nothing when the panel is not selectable or already in that state. Otherwise it notifies
  // AlSeleccionar before repainting.
  if (!seleccionable_ || seleccionado == seleccionado_) return;
  seleccionado_ = seleccionado;
  if (AlSeleccionar) AlSeleccionar(componente_, seleccionado);
  MarcarSeleccionado(seleccionado);
}

void TPanelContenedor::MarcarSeleccionado(bool seleccionado) {
  // Sets the state without notifying anyone. Handle type 3 is never shown. The others show only in
  // design mode and are raised above the controls.
  seleccionado_ = seleccionado;
  for (auto& manija : manijas_)
    if (manija && manija->Tipo() != 3) {
      manija->setVisible(seleccionado && ModoDiseno);
      if (seleccionado) manija->raise();
    }
  // Descendants are repainted too, so controls drawn over the gradient follow the selection.
  for (QWidget* hijo : findChildren<QWidget*>()) hijo->update();
  update();
}

void TPanelContenedor::FijarAspectoMarcador(bool marcador) {
  marcador_ = marcador;
  update();
}

void TPanelContenedor::FijarMarco(bool marco) {
  QPalette paleta = palette();
  if (marco) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setAutoFillBackground(true);
    // A framed container fills with the template background colour.
    paleta.setColor(QPalette::Window, ColorDesdeEDF(ValoresPlantillaFondo()));
  } else {
    setFrameShape(QFrame::NoFrame);
    // A container that never had a colour of its own shows its parent's,
    // painted beneath it already: it neither fills its area again nor sets
    // a palette that would only spread to every child.
    if (!testAttribute(Qt::WA_SetPalette)) {
      setAutoFillBackground(false);
      return;
    }
    // A container that was given a palette reverts to its parent's window colour, or keeps its own
    // when it has no parent.
    paleta.setColor(QPalette::Window, parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                                     : paleta.color(QPalette::Window));
  }
  setPalette(paleta);
}

void TPanelContenedor::Clic(bool shift) {
  auto vista = Vista();
  // A plain click, with no multi-selection in progress, first deselects sibling containers and the
  // nearest enclosing scroll box. A shift click adds to the selection.
  if (!shift && !(vista && vista->ObtenerSeleccionEnCurso())) {
    if (parentWidget())
      for (auto* otro : parentWidget()->findChildren<TPanelContenedor*>(Qt::FindDirectChildrenOnly))
        if (otro != this) otro->FijarSeleccionado(false);
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
      if (auto* caja = qobject_cast<TScrollBoxContenedor*>(p)) {
        if (caja->Seleccionado()) caja->FijarSeleccionado(false);
        break;
      }
  }
  FijarSeleccionado(true);
  if (AlClic) AlClic(componente_);
}

void TPanelContenedor::mousePressEvent(QMouseEvent* evento) {
  QFrame::mousePressEvent(evento);
  Clic(evento->modifiers() & Qt::ShiftModifier);
  // Handled here: the scroll box behind would take it for a click on the
  // empty form and clear the selection again.
  evento->accept();
}

void TPanelContenedor::paintEvent(QPaintEvent* evento) {
  // At run time, and in design mode when neither selected nor a placeholder, the panel paints as a
  // normal frame, except that a box border is drawn flat in the grey above.
  if (!ModoDiseno || (!seleccionado_ && !marcador_)) {
    if (frameShape() != QFrame::Box) {
      QFrame::paintEvent(evento);
      return;
    }
    // The flat border in a grey of the form's background, not the style's
    // black, which frames every title and box too heavily.
    QPainter pintor(this);
    pintor.setPen(ColorDesdeEDF(kColorBordeContenedor));
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  QPainter pintor(this);
  // Vertical gradient. A placeholder uses one colour pair when selected and another when not. A
  // selected ordinary container fades from the template background.
  QLinearGradient degradado(0, 0, 0, height());
  if (marcador_) {
    degradado.setColorAt(0, ColorDesdeEDF(seleccionado_ ? 12937777 : 15780518));
    degradado.setColorAt(1, ColorDesdeEDF(seleccionado_ ? 8388608 : 12937777));
  } else {
    degradado.setColorAt(0, ColorDesdeEDF(ValoresPlantillaFondo()));
    degradado.setColorAt(1, ColorDesdeEDF(11122876));
  }
  pintor.fillRect(rect(), degradado);
  if (marcador_) {
    pintor.setPen(Qt::white);
    QFont fuente = font();
    fuente.setBold(true);
    fuente.setItalic(true);
    pintor.setFont(fuente);
    // The caption is the Frame name that the placeholder stored in "vedavTitulo".
    pintor.drawText(rect(), Qt::AlignCenter, property("vedavTitulo").toString());
  }
}

void TPanelContenedor::resizeEvent(QResizeEvent* evento) {
  QFrame::resizeEvent(evento);
  // Anchored children follow the new size first, then the handles move to the new corners.
  SeguirAnclas(*this);
  for (auto& manija : manijas_)
    if (manija) manija->Ubicar();
}

std::shared_ptr<TVistaFormulario> TPanelContenedor::VistaReceptora() const {
  // Rules are applied in the root presenter's view when the root differs from this view's
  // presenter and has a TVistaFormulario. Otherwise they apply in this panel's own view.
  auto vista = Vista();
  auto presentador = vista ? vista->ObtenerPresentador() : nullptr;
  auto raiz = presentador ? presentador->ObtenerPresentadorRaiz() : nullptr;
  if (raiz && raiz != presentador)
    if (auto otra = Soporta<TVistaFormulario>(raiz->ObtenerVista())) return otra;
  return vista;
}

bool TPanelContenedor::Omitir(const PComponente& componente) const {
  // True means Entrar and Salir do nothing. That happens for read-only components, components of
  // kind 18, a missing or locked view, and detail presenters.
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente);
  if (hoja && hoja->ObtenerSoloLectura()) return true;
  if (TipoComponente(componente) == 18) return true;
  auto vista = Vista();
  if (!vista) return true;
  if (vista->Bloqueada()) return true;
  auto presentador = vista->ObtenerPresentador();
  return presentador && presentador->ObtenerEsDetalle();
}

// --- The control pass ---------------------------------------------------------------

void TPanelContenedor::PasarControles(bool enganchar) {
  // Only direct children are passed. Handles are skipped.
  const auto hijos = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* control : hijos) {
    if (qobject_cast<TManija*>(control)) continue;
    // Hooking happens only on the first pass with `enganchar` set. Later passes only re-apply the
    // stored values of choice controls.
    const bool nuevo = enganchar && !Propiedad(*control, enganchado).toBool();
    if (nuevo) control->setProperty(enganchado, true);
    if (ModoDiseno) {
      // Every control, parts included, only activates its container.
      if (nuevo) {
        control->installEventFilter(this);
        for (QWidget* parte : control->findChildren<QWidget*>()) parte->installEventFilter(this);
      }
      continue;
    }
    IControlDatos* datos = ComoControlDatos(control);
    if (!datos) {
      // At run time, unbound labels are filtered so that a click on them can open the detail
      // (ActivarHijo).
      if (nuevo && qobject_cast<QLabel*>(control)) control->installEventFilter(this);
      continue;
    }
    // The rules run from the control's events: their errors are shown here,
    // never thrown into the event loop.
    auto guardado = [this](auto regla) {
      return [this, regla](IControlDatos& c) {
        try {
          regla(*this, c);
        } catch (...) {
          ManejarExcepcion(std::current_exception());
        }
      };
    };
    if (nuevo) {
      datos->AlEntrar = guardado([](TPanelContenedor& p, IControlDatos& c) { p.Entrar(c); });
      datos->AlSalir = guardado([](TPanelContenedor& p, IControlDatos& c) { p.Salir(c); });
    }
    if (EsTexto(*control)) {
      if (nuevo) {
        datos->AlCambiarValor = [this](IControlDatos& c, TOrigenCambio origen) {
          // Only typing by the user updates the tooltip and notifies the view. Values shown from
          // the record do neither.
          if (origen == TOrigenCambio::Usuario) Teclear(c);
        };
        if (auto* memo = qobject_cast<TMemoDatos*>(control))
          memo->AlExcederLongitud = [](TMemoDatos&) {
            MostrarInformacion(QStringLiteral(
                "Se ha excedido la cantidad máxima de caracteres disponibles para este cuadro. Por favor resuma el "
                "texto ingresado."));
          };
      }
    } else if (qobject_cast<TComboDatos*>(control) || qobject_cast<TLookupDatos*>(control)) {
      // A value shown from the record (open, a move to another record, a
      // refresh) is applied as the program's own, asking nothing.
      if (nuevo)
        datos->AlCambiarValor = [this](IControlDatos& c, TOrigenCambio origen) {
          AplicarSinConfirmar(origen, [&] { CambioCombo(c); });
        };
      // Every pass applies the current value as a data change, so the targets follow the record
      // without a question.
      AplicarSinConfirmar(TOrigenCambio::Datos, [&] { CambioCombo(*datos); });
    } else if (qobject_cast<TCasillaDatos*>(control)) {
      if (nuevo)
        datos->AlCambiarValor = [this](IControlDatos& c, TOrigenCambio origen) {
          AplicarSinConfirmar(origen, [&] { CambioCasilla(c); });
        };
      AplicarSinConfirmar(TOrigenCambio::Datos, [&] { CambioCasilla(*datos); });
    } else if (auto* grupo = qobject_cast<TGrupoOpcionesDatos*>(control)) {
      if (nuevo)
        datos->AlCambiarValor = [this, grupo](IControlDatos&, TOrigenCambio origen) {
          AplicarSinConfirmar(origen, [&] { CambioOpcion(*grupo, origen == TOrigenCambio::Usuario); });
        };
      // The stored option is applied on every pass, hooking or not: the
      // targets it switches off are off from the start, and P holds it.
      AplicarSinConfirmar(TOrigenCambio::Datos, [&] { CambioOpcion(*grupo, false); });
    }
  }
}

// A non-user origin sets programatico_ for the call. A user origin leaves an outer true value in
// place. The previous value comes back on exit, exceptions included, so nested calls restore
// correctly.
void TPanelContenedor::AplicarSinConfirmar(TOrigenCambio origen, const std::function<void()>& cambio) {
  const bool antes = programatico_;
  if (origen != TOrigenCambio::Usuario) programatico_ = true;
  try {
    cambio();
  } catch (...) {
    programatico_ = antes;
    throw;
  }
  programatico_ = antes;
}

bool TPanelContenedor::eventFilter(QObject* objeto, QEvent* evento) {
  auto* control = qobject_cast<QWidget*>(objeto);
  if (!control) return false;
  // A part of a control reports for the control.
  while (control->parentWidget() && control->parentWidget() != this) control = control->parentWidget();
  try {
    switch (evento->type()) {
      // Focus activates the panel only in design mode. A mouse press does so in design mode, or at
      // run time on a label.
      case QEvent::FocusIn:
        if (ModoDiseno) ActivarHijo(*control);
        break;
      case QEvent::MouseButtonPress:
        if (qobject_cast<QLabel*>(control) || ModoDiseno) ActivarHijo(*control);
        break;
      default:
        break;
    }
  } catch (...) {
    ManejarExcepcion(std::current_exception());
  }
  // Always false: the control still receives the event.
  return false;
}

void TPanelContenedor::ActivarHijo(QWidget& control) {
  // In design mode a selectable panel takes the focus before the click selects it.
  if (seleccionable_ && ModoDiseno && focusPolicy() != Qt::NoFocus) setFocus();
  Clic(QApplication::keyboardModifiers() & Qt::ShiftModifier);
  auto vista = Vista();
  auto presentador = vista ? vista->ObtenerPresentador() : nullptr;
  // In design mode, nothing more happens while the presenter has a current point.
  if (ModoDiseno && presentador && presentador->ObtenerPuntoActual() != -1) return;
  // At run time, a label with a non-arrow cursor opens the detail of its title's point.
  if (auto* etiqueta = qobject_cast<QLabel*>(&control);
      etiqueta && etiqueta->cursor().shape() != Qt::ArrowCursor && presentador)
    if (auto titulo = Soporta<ITituloPropiedades>(componente_))
      presentador->MostrarDetalle(titulo->ObtenerPunto(), std::nullopt, QString(), 0, false, false, false, false);
}

void TPanelContenedor::Entrar(IControlDatos& control, const PComponente& componente) {
  // A component passed in overrides the panel's own for the skip rules.
  if (Omitir(componente ? componente : componente_)) return;
  if (EsTexto(*control.Control())) QuitarResaltado(control);
  TConjuntoDatos* conjunto = control.ConjuntoDatos();
  if (!conjunto) return;
  TCursorEspera espera;
  // The dataset is opened if closed and put in edit, under a wait cursor.
  if (!conjunto->Activo()) conjunto->Abrir();
  if (!conjunto->Editando()) conjunto->Editar();
}

// True lets the focus leave. False means the leave was refused and the focus is sent back to this
// control.
bool TPanelContenedor::Salir(IControlDatos& control, const PComponente& componente) {
  const PComponente& regla = componente ? componente : componente_;
  if (Omitir(regla)) return true;
  TConjuntoDatos* conjunto = control.ConjuntoDatos();
  if (!conjunto || !conjunto->Activo()) return true;
  QWidget* widget = control.Control();
  // While another refused control is regaining focus, this leave succeeds without posting, so two
  // refusals do not fight over the focus.
  if (rechazado && rechazado != widget) return true;
  // The focus is returned on the next loop turn, once Qt has finished moving it away. The QPointer
  // context cancels the return if the widget is destroyed meanwhile.
  auto devolverFoco = [widget] {
    QPointer<QWidget> destino(widget);
    rechazado = destino;
    QTimer::singleShot(0, destino, [destino] {
      if (destino) destino->setFocus(Qt::OtherFocusReason);
      rechazado = nullptr;
    });
  };
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(regla);
  // An empty date that the component requires becomes today's; an optional
  // one stays empty. The focus stays where the teacher put it.
  if (auto* fecha = qobject_cast<TFechaDatos*>(widget);
      fecha && hoja && hoja->ObtenerRequerido() != 0 && Vacio(control.Campo()))
    fecha->CompletarHoy();
  TCursorEspera espera;
  // An unmodified dataset has nothing to post.
  if (!conjunto->Modificado()) return true;
  // Only level 3 blocks an empty field. ObtenerArticulo picks the article: with description
  // "nombre" and a true article the message reads "Debe especificar el nombre."
  if (hoja && hoja->ObtenerRequerido() == 3 && Vacio(control.Campo())) {
    MostrarInformacion(QStringLiteral("Debe especificar %1 %2.")
                           .arg(hoja->ObtenerArticulo() ? QStringLiteral("el") : QStringLiteral("la"),
                                hoja->ObtenerDescripcion()));
    devolverFoco();
    return false;
  }
  try {
    // The save error is shown and the focus returned, so the value can be corrected.
    if (conjunto->Editando() && conjunto->Modificado()) conjunto->Guardar();
  } catch (...) {
    // The typed value stays in the row being edited and on screen.
    ManejarExcepcion(std::current_exception());
    devolverFoco();
    return false;
  }
  return true;
}

void TPanelContenedor::Teclear(IControlDatos& control) {
  QuitarResaltado(control);
  TCampo* campo = control.Campo();
  // Shows the characters left in a sized string field. Size 40 with 12 typed reads "Caracteres
  // restantes: 28 de 40".
  if (!ModoDiseno && campo && campo->Tipo() == TTipoDato::Cadena && campo->Tamano() > 0) {
    const int tamano = campo->Tamano();
    control.Control()->setToolTip(
        QStringLiteral("Caracteres restantes: %1 de %2").arg(tamano - control.Texto().size()).arg(tamano));
  }
  Avisar(*control.Control());
}

void TPanelContenedor::Avisar(QWidget& control) {
  // Changes made while programatico_ is set are not reported to the view.
  if (programatico_) return;
  if (auto vista = Vista(); vista && vista->AlCambiarDato) vista->AlCambiarDato(&control);
}

// --- Action lines ---------------------------------------------------------------------

std::vector<int> TPanelContenedor::ValoresAcciones() const {
  std::vector<int> valores;
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  // An action list whose first line is empty yields no values, even if later lines exist. Values
  // of -1 are dropped.
  if (!hoja || !hoja->ObtenerAcciones() || hoja->ObtenerAcciones()->Vacia() ||
      hoja->ObtenerAcciones()->Lineas().first().isEmpty())
    return valores;
  for (const TLineaAccion& linea : LeerAcciones(hoja->ObtenerAcciones()->Lineas()))
    if (linea.Valor >= 0) valores.push_back(linea.Valor);
  return valores;
}

// Whether `valor` switches the targets on. For lookups, a non-empty list made only of 255 switches
// on only at 1000; otherwise a listed value switches on. Combos switch on at listed values. Check
// boxes and option groups switch off at listed values: with lines of value 1, a checked box (1)
// switches off.
bool TPanelContenedor::Enciende(IControlDatos& control, int valor) const {
  const std::vector<int> w = ValoresAcciones();
  const bool esta = std::find(w.begin(), w.end(), valor) != w.end();
  if (qobject_cast<TLookupDatos*>(control.Control())) {
    if (!w.empty() && std::all_of(w.begin(), w.end(), [](int v) { return v == 255; })) return valor == 1000;
    return esta;
  }
  if (qobject_cast<TComboDatos*>(control.Control())) return esta;
  return !esta;
}

bool TPanelContenedor::AplicarAcciones(int valor) {
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  auto receptora = VistaReceptora();
  bool resultado = true;
  if (!hoja || !hoja->ObtenerAcciones() || !receptora) return resultado;
  IControlDatos* control = nullptr;
  // The last direct child that is a data control decides how Enciende reads the value.
  for (QWidget* hijo : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (IControlDatos* datos = ComoControlDatos(hijo)) control = datos;
  if (!control) return resultado;
  const bool enciende = Enciende(*control, valor);
  for (const TLineaAccion& linea : LeerAcciones(hoja->ObtenerAcciones()->Lineas()))
    if (!linea.Eventos.empty()) resultado = receptora->HabilitarPorEvento(!programatico_, enciende, linea.Eventos);
  return resultado;
}

void TPanelContenedor::CambioOpcion(TGrupoOpcionesDatos& grupo, bool usuario) {
  // Posting while the lines are applied re-reads the group: that is not a
  // change of its own.
  if (restaurando_ || enCambio_) return;
  struct TEnCambio {
    bool& b;
    explicit TEnCambio(bool& x) : b(x) { b = true; }
    ~TEnCambio() { b = false; }
  } enCambio(enCambio_);
  TConjuntoDatos* conjunto = grupo.ConjuntoDatos();
  if (!conjunto || !conjunto->Activo()) return;
  int indice = grupo.IndiceElegido();
  auto receptora = VistaReceptora();
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  TedfControlEventoInformacion info;
  // Kind 4 is an option group. Phase 1 is reported before the decision and phase 2 only when the
  // change goes ahead. Etiqueta is 1 for a programmatic change.
  info.Tipo = 4;
  info.Fase = 1;
  info.Fuente = grupo.FuenteDatos();
  info.Evento = hoja ? hoja->ObtenerEventoID() : 0;
  info.ValorAnterior = valor_;
  info.Etiqueta = programatico_ ? 1 : 0;
  grupo.FijarEtiqueta(info.Etiqueta);
  if (receptora && receptora->AlCambiarCasilla) receptora->AlCambiarCasilla(&grupo, info);
  // The change proceeds without a question when any of these hold: it is programmatic, the new
  // index switches on, the old value did not switch on, the receiving view is locked, the own
  // view's dataset is inserting, or the change did not come from the user. Otherwise the user is
  // asked.
  const bool adelante = programatico_ || Enciende(grupo, indice) || !Enciende(grupo, valor_) ||
                        (receptora && receptora->Bloqueada()) ||
                        (conjunto->Estado() == TEstadoConjunto::Insercion && receptora == Vista()) || !usuario ||
                        Confirmar(preguntaPerdida);
  bool resultado = true;
  if (adelante) {
    info.Fase = 2;
    if (receptora && receptora->AlCambiarCasilla) receptora->AlCambiarCasilla(&grupo, info);
    resultado = AplicarAcciones(indice);
  } else {
    // The refused change is undone under restaurando_, so the group's own change event is ignored.
    restaurando_ = true;
    grupo.FijarIndiceElegido(valor_);
    restaurando_ = false;
    indice = valor_;
  }
  // The chosen value stays as chosen: the lines may have posted the row (and
  // so re-read the group) meanwhile.
  if (resultado && !programatico_ && adelante && indice >= 0 && grupo.IndiceElegido() != indice) {
    restaurando_ = true;
    grupo.FijarIndiceElegido(indice);
    restaurando_ = false;
  }
  // A user change gives the focus back to the group, which the question may have taken.
  if (!programatico_ && usuario && grupo.focusPolicy() != Qt::NoFocus) grupo.setFocus();
  // A negative index (nothing chosen) keeps the last index, so the next comparison has a previous
  // value.
  valor_ = grupo.IndiceElegido() < 0 ? valor_ : grupo.IndiceElegido();
  Avisar(grupo);
}

void TPanelContenedor::CambioCasilla(IControlDatos& control) {
  if (restaurando_) return;
  auto* casilla = qobject_cast<TCasillaDatos*>(control.Control());
  if (!casilla) return;
  // A bound box whose dataset is missing or closed runs no rules.
  if (control.FuenteDatos() && (!control.ConjuntoDatos() || !control.ConjuntoDatos()->Activo())) return;
  auto receptora = VistaReceptora();
  const int v = casilla->isChecked() ? 1 : 0;
  // Phase 1 is reported only when the receiver has both callbacks. Kind 3 is a check box.
  if (receptora && receptora->AlEventoCasilla && receptora->AlCambiarCasilla) {
    auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
    TedfControlEventoInformacion info;
    info.Tipo = 3;
    info.Fase = 1;
    info.Fuente = control.FuenteDatos();
    info.Evento = hoja ? hoja->ObtenerEventoID() : 0;
    receptora->AlCambiarCasilla(casilla, info);
  }
  // Unlike combos, switching off asks without first checking whether data would be lost. When
  // refused, the box is flipped back.
  if (programatico_ || Enciende(control, v) || Confirmar(preguntaPerdida)) {
    AplicarAcciones(v);
  } else {
    restaurando_ = true;
    casilla->FijarValor(!casilla->isChecked());
    restaurando_ = false;
  }
  Avisar(*casilla);
}

void TPanelContenedor::CambioCombo(IControlDatos& control) {
  if (restaurando_) return;
  TCampo* campo = control.Campo();
  if (!campo) return;
  int v = -1;
  if (qobject_cast<TLookupDatos*>(control.Control())) {
    // A lookup over a non-integer field runs no rules. A null integer counts as 0.
    if (!campo->EsEntero()) return;
    v = campo->EsNulo() ? 0 : int(campo->ComoEntero());
  } else if (auto* combo = qobject_cast<TComboDatos*>(control.Control())) {
    v = combo->IndiceElegido();
  }
  // A choice of the teacher that would clear typed values or grid rows asks
  // first, as the option lists do; refused, the previous choice comes back.
  if (!programatico_ && !Enciende(control, v) && PerderiaDatos() && !Confirmar(preguntaPerdida)) {
    restaurando_ = true;
    try {
      control.FijarValor(valorControl_);
    } catch (...) {
      restaurando_ = false;
      throw;
    }
    restaurando_ = false;
    return;
  }
  AplicarAcciones(v);
  // Remembered for the next refusal and the next option comparison.
  valor_ = v;
  valorControl_ = control.Valor();
  Avisar(*control.Control());
}

bool TPanelContenedor::PerderiaDatos() const {
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  auto receptora = VistaReceptora();
  // True when any action line with events would clear data in the receiving view.
  if (!hoja || !hoja->ObtenerAcciones() || !receptora) return false;
  for (const TLineaAccion& linea : LeerAcciones(hoja->ObtenerAcciones()->Lineas()))
    if (!linea.Eventos.empty() && receptora->PerderiaDatos(linea.Eventos)) return true;
  return false;
}

void TPanelContenedor::QuitarResaltado(IControlDatos& control) {
  // Restores the colour that ResaltarRequeridos saved in the help context, and turns white text
  // back to window text.
  if (control.Color() == kColorRequerido) control.FijarColor(TColor(control.ContextoAyuda()));
  if (control.ColorFuente() == kColorBlanco) control.FijarColorFuente(kColorTextoVentana);
  if (QWidget* widget = control.Control()) TAccesibilidadFormulario::MarcarFaltante(*widget, false);
}

bool TPanelContenedor::Resaltado() const {
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (IControlDatos* datos = ComoControlDatos(control); datos && datos->Color() == kColorRequerido) return true;
  return false;
}

void TPanelContenedor::ResaltarRequeridos() {
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    IControlDatos* datos = ComoControlDatos(control);
    // Only enabled, bound text controls are marked.
    if (!datos || !control->isEnabled() || !datos->FuenteDatos() || !EsTexto(*control)) continue;
    // The original colour is saved only once, so calling twice does not save the highlight as the
    // original.
    if (datos->Color() != kColorRequerido) datos->FijarContextoAyuda(int(datos->Color()));
    datos->FijarColor(kColorRequerido);
    datos->FijarColorFuente(kColorBlanco);
    TAccesibilidadFormulario::MarcarFaltante(*control, true);
  }
}

// --- TManija ------------------------------------------------------------------------

TManija::TManija(TPanelContenedor& contenedor, int tipo) : QFrame(&contenedor), contenedor_(contenedor), tipo_(tipo) {
  // Type 0 is a white 16x16 raised panel with the alignment menu. The other types are black 5x5
  // squares. Types 1 and 2 resize, and all start hidden.
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, tipo == 0 ? Qt::white : Qt::black);
  setPalette(paleta);
  resize(tipo == 0 ? QSize(16, 16) : QSize(5, 5));
  if (tipo == 0) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    menu_ = new QMenu(this);
    const std::pair<QString, int> items[] = {{QStringLiteral("Alinear &abajo"), 0},
                                             {QStringLiteral("Alinear a la &derecha"), 1},
                                             {QStringLiteral("-"), -1},
                                             {QStringLiteral("A&nclar a la derecha"), 2},
                                             {QStringLiteral("&Desanclar"), 3}};
    for (const auto& [texto, etiqueta] : items) {
      if (etiqueta < 0) {
        menu_->addSeparator();
        continue;
      }
      QAction* accion = menu_->addAction(texto);
      connect(accion, &QAction::triggered, this, [this, e = etiqueta] { Elegir(e); });
    }
  }
  if (tipo == 1 || tipo == 3) setCursor(Qt::SizeBDiagCursor);
  if (tipo == 2) setCursor(Qt::SizeFDiagCursor);
  hide();
}

void TManija::Ubicar() {
  // Type 0 sits top-left, 1 top-right, 2 bottom-right, and any other type bottom-left.
  const QSize c = contenedor_.size();
  switch (tipo_) {
    case 0: move(0, 0); break;
    case 1: move(c.width() - width(), 0); break;
    case 2: move(c.width() - width(), c.height() - height()); break;
    default: move(0, c.height() - height()); break;
  }
}

void TManija::mousePressEvent(QMouseEvent* evento) {
  // The press point is the origin of the drag deltas. Type 0 opens its menu under itself.
  pulsado_ = evento->globalPosition().toPoint();
  if (tipo_ == 0 && menu_) menu_->popup(mapToGlobal(rect().bottomLeft()));
}

void TManija::mouseMoveEvent(QMouseEvent* evento) {
  // Only a left-button drag on type 1 or 2 resizes. Type 1 changes the width only, type 2 both
  // width and height.
  if (!(evento->buttons() & Qt::LeftButton) || (tipo_ != 1 && tipo_ != 2)) return;
  auto props = Soporta<IItemPuntoPropiedades>(contenedor_.Componente());
  if (!props) return;
  const QPoint ahora = evento->globalPosition().toPoint();
  const QPoint delta = ahora - pulsado_;
  // The origin moves with each event, so every move adds only its own step. A press at x=100 then
  // a move to 110 widens by 10.
  pulsado_ = ahora;
  props->FijarAncho(props->ObtenerAncho() + delta.x());
  int alto = contenedor_.height();
  if (tipo_ == 2) {
    props->FijarAlto(props->ObtenerAlto() + delta.y());
    alto += delta.y();
  }
  contenedor_.resize(contenedor_.width() + delta.x(), alto);
}

// The view is rebuilt from the component's stored size when the drag ends.
void TManija::mouseReleaseEvent(QMouseEvent*) { Reconstruir(); }

void TManija::Elegir(int etiqueta) {
  auto props = Soporta<IItemPuntoPropiedades>(contenedor_.Componente());
  if (!props) return;
  switch (etiqueta) {
    // Menu tags 0 and 1 set alignments 1 and 0. Tags 2 and 3 set and clear the right anchor.
    case 0: props->FijarAlineacion(1); break;
    case 1: props->FijarAlineacion(0); break;
    case 2: props->FijarAnclaDerecha(true); break;
    case 3: props->FijarAnclaDerecha(false); break;
  }
  Reconstruir();
}

void TManija::Reconstruir() {
  auto vista = contenedor_.Vista();
  auto presentador = vista ? vista->ObtenerPresentador() : nullptr;
  auto sujeto = presentador ? Soporta<ISujeto>(presentador->ObtenerModelo()) : nullptr;
  // Refreshes the model's owner fully, only when the presenter's model is an ISujeto.
  if (sujeto) vista->Refrescar(sujeto->ObtenerDueno(), rfCompleto);
}
