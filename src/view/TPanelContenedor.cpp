#include "TPanelContenedor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "ColoresEDF.h"
#include "EAbortoSilencioso.h"
#include "IComponentePresentadorMVP.h"
#include "IPropiedadesHojas.h"
#include "ModoDiseno.h"
#include "TCampo.h"
#include "TConjuntoDatos.h"
#include "TControlesFormulario.h"
#include "TCursorEspera.h"
#include "TEnlaceControl.h"
#include "TFuenteDatos.h"
#include "TScrollBoxContenedor.h"
#include "TServicioInteraccion.h"
#include "TVistaFormulario.h"
#include "TipoComponente.h"

namespace {

const QString preguntaPerdida =
    QStringLiteral("La opción seleccionada causará la pérdida de información relacionada. ¿Desea continuar?");
const char* const enganchado = "vedavEnganchado";

// The control whose leaving was refused and that is about to get the focus
// back: until it has it, leaving other controls posts nothing.
QPointer<QWidget> rechazado;

// The control whose colours count: the edit inside a button edit.
QWidget& Pintable(QWidget& control) {
  if (auto* boton = qobject_cast<TEditBoton*>(&control)) return *boton->Edit();
  return control;
}

bool Vacio(const TCampo* campo) { return !campo || campo->EsNulo() || campo->ComoTexto().isEmpty(); }

}  // namespace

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

QColor ColorControl(const QWidget& control) {
  return Pintable(const_cast<QWidget&>(control)).palette().color(QPalette::Base);
}
QColor ColorTextoControl(const QWidget& control) {
  return Pintable(const_cast<QWidget&>(control)).palette().color(QPalette::Text);
}
void FijarColorControl(QWidget& control, const QColor& fondo, const QColor& texto) {
  QWidget& destino = Pintable(control);
  QPalette paleta = destino.palette();
  paleta.setColor(QPalette::Base, fondo);
  paleta.setColor(QPalette::Text, texto);
  destino.setPalette(paleta);
}

// --- TPanelContenedor -------------------------------------------------------------

TPanelContenedor::TPanelContenedor(QWidget* padre, std::weak_ptr<TVistaFormulario> vista)
    : QFrame(padre), vista_(std::move(vista)) {
  setFrameShape(QFrame::NoFrame);
  setAutoFillBackground(true);
  if (ModoDiseno)
    for (int tipo = 0; tipo < 4; ++tipo) manijas_.emplace_back(new TManija(*this, tipo));
}

TPanelContenedor::~TPanelContenedor() {
  // Bindings go with their controls (children); nothing calls back into us.
  for (QWidget* control : findChildren<QWidget*>()) control->removeEventFilter(this);
}

void TPanelContenedor::FijarComponente(PComponente componente) {
  componente_ = std::move(componente);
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
  if (!seleccionable_ || seleccionado == seleccionado_) return;
  seleccionado_ = seleccionado;
  if (AlSeleccionar) AlSeleccionar(componente_, seleccionado);
  MarcarSeleccionado(seleccionado);
}

void TPanelContenedor::MarcarSeleccionado(bool seleccionado) {
  seleccionado_ = seleccionado;
  for (auto& manija : manijas_)
    if (manija && manija->Tipo() != 3) {
      manija->setVisible(seleccionado && ModoDiseno);
      if (seleccionado) manija->raise();
    }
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
    paleta.setColor(QPalette::Window, ColorDesdeEDF(ValoresPlantillaFondo()));
  } else {
    setFrameShape(QFrame::NoFrame);
    paleta.setColor(QPalette::Window, parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                                     : paleta.color(QPalette::Window));
  }
  setPalette(paleta);
}

void TPanelContenedor::Clic(bool shift) {
  auto vista = Vista();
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
}

