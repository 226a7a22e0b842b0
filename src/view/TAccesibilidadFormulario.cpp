#include "TAccesibilidadFormulario.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <algorithm>
#include <vector>

#include "ColorPlataforma.h"
#include "ExpandirAnio.h"
#include "IComponentePresentadorMVP.h"
#include "IControlDatos.h"
#include "IFicha.h"
#include "PropiedadDinamica.h"
#include "TGrillaDatos.h"
#include "TPanelContenedor.h"
#include "TPanelNavegador.h"
#include "TVistaFormulario.h"
#include "TipoComponente.h"

namespace {

// What each named control keeps, so its description can be rebuilt when its
// state changes (a row added, a field filled).
const char* const kSeccion = "vedavAccesibleSeccion";
const char* const kRequerido = "vedavAccesibleRequerido";
const char* const kFalta = "vedavAccesibleFalta";
const char* const kConectada = "vedavAccesibleConectada";
const QString kNombreMarca = QStringLiteral("vedavMarcaFaltante");

// A point or subpoint of the definition: the lines it spans and its text as
// the explorer shows it ("1.1 Director de la actividad").
struct TSeccion {
  int desde = 0, hasta = 0;
  QString texto;
};

void AgregarSeccion(std::vector<TSeccion>& secciones, const PPunto& punto) {
  const QString texto =
      (ExpandirAnio(punto->ObtenerNombre()).trimmed() + QLatin1Char(' ') + ExpandirAnio(punto->ObtenerTitulo()).trimmed())
          .trimmed();
  secciones.push_back({punto->ObtenerLinea(), punto->ObtenerLinea() + punto->ObtenerLineas(), texto});
}

std::vector<TSeccion> Secciones(const IComponentePresentadorMVP& presentador) {
  std::vector<TSeccion> secciones;
  for (int i = 0; i < presentador.CantidadPuntos(); ++i) {
    const PPunto punto = presentador.ObtenerPunto(i);
    if (!punto) continue;
    AgregarSeccion(secciones, punto);
    for (int j = 0; j < punto->CantidadSubpuntos(); ++j)
      if (const PPunto sub = punto->ObtenerSubpunto(j)) AgregarSeccion(secciones, sub);
  }
  return secciones;
}

// The narrowest section whose lines hold that line.
QString SeccionDe(const std::vector<TSeccion>& secciones, int linea) {
  const TSeccion* mejor = nullptr;
  for (const TSeccion& s : secciones)
    if (s.desde < linea && linea < s.hasta && !s.texto.isEmpty() && (!mejor || s.hasta - s.desde < mejor->hasta - mejor->desde))
      mejor = &s;
  return mejor ? mejor->texto : QString();
}

// The title label among the container's own controls (a composite's title).
QLabel* EtiquetaPropia(const QWidget& contenedor) {
  for (QObject* hijo : contenedor.children()) {
    auto* etiqueta = qobject_cast<QLabel*>(hijo);
    if (etiqueta && !ComoControlDatos(etiqueta) && !etiqueta->isHidden() && !etiqueta->text().trimmed().isEmpty())
      return etiqueta;
  }
  return nullptr;
}

int FilasDe(const QWidget& control) {
  if (auto* grilla = qobject_cast<const TGrillaDatos*>(&control)) return grilla->Modelo()->rowCount();
  return -1;
}

QString Descripcion(const QWidget& control) {
  QStringList partes;
  if (Propiedad(control, kFalta).toBool())
    partes << TAccesibilidadFormulario::TextoFalta();
  else if (Propiedad(control, kRequerido).toBool())
    partes << TAccesibilidadFormulario::TextoObligatorio();
  const QString seccion = Propiedad(control, kSeccion).toString();
  if (!seccion.isEmpty() && seccion != control.accessibleName()) partes << seccion;
  if (const int filas = FilasDe(control); filas >= 0)
    partes << (filas == 1 ? QStringLiteral("1 fila") : QStringLiteral("%1 filas").arg(filas));
  if (auto* grilla = qobject_cast<const TGrillaDatos*>(&control))
    if (const QStringList marcadas = grilla->FilasResaltadas(); !marcadas.isEmpty()) {
      // Which rows, numbered as they are shown, and what each lacks.
      std::vector<std::pair<int, QString>> filas;
      for (const QString& fila : marcadas) {
        const int n = fila.toInt();
        const int mostrada = grilla->DesdeFuente(grilla->Modelo()->index(n, 0)).row() + 1;
        filas.emplace_back(mostrada, QStringLiteral("fila %1 (%2)").arg(mostrada).arg(grilla->Faltantes(n).join(QStringLiteral(", "))));
      }
      std::sort(filas.begin(), filas.end());
      QStringList cuales;
      for (const auto& fila : filas) cuales << fila.second;
      partes << (marcadas.size() == 1 ? QStringLiteral("1 fila con datos obligatorios que faltan: ")
                                      : QStringLiteral("%1 filas con datos obligatorios que faltan: ").arg(marcadas.size())) +
                    cuales.join(QStringLiteral(", "));
    }
  return partes.join(QStringLiteral("; "));
}

// The description goes to the control and to the part that takes the focus
// (the editor of a date, the table of a grid), which is what a screen reader
// announces.
void AplicarDescripcion(QWidget& control) {
  const QString texto = Descripcion(control);
  control.setAccessibleDescription(texto);
  if (QWidget* foco = control.focusProxy()) foco->setAccessibleDescription(texto);
  if (auto* grilla = qobject_cast<TGrillaDatos*>(&control); grilla && grilla->Tabla())
    grilla->Tabla()->setAccessibleDescription(texto);
}

void AplicarNombre(QWidget& control, const QString& nombre) {
  if (auto* grilla = qobject_cast<TGrillaDatos*>(&control)) {
    grilla->FijarNombreAccesible(nombre);
    // The row count follows the grid's rows.
    if (!Propiedad(control, kConectada).toBool()) {
      control.setProperty(kConectada, true);
      QAbstractItemModel* modelo = grilla->Modelo();
      auto actualizar = [grilla] { AplicarDescripcion(*grilla); };
      QObject::connect(modelo, &QAbstractItemModel::rowsInserted, grilla, actualizar);
      QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, grilla, actualizar);
      QObject::connect(modelo, &QAbstractItemModel::modelReset, grilla, actualizar);
      QObject::connect(modelo, &QAbstractItemModel::layoutChanged, grilla, actualizar);
    }
  } else if (IControlDatos* datos = ComoControlDatos(&control)) {
    datos->FijarNombreAccesible(nombre);
  } else {
    control.setAccessibleName(nombre);
  }
  if (QWidget* foco = control.focusProxy()) foco->setAccessibleName(nombre);
}

