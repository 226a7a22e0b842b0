#include "TTecladoFormulario.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVariant>
#include <algorithm>

#include "IPropiedadesHojas.h"
#include "TGrillaDatos.h"
#include "TMnemonicosFormulario.h"
#include "TPanelContenedor.h"
#include "TPanelNavegador.h"
#include "TScrollBoxContenedor.h"
#include "TVistaFormulario.h"
#include "TipoComponente.h"

namespace {

// The member a control was made for (set by the view when it places it).
const char* const propiedadMiembro = "vedavMiembro";

// Top to bottom, then left to right: children of one parent by their place.
QList<QWidget*> HijosEnOrden(const QWidget& padre) {
  QList<QWidget*> hijos;
  for (QWidget* hijo : padre.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!hijo->isHidden() && !hijo->isWindow()) hijos.push_back(hijo);
  std::stable_sort(hijos.begin(), hijos.end(), [](const QWidget* a, const QWidget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  return hijos;
}

bool TomaTab(const QWidget& w) { return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

// The widgets inside `w` that take the focus with Tab, in reading order. A
// control that takes it itself (or hands it to its proxy, as a grid hands it
// to its table) is one stop; the parts of a composite are visited in place.
void Recoger(QWidget& w, QList<QWidget*>& lista) {
  if (QWidget* proxy = w.focusProxy()) {
    while (proxy->focusProxy()) proxy = proxy->focusProxy();
    if (TomaTab(*proxy) && !lista.contains(proxy)) lista.push_back(proxy);
    return;
  }
  if (TomaTab(w)) {
    lista.push_back(&w);
    return;
  }
  if (qobject_cast<QAbstractScrollArea*>(&w)) return;
  for (QWidget* hijo : HijosEnOrden(w)) Recoger(*hijo, lista);
}

// The shown button of the container's add/modify/delete grid of that kind.
QPushButton* BotonDeTipo(const TPanelContenedor& contenedor, int tipo) {
  auto compuesto = Soporta<IItemPuntoCompuesto>(contenedor.Componente());
  if (!compuesto) return nullptr;
  for (const PComponente& miembro : compuesto->ObtenerMiembros()) {
    auto boton = Soporta<IBotonPropiedades>(miembro);
    if (!boton || boton->ObtenerBotonTipo() != tipo) continue;
    for (QPushButton* control : contenedor.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
      if (control->property(propiedadMiembro).value<quintptr>() == reinterpret_cast<quintptr>(miembro.get()))
        return control;
  }
  return nullptr;
}

// The button kind a key stands for in a grid: 1 add, 2 modify, 3 delete.
int TipoDeTecla(const QKeyEvent& tecla) {
  if (tecla.modifiers() & ~(Qt::KeypadModifier)) return 0;
  switch (tecla.key()) {
    case Qt::Key_Insert:
      return 1;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
      return 2;
    case Qt::Key_Delete:
      return 3;
    default:
      return 0;
  }
}

}  // namespace

QList<QWidget*> OrdenLectura(const TVistaFormulario& vista) {
  QList<QWidget*> lista;
  if (TScrollBoxContenedor* externo = vista.ObtenerContenedorExterno())
    for (QWidget* fijo : HijosEnOrden(*externo->Lienzo()))
      if (qobject_cast<TPanelNavegador*>(fijo)) Recoger(*fijo, lista);
  std::vector<TPanelContenedor*> contenedores;
  for (TPanelContenedor* c : vista.ObtenerContenedores())
    if (!c->isHidden()) contenedores.push_back(c);
  std::stable_sort(contenedores.begin(), contenedores.end(), [](const QWidget* a, const QWidget* b) {
    const QPoint pa = a->mapTo(a->window(), QPoint()), pb = b->mapTo(b->window(), QPoint());
    return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
  });
  for (TPanelContenedor* c : contenedores)
    for (QWidget* control : HijosEnOrden(*c)) Recoger(*control, lista);
  return lista;
}

void PrepararTeclado(TVistaFormulario& vista) {
  const QList<QWidget*> orden = OrdenLectura(vista);
  for (qsizetype i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
  for (TPanelContenedor* c : vista.ObtenerContenedores()) {
    if (TipoComponente(c->Componente()) != 10) continue;
    for (TGrillaDatos* grilla : c->findChildren<TGrillaDatos*>(Qt::FindDirectChildrenOnly)) {
      if (grilla->property("vedavTeclasGrilla").toBool()) continue;
      grilla->setProperty("vedavTeclasGrilla", true);
      grilla->ConTabla([](QTableView& tabla) { new TTeclasGrilla(tabla); });
    }
  }
  AsignarMnemonicos(vista);
}

TTeclasGrilla::TTeclasGrilla(QWidget& tabla) : QObject(&tabla) { tabla.installEventFilter(this); }

bool TTeclasGrilla::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride) return false;
  auto* tecla = static_cast<QKeyEvent*>(evento);
  const int tipo = TipoDeTecla(*tecla);
  auto* tabla = qobject_cast<QWidget*>(objeto);
  auto* contenedor = tabla && tabla->parentWidget() ? qobject_cast<TPanelContenedor*>(tabla->parentWidget()->parentWidget())
                                                    : nullptr;
  QPushButton* boton = tipo && contenedor ? BotonDeTipo(*contenedor, tipo) : nullptr;
  if (!boton || boton->isHidden() || !boton->isEnabled()) return false;
  // The grid keeps the key from the window's shortcuts (Delete clears text there).
  evento->accept();
  if (evento->type() == QEvent::KeyPress) boton->click();
  return true;
}