void TPanelContenedor::paintEvent(QPaintEvent* evento) {
  if (!ModoDiseno || (!seleccionado_ && !marcador_)) {
    QFrame::paintEvent(evento);
    return;
  }
  QPainter pintor(this);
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
    pintor.drawText(rect(), Qt::AlignCenter, property("vedavTitulo").toString());
  }
}

void TPanelContenedor::resizeEvent(QResizeEvent* evento) {
  QFrame::resizeEvent(evento);
  SeguirAnclas(*this);
  for (auto& manija : manijas_)
    if (manija) manija->Ubicar();
}

std::shared_ptr<TVistaFormulario> TPanelContenedor::VistaReceptora() const {
  auto vista = Vista();
  auto presentador = vista ? vista->ObtenerPresentador() : nullptr;
  auto raiz = presentador ? presentador->ObtenerPresentadorRaiz() : nullptr;
  if (raiz && raiz != presentador)
    if (auto otra = Soporta<TVistaFormulario>(raiz->ObtenerVista())) return otra;
  return vista;
}

bool TPanelContenedor::Omitir() const {
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  if (hoja && hoja->ObtenerSoloLectura()) return true;
  if (TipoComponente(componente_) == 18) return true;
  auto vista = Vista();
  if (!vista) return true;
  if (vista->Bloqueada()) return true;
  auto presentador = vista->ObtenerPresentador();
  return presentador && presentador->ObtenerEsDetalle();
}

// --- The control pass ---------------------------------------------------------------

void TPanelContenedor::PasarControles(bool enganchar, bool incluirDatos) {
  const auto hijos = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* control : hijos) {
    if (qobject_cast<TManija*>(control)) continue;
    const bool nuevo = enganchar && !control->property(enganchado).toBool();
    auto enganchar1 = [&](QWidget* objetivo) {
      if (!nuevo) return;
      control->setProperty(enganchado, true);
      objetivo->installEventFilter(this);
    };
    TEnlaceControl* enlace = TEnlaceControl::De(control);
    if (ModoDiseno) {
      // Every control only activates its container.
      if (enganchar) enganchar1(control);
      continue;
    }
    if (qobject_cast<QLabel*>(control)) {
      if (incluirDatos) enganchar1(control);
    } else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
               qobject_cast<TEditBoton*>(control)) {
      if (!incluirDatos || !enlace) continue;
      auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
      if (hoja && hoja->ObtenerSoloLectura()) continue;
      QWidget* objetivo = control;
      if (auto* boton = qobject_cast<TEditBoton*>(control)) objetivo = boton->Edit();
      if (nuevo) {
        enganchar1(objetivo);
        if (auto* edit = qobject_cast<QLineEdit*>(objetivo))
          connect(edit, &QLineEdit::textEdited, this, [this, control] { Teclear(*control); });
        if (auto* memo = qobject_cast<QPlainTextEdit*>(objetivo))
          connect(memo, &QPlainTextEdit::textChanged, this, [this, control, enlace] {
            if (!enlace->Leyendo()) Teclear(*control);
          });
      }
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
      if (!enlace) continue;
      if (nuevo) {
        enganchar1(control);
        connect(combo, &QComboBox::activated, this, [this, control] { CambioCombo(*control); });
      }
      programatico_ = true;
      CambioCombo(*control);
      programatico_ = false;
    } else if (qobject_cast<QDateEdit*>(control)) {
      if (incluirDatos && enlace) enganchar1(control);
    } else if (auto* casilla = qobject_cast<QCheckBox*>(control)) {
      if (!incluirDatos) continue;
      if (nuevo) {
        enganchar1(control);
        connect(casilla, &QCheckBox::clicked, this, [this, control] { CambioCasilla(*control); });
      }
      programatico_ = true;
      CambioCasilla(*control);
      programatico_ = false;
    } else if (auto* grupo = qobject_cast<TGrupoOpciones*>(control)) {
      if (!incluirDatos) continue;
      if (nuevo) {
        enganchar1(control);
        connect(grupo, &TGrupoOpciones::Pulsado, this, [this] { marcaUsuario_ = true; });
        connect(grupo, &TGrupoOpciones::IndiceCambiado, this, [this, grupo](int indice) {
          // A value read from the record is the program's own change.
          const bool leido = TEnlaceControl::De(grupo) && TEnlaceControl::De(grupo)->Leyendo();
          const bool antes = programatico_;
          if (leido) programatico_ = true;
          CambioOpcion(*grupo, indice);
          programatico_ = antes;
        });
      }
      if (!enganchar) {
        programatico_ = true;
        CambioOpcion(*grupo, grupo->Indice());
        programatico_ = false;
      }
    }
  }
}