bool EsControlNombrable(QWidget* control) {
  return ComoControlDatos(control) || qobject_cast<TGrillaDatos*>(control);
}

// A dashed frame laid over a required field that is still empty: a sign that
// does not rest on colour alone. It lets every mouse event through and
// follows the control's size.
class TMarcaFaltante : public QWidget {
 public:
  explicit TMarcaFaltante(QWidget& control) : QWidget(&control) {
    setObjectName(kNombreMarca);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    control.installEventFilter(this);
    setGeometry(control.rect());
    raise();
  }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (objeto == parent() && evento->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter pintor(this);
    // White and black dashes: seen on the red field, in grey and in colour.
    const QRect caja = rect().adjusted(1, 1, -2, -2);
    QPen pluma(Qt::white, 2, Qt::DashLine);
    pintor.setPen(pluma);
    pintor.drawRect(caja);
    pluma.setColor(Qt::black);
    pluma.setDashOffset(3);
    pluma.setWidth(1);
    pintor.setPen(pluma);
    pintor.drawRect(caja.adjusted(-1, -1, 1, 1));
  }
};

// The form's drop-down lists as assistive technology sees them. Qt's own
// combo box on Linux reads its current text as its name and leaves the label
// to a relation with a sibling label, which the form's lists do not have (a
// list's title is often a line of its own above it). This one reads the
// accessible name the form gives it, the current text as its value, and
// keeps the list of choices as its child and "showMenu" as its action.
class TAccesibleLista : public QAccessibleWidget {
 public:
  explicit TAccesibleLista(QComboBox* lista) : QAccessibleWidget(lista, QAccessible::ComboBox) {
    addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Lista()->currentText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State estado = QAccessibleWidget::state();
    estado.expandable = true;
    estado.hasPopup = true;
    const bool abierta = Lista()->view() && Lista()->view()->isVisible();
    estado.expanded = abierta;
    estado.collapsed = !abierta;
    return estado;
  }
  int childCount() const override { return Lista()->view() ? 1 : 0; }
  QAccessibleInterface* child(int indice) const override {
    return indice == 0 && Lista()->view() ? QAccessible::queryAccessibleInterface(Lista()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* hijo) const override {
    return hijo && Lista()->view() && hijo->object() == Lista()->view() ? 0 : -1;
  }
  QStringList actionNames() const override {
    return QStringList{QAccessibleActionInterface::showMenuAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& accion) override {
    if (accion == QAccessibleActionInterface::showMenuAction() || accion == QAccessibleActionInterface::pressAction())
      Lista()->showPopup();
    else
      QAccessibleWidget::doAction(accion);
  }

 private:
  QComboBox* Lista() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* FabricaAccesible(const QString&, QObject* objeto) {
  // Asked with each class name of the object, most derived first, before
  // Qt's own factory is asked with QComboBox.
  if (auto* lista = qobject_cast<QComboBox*>(objeto); lista && !lista->isEditable() && ComoControlDatos(lista))
    return new TAccesibleLista(lista);
  return nullptr;
}

// Installed when the program starts: Qt keeps the interface it first made
// for a widget, and widgets tell their changes from their first moment on.
[[maybe_unused]] const bool fabricaInstalada = (QAccessible::installFactory(&FabricaAccesible), true);

}  // namespace

QString TAccesibilidadFormulario::SinMnemonico(const QString& texto) {
  QString limpio;
  limpio.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    // "&x" reads "x"; "&&" reads "&".
    if (texto[i] == QLatin1Char('&') && ++i >= texto.size()) break;
    limpio += texto[i];
  }
  return limpio.simplified();
}

void TAccesibilidadFormulario::Nombrar(TVistaFormulario& vista) {
  const auto presentador = vista.ObtenerPresentador();
  const std::vector<TSeccion> secciones = presentador ? Secciones(*presentador) : std::vector<TSeccion>{};
  // The text of a plain title line: the label of the control that follows it.
  QString etiquetaAnterior;
  QLabel* tituloAnterior = nullptr;
  for (TPanelContenedor* contenedor : vista.ObtenerContenedores()) {
    const PComponente componente = contenedor->Componente();
    if (!componente || contenedor->isHidden()) continue;
    const int tipo = TipoComponente(componente);
    const QString seccion = SeccionDe(secciones, componente->ObtenerLinea());
    if (tipo == 0) {
      if (QLabel* etiqueta = EtiquetaPropia(*contenedor)) {
        etiquetaAnterior = SinMnemonico(etiqueta->text());
        tituloAnterior = etiqueta;
      }
      continue;
    }
    QString etiqueta;
    // The label whose mnemonic takes the cursor to this control.
    QLabel* titulo = EtiquetaPropia(*contenedor);
    if (titulo) etiqueta = SinMnemonico(titulo->text());
    if (etiqueta.isEmpty()) {
      etiqueta = etiquetaAnterior;
      titulo = tituloAnterior;
    }
    etiquetaAnterior.clear();
    tituloAnterior = nullptr;
    if (tipo == 18) {
      // The navigator names its own parts; it tells the section too.
      if (auto* navegador = contenedor->findChild<TPanelNavegador*>()) navegador->setAccessibleDescription(seccion);
      continue;
    }
    auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente);
    if (etiqueta.isEmpty() && hoja) {
      // No label beside it: its description, as the program's messages use it.
      etiqueta = hoja->ObtenerDescripcion().trimmed();
      if (!etiqueta.isEmpty()) etiqueta[0] = etiqueta[0].toUpper();
    }
    const bool requerido = hoja && (hoja->ObtenerRequerido() == 1 || hoja->ObtenerRequerido() == 3);
    for (QObject* hijo : contenedor->children()) {
      auto* control = qobject_cast<QWidget*>(hijo);
      if (!control || !EsControlNombrable(control)) continue;
      if (titulo) {
        // The part that takes the cursor (a grid's table): a label's
        // shortcut focuses its buddy only when the buddy takes focus itself.
        QWidget* destino = control;
        while (destino->focusProxy()) destino = destino->focusProxy();
        if (titulo->buddy() != destino) titulo->setBuddy(destino);
        titulo = nullptr;
      }
      AplicarNombre(*control, etiqueta);
      control->setProperty(kSeccion, seccion);
      // Not required reads as no mark at all: most controls need none.
      if (requerido || Propiedad(*control, kRequerido).isValid()) control->setProperty(kRequerido, requerido);
      // The sign goes with the red: a refresh that gave the field its own
      // colour back takes the sign away too.
      if (IControlDatos* datos = ComoControlDatos(control)) MarcarFaltante(*control, datos->Color() == kColorRequerido);
      AplicarDescripcion(*control);
    }
  }
}

void TAccesibilidadFormulario::MarcarFaltante(QWidget& control, bool falta) {
  if (Faltante(control) == falta) return;
  control.setProperty(kFalta, falta);
  QWidget* marca = control.findChild<QWidget*>(kNombreMarca, Qt::FindDirectChildrenOnly);
  if (falta && !marca) {
    marca = new TMarcaFaltante(control);
    marca->show();
  } else if (!falta && marca) {
    delete marca;
  }
  AplicarDescripcion(control);
}

void TAccesibilidadFormulario::Describir(QWidget& control) { AplicarDescripcion(control); }

bool TAccesibilidadFormulario::Faltante(const QWidget& control) { return control.property(kFalta).toBool(); }