bool TPanelContenedor::eventFilter(QObject* objeto, QEvent* evento) {
  auto* control = qobject_cast<QWidget*>(objeto);
  if (!control) return false;
  // A button edit's edit reports for the button edit.
  if (auto* padre = qobject_cast<TEditBoton*>(control->parentWidget())) control = padre;
  try {
    switch (evento->type()) {
      case QEvent::FocusIn:
        if (ModoDiseno) ActivarHijo(*control);
        else Entrar(*control);
        break;
      case QEvent::FocusOut: {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // A popup (the date edit's calendar, a menu) does not leave the control.
        if (!ModoDiseno && razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) Salir(*control);
        break;
      }
      case QEvent::MouseButtonPress:
        if (qobject_cast<QLabel*>(control) || ModoDiseno) ActivarHijo(*control);
        break;
      default:
        break;
    }
  } catch (const std::exception& error) {
    if (!dynamic_cast<const EAbortoSilencioso*>(&error)) MostrarError(QString::fromUtf8(error.what()));
  }
  return false;
}

void TPanelContenedor::ActivarHijo(QWidget& control) {
  if (seleccionable_ && ModoDiseno && focusPolicy() != Qt::NoFocus) setFocus();
  Clic(QApplication::keyboardModifiers() & Qt::ShiftModifier);
  auto vista = Vista();
  auto presentador = vista ? vista->ObtenerPresentador() : nullptr;
  if (ModoDiseno && presentador && presentador->ObtenerPuntoActual() != -1) return;
  if (auto* etiqueta = qobject_cast<QLabel*>(&control);
      etiqueta && etiqueta->cursor().shape() != Qt::ArrowCursor && presentador)
    if (auto titulo = Soporta<ITituloPropiedades>(componente_))
      presentador->MostrarDetalle(titulo->ObtenerPunto(), std::nullopt, QString(), 0, false, false, false, false);
}

void TPanelContenedor::Entrar(QWidget& control) {
  if (Omitir()) return;
  TEnlaceControl* enlace = TEnlaceControl::De(&control);
  if (qobject_cast<QLineEdit*>(&control) || qobject_cast<QPlainTextEdit*>(&control) ||
      qobject_cast<TEditBoton*>(&control)) {
    const QColor fondo = ColorControl(control);
    FijarColorControl(control, fondo == ColorResaltado ? control.property("vedavColorGuardado").value<QColor>() : fondo,
                      QApplication::palette().color(QPalette::Text));
  }
  if (!enlace || !enlace->Conjunto()) return;
  TCursorEspera espera;
  TConjuntoDatos* conjunto = enlace->Conjunto();
  if (!conjunto->Activo()) conjunto->Abrir();
  if (!conjunto->Editando()) conjunto->Editar();
}

bool TPanelContenedor::Salir(QWidget& control) {
  if (Omitir()) return true;
  TEnlaceControl* enlace = TEnlaceControl::De(&control);
  if (!enlace) return true;
  TConjuntoDatos* conjunto = enlace->Conjunto();
  if (!conjunto || !conjunto->Activo()) return true;
  if (rechazado && rechazado != &control) return true;
  auto devolverFoco = [&control] {
    QPointer<QWidget> destino(&control);
    rechazado = destino;
    QTimer::singleShot(0, destino, [destino] {
      if (destino) destino->setFocus(Qt::OtherFocusReason);
      rechazado = nullptr;
    });
  };
  // An empty date becomes today's.
  if (auto* fecha = qobject_cast<QDateEdit*>(&control); fecha && Vacio(enlace->Campo())) {
    fecha->setDate(QDate::currentDate());
    enlace->Escribir();
  }
  TCursorEspera espera;
  if (!conjunto->Modificado()) return true;
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  if (hoja && hoja->ObtenerRequerido() == 3 && Vacio(enlace->Campo())) {
    MostrarInformacion(QStringLiteral("Debe especificar %1 %2.")
                           .arg(hoja->ObtenerArticulo() ? QStringLiteral("el") : QStringLiteral("la"),
                                hoja->ObtenerDescripcion()));
    devolverFoco();
    return false;
  }
  if (enlace->Invalido()) {
    MostrarInformacion(QStringLiteral(
        "El valor que está intentando ingresar no es válido. Por favor verifique el tipo de información ingresada."));
    devolverFoco();
    return false;
  }
  try {
    if (conjunto->Editando() && conjunto->Modificado()) conjunto->Guardar();
  } catch (const std::exception& error) {
    // The typed value stays in the row being edited and on screen.
    MostrarError(QString::fromUtf8(error.what()));
    devolverFoco();
    return false;
  }
  return true;
}

void TPanelContenedor::Teclear(QWidget& control) {
  if (ColorControl(control) == ColorResaltado)
    FijarColorControl(control, control.property("vedavColorGuardado").value<QColor>(), ColorTextoControl(control));
  if (ColorTextoControl(control) == QColor(Qt::white))
    FijarColorControl(control, ColorControl(control), QApplication::palette().color(QPalette::Text));
  TEnlaceControl* enlace = TEnlaceControl::De(&control);
  TCampo* campo = enlace ? enlace->Campo() : nullptr;
  if (!ModoDiseno && campo && campo->Tipo() == TTipoDato::Cadena && campo->Tamano() > 0) {
    const int tamano = campo->Tamano();
    QString texto;
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) texto = edit->text();
    if (auto* edit = qobject_cast<TEditBoton*>(&control)) texto = edit->Edit()->text();
    auto* memo = qobject_cast<QPlainTextEdit*>(&control);
    if (memo) texto = memo->toPlainText();
    control.setToolTip(QStringLiteral("Caracteres restantes: %1 de %2").arg(tamano - texto.size()).arg(tamano));
    if (memo && texto.size() > tamano) {
      MostrarInformacion(QStringLiteral(
          "Se ha excedido la cantidad máxima de caracteres disponibles para este cuadro. Por favor resuma el texto "
          "ingresado."));
      memo->setPlainText(texto.left(tamano));
      memo->moveCursor(QTextCursor::End);
      return;
    }
  }
  Avisar(control);
}

void TPanelContenedor::Avisar(QWidget& control) {
  if (programatico_) return;
  if (auto vista = Vista(); vista && vista->AlCambiarDato) vista->AlCambiarDato(&control);
}

// --- Action lines ---------------------------------------------------------------------

std::vector<int> TPanelContenedor::ValoresAcciones() const {
  std::vector<int> valores;
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  if (!hoja || !hoja->ObtenerAcciones() || hoja->ObtenerAcciones()->Vacia() ||
      hoja->ObtenerAcciones()->Lineas().first().isEmpty())
    return valores;
  for (const TLineaAccion& linea : LeerAcciones(hoja->ObtenerAcciones()->Lineas()))
    if (linea.Valor >= 0) valores.push_back(linea.Valor);
  return valores;
}

bool TPanelContenedor::Enciende(QWidget& control, int valor) const {
  const std::vector<int> w = ValoresAcciones();
  const bool esta = std::find(w.begin(), w.end(), valor) != w.end();
  if (auto* combo = qobject_cast<QComboBox*>(&control)) {
    if (combo->property("vedavLookup").toBool() && !w.empty() &&
        std::all_of(w.begin(), w.end(), [](int v) { return v == 255; }))
      return valor == 1000;
    return esta;
  }
  return !esta;
}

bool TPanelContenedor::AplicarAcciones(int valor) {
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  auto receptora = VistaReceptora();
  bool resultado = true;
  if (!hoja || !hoja->ObtenerAcciones() || !receptora) return resultado;
  QWidget* control = nullptr;
  for (QWidget* hijo : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (TEnlaceControl::De(hijo) || qobject_cast<QCheckBox*>(hijo)) control = hijo;
  if (!control) return resultado;
  const bool enciende = Enciende(*control, valor);
  for (const TLineaAccion& linea : LeerAcciones(hoja->ObtenerAcciones()->Lineas()))
    if (!linea.Eventos.empty()) resultado = receptora->HabilitarPorEvento(!programatico_, enciende, linea.Eventos);
  return resultado;
}

void TPanelContenedor::CambioOpcion(TGrupoOpciones& grupo, int indice) {
  // Posting while the lines are applied re-reads the group: that is not a
  // change of its own.
  if (restaurando_ || enCambio_) return;
  struct TEnCambio {
    bool& b;
    explicit TEnCambio(bool& x) : b(x) { b = true; }
    ~TEnCambio() { b = false; }
  } enCambio(enCambio_);
  TEnlaceControl* enlace = TEnlaceControl::De(&grupo);
  TConjuntoDatos* conjunto = enlace ? enlace->Conjunto() : nullptr;
  if (!conjunto || !conjunto->Activo()) return;
  auto receptora = VistaReceptora();
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
  TedfControlEventoInformacion info;
  info.Tipo = 4;
  info.Fase = 1;
  info.Fuente = enlace->Fuente();
  info.Evento = hoja ? hoja->ObtenerEventoID() : 0;
  info.ValorAnterior = valor_;
  info.Etiqueta = programatico_ ? 1 : 0;
  if (receptora && receptora->AlCambiarCasilla) receptora->AlCambiarCasilla(&grupo, info);
  const bool adelante = programatico_ || Enciende(grupo, indice) || !Enciende(grupo, valor_) ||
                        (receptora && receptora->Bloqueada()) ||
                        (conjunto->Estado() == TEstadoConjunto::Insercion && receptora == Vista()) || !marcaUsuario_ ||
                        Confirmar(preguntaPerdida);
  bool resultado = true;
  if (adelante) {
    info.Fase = 2;
    if (receptora && receptora->AlCambiarCasilla) receptora->AlCambiarCasilla(&grupo, info);
    resultado = AplicarAcciones(indice);
  } else {
    restaurando_ = true;
    grupo.FijarIndice(valor_);
    restaurando_ = false;
    indice = valor_;
  }
  // The chosen value is written as chosen: the lines may have posted the row
  // (and so re-read the group) meanwhile.
  if (resultado && !programatico_ && adelante && indice >= 0) {
    if (grupo.Indice() != indice) {
      restaurando_ = true;
      grupo.FijarIndice(indice);
      restaurando_ = false;
    }
    if (!conjunto->Editando()) conjunto->Editar();
    enlace->Escribir();
  }
  if (!programatico_ && marcaUsuario_ && grupo.focusPolicy() != Qt::NoFocus) grupo.setFocus();
  valor_ = grupo.Indice() < 0 ? valor_ : grupo.Indice();
  marcaUsuario_ = false;
  Avisar(grupo);
}

void TPanelContenedor::CambioCasilla(QWidget& control) {
  if (restaurando_) return;
  auto* casilla = qobject_cast<QCheckBox*>(&control);
  if (!casilla) return;
  TEnlaceControl* enlace = TEnlaceControl::De(&control);
  if (enlace && (!enlace->Conjunto() || !enlace->Conjunto()->Activo())) return;
  auto receptora = VistaReceptora();
  const int v = casilla->isChecked() ? 1 : 0;
  if (receptora && receptora->AlEventoCasilla && receptora->AlCambiarCasilla) {
    auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente_);
    TedfControlEventoInformacion info;
    info.Tipo = 3;
    info.Fase = 1;
    info.Fuente = enlace ? enlace->Fuente() : nullptr;
    info.Evento = hoja ? hoja->ObtenerEventoID() : 0;
    receptora->AlCambiarCasilla(&control, info);
  }
  if (programatico_ || Enciende(control, v) || Confirmar(preguntaPerdida)) {
    AplicarAcciones(v);
  } else {
    restaurando_ = true;
    casilla->setChecked(!casilla->isChecked());
    if (enlace) enlace->Escribir();
    restaurando_ = false;
  }
  Avisar(control);
}

void TPanelContenedor::CambioCombo(QWidget& control) {
  auto* combo = qobject_cast<QComboBox*>(&control);
  TEnlaceControl* enlace = TEnlaceControl::De(&control);
  if (!combo || !enlace || !enlace->Campo()) return;
  int v = combo->currentIndex();
  if (combo->property("vedavLookup").toBool()) {
    TCampo* campo = enlace->Campo();
    if (!campo->EsEntero()) return;
    v = campo->EsNulo() ? 0 : int(campo->ComoEntero());
  } else if (programatico_) {
    v = combo->findText(enlace->Campo()->ComoTexto());
  }
  AplicarAcciones(v);
  valor_ = v;
  Avisar(control);
}

void TPanelContenedor::ResaltarRequeridos() {
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!control->isEnabled() || !TEnlaceControl::De(control)) continue;
    if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QPlainTextEdit*>(control) &&
        !qobject_cast<TEditBoton*>(control))
      continue;
    const QColor actual = ColorControl(*control);
    if (actual != ColorResaltado) control->setProperty("vedavColorGuardado", actual);
    FijarColorControl(*control, ColorResaltado, Qt::white);
  }
}

// --- TManija ------------------------------------------------------------------------

TManija::TManija(TPanelContenedor& contenedor, int tipo) : QFrame(&contenedor), contenedor_(contenedor), tipo_(tipo) {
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
  const QSize c = contenedor_.size();
  switch (tipo_) {
    case 0: move(0, 0); break;
    case 1: move(c.width() - width(), 0); break;
    case 2: move(c.width() - width(), c.height() - height()); break;
    default: move(0, c.height() - height()); break;
  }
}

void TManija::mousePressEvent(QMouseEvent* evento) {
  pulsado_ = evento->globalPosition().toPoint();
  if (tipo_ == 0 && menu_) menu_->popup(mapToGlobal(rect().bottomLeft()));
}

void TManija::mouseMoveEvent(QMouseEvent* evento) {
  if (!(evento->buttons() & Qt::LeftButton) || (tipo_ != 1 && tipo_ != 2)) return;
  auto props = Soporta<IItemPuntoPropiedades>(contenedor_.Componente());
  if (!props) return;
  const QPoint ahora = evento->globalPosition().toPoint();
  const QPoint delta = ahora - pulsado_;
  pulsado_ = ahora;
  props->FijarAncho(props->ObtenerAncho() + delta.x());
  int alto = contenedor_.height();
  if (tipo_ == 2) {
    props->FijarAlto(props->ObtenerAlto() + delta.y());
    alto += delta.y();
  }
  contenedor_.resize(contenedor_.width() + delta.x(), alto);
}

void TManija::mouseReleaseEvent(QMouseEvent*) { Reconstruir(); }

void TManija::Elegir(int etiqueta) {
  auto props = Soporta<IItemPuntoPropiedades>(contenedor_.Componente());
  if (!props) return;
  switch (etiqueta) {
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
  if (sujeto) vista->Refrescar(sujeto->ObtenerDueno(), rfCompleto);
}
