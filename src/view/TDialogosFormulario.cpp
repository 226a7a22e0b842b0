// The modal dialogs of the form presenter: the detail dialog of add/modify
// grids and buttons, and the selection dialog of selection boxes. Each is a
// presenter and view of its own on a dialog window, run through the
// interaction service.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ColoresEDF.h"
#include "IControlDatos.h"
#include "ModoDiseno.h"
#include "TCampo.h"
#include "TComponentePresentadorMVP.h"
#include "TConjuntoDatos.h"
#include "TFuenteDatos.h"
#include "TItemPuntoCompuesto.h"
#include "TPanelContenedor.h"
#include "TScrollBoxContenedor.h"
#include "TServicioInteraccion.h"
#include "TVistaFormulario.h"
#include "edfDBFunciones.h"

namespace {

// The dialog window: asks before cancelling unsaved changes and checks the
// required values on OK.
class TDialogoDetalle : public QDialog {
 public:
  using QDialog::QDialog;
  // Held weakly so the dialog does not keep the nested presenter alive; RevisarRequeridos locks it
  // and does nothing once it has gone.
  std::weak_ptr<TComponentePresentadorMVP> presentador;
  // Set by MostrarDetalle only for the modal run and cleared right after it. While it is null, as
  // in selection dialogs, no confirmation is asked on cancelling.
  QPointer<TConjuntoDatos> editado;

  // Runs for OK, Cancel, the close button and the print result alike. Returning without calling
  // QDialog::done keeps the dialog open.
  void done(int resultado) override {
    // A text typed and not yet written: accepting writes it first, and a
    // value its field cannot take keeps the dialog open with every value as
    // typed (the control has said so once and has the focus); cancelling
    // counts it as a change to ask about.
    bool pendiente = false;
    // findChildren walks every descendant, so controls nested inside containers are included.
    for (QWidget* hijo : findChildren<QWidget*>()) {
      IControlDatos* control = ComoControlDatos(hijo);
      if (!control || !control->Modificado()) continue;
      if (resultado != QDialog::Accepted) {
        pendiente = true;
      } else if (!control->ActualizarRegistro()) {
        // The first control whose write fails stops the loop and keeps the dialog open; the
        // controls after it are not written.
        return;
      }
    }
    // The question is asked only when the edited dataset is in edit and has changes or typed text
    // still pending. The print result closes without asking, and answering no keeps the dialog
    // open.
    if (resultado != QDialog::Accepted && resultado != ResultadoImprimir && editado && editado->Editando() &&
        (editado->Modificado() || pendiente) &&
        !Confirmar(QStringLiteral("¿Está seguro que desea cancelar los cambios?")))
      return;
    // Runs after every pending text was written. It reports missing values through the callback,
    // but QDialog::done still runs afterwards.
    if (resultado == QDialog::Accepted) RevisarRequeridos();
    QDialog::done(resultado);
  }

  // Checks each enabled container whose property sheet marks it required (value 1). It looks up
  // the bound field in the presenter's datasets and reports each missing one through the
  // presenter's missing-required callback, after moving the focus to that container.
  void RevisarRequeridos() {
    auto p = presentador.lock();
    auto vista = p ? p->Vista() : nullptr;
    if (!vista) return;
    // Moving the focus away posts what the focused control holds.
    if (QWidget* foco = focusWidget()) foco->clearFocus();
    for (TPanelContenedor* c : vista->ObtenerContenedores()) {
      // A container whose component offers no property sheet is skipped.
      auto hoja = Soporta<IItemPuntoHojaPropiedades>(c->Componente());
      if (!c->isEnabled() || !hoja || hoja->ObtenerRequerido() != 1) continue;
      TFuenteDatos* fuente = BuscarFuenteDatos(p->ObtenerConjuntosDatos(), hoja->ObtenerTabla());
      TConjuntoDatos* conjunto = fuente ? fuente->ConjuntoDatos() : nullptr;
      // An unknown table, an inactive dataset or an unknown field leaves campo null, and that
      // counts as missing. So does a null field or one whose text is empty.
      TCampo* campo = conjunto && conjunto->Activo() ? conjunto->BuscarCampo(hoja->ObtenerCampo()) : nullptr;
      if (campo && !campo->EsNulo() && !campo->ComoTexto().isEmpty()) continue;
      const auto alFaltar = p->ObtenerAlFaltarRequerido();
      // Without a callback nothing is reported and the focus is not moved.
      if (!alFaltar) continue;
      // The plural flag picks the pair "los"/"las" or "el"/"la", and ObtenerArticulo picks the
      // first of the pair. For example, plural with the article flag set gives "Debe especificar
      // los <descripción>.".
      const QString articulo = hoja->ObtenerPlural() ? (hoja->ObtenerArticulo() ? QStringLiteral("los") : QStringLiteral("las"))
                                                     : (hoja->ObtenerArticulo() ? QStringLiteral("el") : QStringLiteral("la"));
      const auto hijos = c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      // Focus goes to the container's last direct child widget before the callback runs.
      if (!hijos.isEmpty()) hijos.last()->setFocus();
      alFaltar(p->ObtenerPuntoActual(), p->ObtenerSubpuntoActual(), hoja->ObtenerEventoID(),
               QStringLiteral("Debe especificar %1 %2.").arg(articulo, hoja->ObtenerDescripcion()));
    }
  }
};

// Each button is 75×24 at height 10. The left position lasts only for the print button; the resize
// filter moves Aceptar and Cancelar.
QPushButton* Boton(QWidget* barra, const QString& texto, int izq) {
  auto* boton = new QPushButton(texto, barra);
  boton->setGeometry(izq, 10, 75, 24);
  return boton;
}

// The button bar along the bottom of a dialog.
QWidget* BarraBotones(TDialogoDetalle& dialogo, bool editable, QColor fondo) {
  auto* barra = new QWidget(&dialogo);
  barra->setObjectName(QStringLiteral("BarraBotones"));
  // Fixed height, so the dialog's layout gives all the remaining height to the host widget.
  barra->setFixedHeight(42);
  barra->setAutoFillBackground(true);
  QPalette paleta = barra->palette();
  paleta.setColor(QPalette::Window, fondo);
  barra->setPalette(paleta);
  auto* separador = new QFrame(barra);
  separador->setFrameShape(QFrame::HLine);
  separador->setFrameShadow(QFrame::Sunken);
  // The width of 400 is a starting value; the resize filter replaces it with the bar width minus
  // 23.
  separador->setGeometry(12, 0, 400, 2);
  TScrollBoxContenedor::AnclarDerecha(*separador, false);
  // Only in design mode. This button closes with ResultadoImprimir, which done lets through
  // without asking about changes and without the required check.
  if (ModoDiseno)
    QObject::connect(Boton(barra, QStringLiteral("&Imprimir"), 10), &QPushButton::clicked, &dialogo,
                     [&dialogo] { dialogo.done(ResultadoImprimir); });
  if (editable) {
    // Created at x 0; the resize filter finds it by its object name and places it.
    auto* aceptar = Boton(barra, QStringLiteral("&Aceptar"), 0);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    // Being the default button, Enter in the dialog presses it.
    aceptar->setDefault(true);
    QObject::connect(aceptar, &QPushButton::clicked, &dialogo, &QDialog::accept);
  }
  // A dialog that is not editable gets only this button, labelled Cerrar, which still rejects.
  auto* cancelar = Boton(barra, editable ? QStringLiteral("&Cancelar") : QStringLiteral("&Cerrar"), 0);
  cancelar->setObjectName(QStringLiteral("Cancelar"));
  QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
  // Buttons keep to the right edge.
  struct TAjuste : QObject {
    QWidget* barra;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Resize) {
        const int w = barra->width();
        // The separator is the bar's only QFrame child.
        if (auto* s = barra->findChild<QFrame*>()) s->setGeometry(12, 0, w - 23, 2);
        if (auto* a = barra->findChild<QPushButton*>(QStringLiteral("Aceptar"))) a->move(w - a->width() - 96, 10);
        if (auto* c = barra->findChild<QPushButton*>(QStringLiteral("Cancelar"))) c->move(w - c->width() - 10, 10);
      }
      // Returning false lets the resize reach the bar as usual.
      return false;
    }
  };
  // Parented to the bar, so it is deleted together with it.
  auto* ajuste = new TAjuste;
  ajuste->setParent(barra);
  ajuste->barra = barra;
  barra->installEventFilter(ajuste);
  return barra;
}

// Client size from the controls of the child's inner container.
QSize Medida(TVistaFormulario& vista, int extraAlto) {
  const int borde = vista.ObtenerBorde();
  int abajo = 0, derecha = 0, izquierda = 0;
  bool primero = true;
  // The bottom is the lowest edge of any visible container. The left comes from the first visible
  // container only, and the right is the furthest right edge.
  for (TPanelContenedor* c : vista.ObtenerContenedores()) {
    if (c->isHidden()) continue;
    // The +1 is needed because QRect::bottom() is inclusive.
    abajo = std::max(abajo, c->geometry().bottom() + 1);
    if (primero) {
      izquierda = c->x();
      derecha = c->geometry().right() + 1;
      primero = false;
    }
    derecha = std::max(derecha, c->geometry().right() + 1);
  }
  // The border is added on both sides, and a left offset under 21 px is subtracted. With right
  // edge 400 and border 10: a first container at x 5 gives 415, one at x 30 gives 420.
  int ancho = derecha + 2 * borde - (izquierda < 21 ? izquierda : 0);
  int alto = abajo + 2 * borde + extraAlto;
  // Without a primary screen, a 1600×1000 area is used.
  const QRect pantalla = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1600, 1000);
  // The height is capped at the available screen height minus 80.
  alto = std::min(alto, pantalla.height() - 80);
  // When the content is taller than the capped height, 16 px are added to the width.
  if (abajo > alto) ancho += 16;
  // The result is never smaller than 300×80.
  return {std::max(ancho, 300), std::max(alto, 80)};
}

}  // namespace

// Shared set-up of both dialogs: the nested triad on a dialog window.
class TDialogoFormulario {
 public:
  // Builds the dialog on the active window with a nested presenter and form view on a host widget,
  // and the button bar below it. The child shares the parent's root presenter, datasets, modules
  // and view callbacks. The selection dialog later inserts its panel at layout index 1, between
  // the host and the bar.
  TDialogoFormulario(TComponentePresentadorMVP& padre, bool editable, bool fondoEstatico)
      : dialogo(new TDialogoDetalle(QApplication::activeWindow())) {
    dialogo->setObjectName(QStringLiteral("DialogoFormulario"));
    // Fixed size, with a title bar, system menu and close button, and no minimize or maximize
    // hints.
    dialogo->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                            Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont tahoma = dialogo->font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    dialogo->setFont(tahoma);
    auto* disposicion = new QVBoxLayout(dialogo.get());
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(0);
    auto* anfitrion = new QWidget(dialogo.get());
    disposicion->addWidget(anfitrion, 1);
    vista = std::make_shared<TVistaFormulario>(anfitrion);
    auto raiz = std::make_shared<TItemPuntoCompuesto>();
    // Created over an empty composite point; Cargar fills it.
    hijo = TPresentadorMVP::Crear<TComponentePresentadorMVP>(raiz, vista);
    auto padreRef = Como<IComponentePresentadorMVP>(padre.shared_from_this());
    // Every nested level points at the same top presenter: the parent's root when it has one,
    // otherwise the parent itself.
    hijo->FijarPresentadorRaiz(padre.ObtenerPresentadorRaiz() ? padre.ObtenerPresentadorRaiz() : padreRef);
    // Defaults only; MostrarDetalle sets both flags again.
    hijo->FijarSinListaTablas(false);
    hijo->FijarEsDetalle(true);
    auto vistaPadre = padre.Vista();
    vista->FijarMarcosContenedores(false);
    vista->FijarSeleccionables(false);
    vista->FijarBorde(10);
    // A parent without a view leaves read-only mode and the callbacks at their defaults.
    if (vistaPadre) {
      vista->FijarSoloLectura(vistaPadre->ObtenerSoloLectura());
      vista->AlBoton = vistaPadre->AlBoton;
      vista->AlIniciarDetalle = vistaPadre->AlIniciarDetalle;
      vista->AlNavegar = vistaPadre->AlNavegar;
    }
    // The same dataset objects as the parent, so edits made in the dialog are edits of the
    // parent's data.
    hijo->FijarConjuntosDatos(padre.ObtenerConjuntosDatos(), padre.ObtenerPuntosConjuntos());
    hijo->ObtenerModulosDatos() = padre.ObtenerModulosDatos();
    dialogo->presentador = hijo;
    // A point with a static background uses the application palette's window colour; any other
    // point uses the template colour.
    fondo = fondoEstatico ? QApplication::palette().color(QPalette::Window) : ColorDesdeEDF(ValoresPlantillaFondo());
    barra = BarraBotones(*dialogo, editable, fondo);
    disposicion->addWidget(barra);
    // The parent holds the child here until MostrarSeleccion or MostrarDetalle resets detalle_
    // after the dialog object is gone.
    padre.detalle_ = hijo;
  }

  // Loads the point through the main definition, the child container locked.
  void Cargar(TComponentePresentadorMVP& padre, int punto) {
    // The definition is taken from the root presenter when there is one, otherwise from the
    // parent.
    auto archivo = padre.ObtenerPresentadorRaiz() ? padre.ObtenerPresentadorRaiz()->ObtenerArchivoEDF()
                                                  : padre.ObtenerArchivoEDF();
    // Locked during the load and unlocked both on success and before rethrowing a failure, so the
    // container is never left locked.
    vista->ObtenerContenedorExterno()->FijarBloqueado(true);
    try {
      archivo->CargarPuntoEn(hijo, punto);
    } catch (...) {
      vista->ObtenerContenedorExterno()->FijarBloqueado(false);
      throw;
    }
    vista->ObtenerContenedorExterno()->FijarBloqueado(false);
    // The load was not shown while locked: build now.
    vista->Refrescar(Soporta<IInterfaz>(hijo->ObtenerModelo()).get(), rfCompleto);
  }

  // Applies the background to the dialog and to the inner container's canvas. Both callers call it
  // after Cargar.
  void Colorear() {
    QPalette paleta = dialogo->palette();
    paleta.setColor(QPalette::Window, fondo);
    dialogo->setPalette(paleta);
    QPalette interno = vista->ObtenerContenedorInterno()->Lienzo()->palette();
    interno.setColor(QPalette::Window, fondo);
    vista->ObtenerContenedorInterno()->Lienzo()->setPalette(interno);
  }

  // First the child's group is released and its view detached; then the dialog window is deleted
  // with all its widgets, the bar included.
  ~TDialogoFormulario() {
    // The child's group and members hold each other.
    hijo->Liberar();
    hijo->SoltarVista();
    dialogo.reset();
  }

  // The dialog owns, through Qt parenting, the host, the bar and any extra panel.
  std::unique_ptr<TDialogoDetalle> dialogo;
  std::shared_ptr<TVistaFormulario> vista;
  std::shared_ptr<TComponentePresentadorMVP> hijo;
  QWidget* barra = nullptr;
  QColor fondo;
};

namespace {
// Returns an empty title for an index outside the definition's points.
QString TituloPunto(TComponentePresentadorMVP& p, int punto) {
  auto archivo = p.ObtenerPresentadorRaiz() ? p.ObtenerPresentadorRaiz()->ObtenerArchivoEDF() : p.ObtenerArchivoEDF();
  return punto >= 0 && punto < archivo->CantidadPuntos() ? archivo->ObtenerPunto(punto)->ObtenerTitulo() : QString();
}
// Returns false for an index outside the definition's points.
bool FondoEstatico(TComponentePresentadorMVP& p, int punto) {
  auto archivo = p.ObtenerPresentadorRaiz() ? p.ObtenerPresentadorRaiz()->ObtenerArchivoEDF() : p.ObtenerArchivoEDF();
  return punto >= 0 && punto < archivo->CantidadPuntos() && archivo->ObtenerPunto(punto)->ObtenerFondoEstatico();
}
}  // namespace

// Returns false at once when the parent view has its controls disabled, and true only when the
// dialog is accepted. otro is read and written: a non-empty value on entry pre-checks the box and
// disables the list. On return it holds the edit's text if the box was checked, and is empty
// otherwise.
bool TComponentePresentadorMVP::MostrarSeleccion(int punto, QString& otro, const QString& campoClave,
                                                 const QString& tabla, bool conOtro) {
  auto vistaPadre = Vista();
  if (vistaPadre && vistaPadre->ObtenerControlesDeshabilitados()) return false;
  if (vistaPadre && vistaPadre->AlIniciarDetalle) vistaPadre->AlIniciarDetalle({punto, -1});
  // With no current point (-1), this call records its point as the initial dialog point when that
  // is still 0, and the cleanup resets it to 0.
  const bool todo = ObtenerPuntoActual() == -1;
  int resultado = QDialog::Rejected;
  {
    TDialogoFormulario d(*this, true, FondoEstatico(*this, punto));
    // Runs on any exit from the block, exceptions included. Being declared after d, it is
    // destroyed before the dialog.
    struct TLimpieza {
      TComponentePresentadorMVP& p;
      bool todo;
      ~TLimpieza() {
        if (todo) DialogosFormulario::FijarPuntoInicialDialogo(0);
        DialogosFormulario::FijarControlOrigen(nullptr);
        p.otroEdit_ = nullptr;
      }
    } limpieza{*this, todo};
    d.Cargar(*this, punto);
    d.dialogo->setWindowTitle(QStringLiteral("Seleccionar ") + TituloPunto(*this, punto));
    if (todo && DialogosFormulario::PuntoInicialDialogo() == 0) DialogosFormulario::FijarPuntoInicialDialogo(punto);
    // Adds 38 px of height to the containers' extent.
    QSize medida = Medida(*d.vista, 38);
    QCheckBox* casilla = nullptr;
    if (conOtro) {
      // An unknown table leaves otroConjunto_ null, and the toggle handler then does not move any
      // dataset.
      TFuenteDatos* fuente = BuscarFuenteDatos(fuentes_, tabla);
      otroConjunto_ = fuente ? fuente->ConjuntoDatos() : nullptr;
      otroCampo_ = campoClave;
      // The panel adds 50 px, and the checkbox and edit widths are set from this widened measure
      // minus 23.
      medida.rheight() += 50;
      auto* panel = new QWidget(d.dialogo.get());
      panel->setObjectName(QStringLiteral("PanelOtro"));
      panel->setFixedHeight(50);
      casilla = new QCheckBox(QStringLiteral("Escribir una opción que no se encuentra en la lista"), panel);
      casilla->setObjectName(QStringLiteral("CasillaOtro"));
      casilla->setGeometry(12, 2, medida.width() - 23, 17);
      auto* edit = new QLineEdit(otro, panel);
      edit->setObjectName(QStringLiteral("EditOtro"));
      edit->setGeometry(12, 20, medida.width() - 23, 21);
      otroEdit_ = edit;
      // The checkbox, its bold label and the edit all start from whether otro is empty.
      const bool marcado = !otro.isEmpty();
      casilla->setChecked(marcado);
      QFont negrita = casilla->font();
      negrita.setBold(marcado);
      casilla->setFont(negrita);
      edit->setEnabled(marcado);
      // A read-only parent disables the whole panel, checkbox included.
      if (vistaPadre && vistaPadre->ObtenerSoloLectura()) panel->setEnabled(false);
      auto* interno = d.vista->ObtenerContenedorInterno();
      // Checking enables the edit, disables the list, bolds the label, focuses the edit and calls
      // Localizar with 1000 on otroCampo_. Unchecking re-enables the list and moves the dataset to
      // its first row.
      QObject::connect(casilla, &QCheckBox::toggled, casilla, [this, casilla, edit, interno](bool marcadoAhora) {
        edit->setEnabled(marcadoAhora);
        interno->setEnabled(!marcadoAhora);
        QFont f = casilla->font();
        f.setBold(marcadoAhora);
        casilla->setFont(f);
        if (marcadoAhora) {
          edit->setFocus();
          if (otroConjunto_ && otroConjunto_->Activo()) otroConjunto_->Localizar({otroCampo_}, {1000});
        } else if (otroConjunto_ && otroConjunto_->Activo()) {
          otroConjunto_->Primero();
        }
      });
      // Index 1 places the panel between the host and the button bar.
      qobject_cast<QVBoxLayout*>(d.dialogo->layout())->insertWidget(1, panel);
    }
    d.Colorear();
    // The list is disabled while otro is non-empty, matching the checkbox.
    d.vista->ObtenerContenedorInterno()->setEnabled(otro.isEmpty());
    d.dialogo->resize(medida);
    if (vistaPadre && vistaPadre->AlAbrirDetalle) vistaPadre->AlAbrirDetalle({punto, -1});
    resultado = Interaccion().Dialogo(*d.dialogo);
    // Read before d goes away; TLimpieza then clears otroEdit_.
    otro = otroEdit_ && otroEdit_->isEnabled() ? otroEdit_->text() : QString();
    // The closing callback goes to the root presenter's view when there is a root, otherwise to
    // the parent's view. No data source is passed here.
    auto raiz = raiz_ ? Soporta<TVistaFormulario>(raiz_->ObtenerVista()) : vistaPadre;
    if (raiz && raiz->AlCerrarDetalle)
      raiz->AlCerrarDetalle({punto, DialogosFormulario::PuntoInicialDialogo(), resultado, nullptr});
  }
  // Reset only after d has been destroyed.
  detalle_.reset();
  return resultado == QDialog::Accepted;
}

// Returns true only when accepted. After building and loading the dialog, it may start a
// transaction and put the first table's dataset into edit or append. OK copies the key, saves and
// commits; any other close cancels and rolls back, except the print result, which leaves both
// untouched.
bool TComponentePresentadorMVP::MostrarDetalle(int punto, std::optional<QStringList> tablas,
                                               const QString& campoClave, int accion, bool editable, bool ancho,
                                               bool transaccion, bool editarPrimero) {
  auto vistaPadre = Vista();
  if (vistaPadre && vistaPadre->ObtenerControlesDeshabilitados()) return false;
  // The flag holds for this call only: a later dialog opened with its
  // table list posts and cancels as usual.
  struct TRestaurarSinLista {
    // Restores sinListaTablas_ on every return and on exceptions.
    bool& flag;
    bool antes;
    ~TRestaurarSinLista() { flag = antes; }
  } restaurarSinLista{sinListaTablas_, sinListaTablas_};
  // With no list given, the list is empty and sinListaTablas_ is true for this call.
  if (!tablas) {
    tablas = QStringList();
    sinListaTablas_ = true;
  }
  // An empty list gets one empty name, so first() is always valid.
  if (tablas->isEmpty()) tablas->append(QString());
  TFuenteDatos* relacionada = nullptr;
  // With a second table and a key field, a related dataset with no rows shows a message and
  // returns false before any dialog is built.
  if (tablas->size() > 1 && !campoClave.isEmpty()) {
    relacionada = BuscarFuenteDatos(fuentes_, tablas->at(1));
    if (relacionada && relacionada->ConjuntoDatos() && relacionada->ConjuntoDatos()->EstaVacio()) {
      MostrarInformacion(QStringLiteral(
          "Es imposible agregar información debido a que no se han agregado datos para seleccionar. Complete "
          "primero la información relacionada para continuar."));
      return false;
    }
  }
  if (vistaPadre && vistaPadre->AlIniciarDetalle) vistaPadre->AlIniciarDetalle({punto, -1});
  const bool todo = ObtenerPuntoActual() == -1;
  TFuenteDatos* fuenteEditada = BuscarFuenteDatos(fuentes_, tablas->first());
  TConjuntoDatos* editado = fuenteEditada ? fuenteEditada->ConjuntoDatos() : nullptr;
  int resultado = QDialog::Rejected;
  // Kept optional so the catch can tell whether construction happened, and so the dialog is reset
  // before detalle_.
  std::optional<TDialogoFormulario> d;
  bool transaccionIniciada = false;
  try {
    d.emplace(*this, editable, FondoEstatico(*this, punto));
    d->hijo->FijarSinListaTablas(sinListaTablas_);
    // Detail mode applies only when a table list was given.
    d->hijo->FijarEsDetalle(!sinListaTablas_);
    d->vista->FijarAmpliarAlturas(ancho);
    d->hijo->FijarAlFaltarRequerido(alFaltarRequerido_);
    d->Cargar(*this, punto);
    const QString titulo = TituloPunto(*this, punto);
    // "Ver formulario de" is used only for action 0 when the dialog is not editable and the first
    // table is named. Otherwise action 1 gives "Agregar" and any other action "Modificar"; for
    // example, action 2 editable gives "Modificar <título>".
    if (accion == 0 && !editable && !tablas->first().isEmpty())
      d->dialogo->setWindowTitle(QStringLiteral("Ver formulario de ") + titulo);
    else
      d->dialogo->setWindowTitle((accion == 1 ? QStringLiteral("Agregar ") : QStringLiteral("Modificar ")) + titulo);
    if (todo && DialogosFormulario::PuntoInicialDialogo() == 0) DialogosFormulario::FijarPuntoInicialDialogo(punto);
    QSize medida = Medida(*d->vista, 42 - 10);
    // In wide mode the width is the screen width divided by 1.3; for example, 1920 gives 1477.
    if (ancho && QGuiApplication::primaryScreen())
      medida.setWidth(qRound(QGuiApplication::primaryScreen()->geometry().width() / 1.3));
    d->dialogo->resize(medida);
    // Only for editable dialogs. The flag makes commit and rollback follow only a transaction
    // actually started.
    if (transaccion && editable) {
      IniciarTransaccion(modulos_, *tablas);
      transaccionIniciada = true;
    }
    // Needs data modules and a dataset found for the first table; a closed dataset is opened
    // first. Action 0 edits the current row and any other action appends. editarPrimero saves the
    // new row at once and puts it back in edit.
    if (editable && !modulos_.isEmpty() && editado) {
      if (!editado->Activo()) editado->Abrir();
      if (accion == 0) {
        editado->Editar();
      } else {
        editado->Agregar();
        if (editarPrimero) {
          editado->Guardar();
          editado->Editar();
        }
      }
    }
    // done uses this for the cancel question only during the modal run.
    d->dialogo->editado = editado;
    if (vistaPadre && vistaPadre->AlAbrirDetalle) vistaPadre->AlAbrirDetalle({punto, -1});
    d->Colorear();
    // The first keys typed go to the first field.
    if (editable) d->vista->EnfocarPrimerCampo();
    resultado = Interaccion().Dialogo(*d->dialogo);
    d->dialogo->editado = nullptr;
    auto raiz = raiz_ ? Soporta<TVistaFormulario>(raiz_->ObtenerVista()) : vistaPadre;
    // The callback runs before saving or cancelling and receives the edited source.
    auto cerrar = [&] {
      if (raiz && raiz->AlCerrarDetalle)
        raiz->AlCerrarDetalle({punto, DialogosFormulario::PuntoInicialDialogo(), resultado, fuenteEditada});
    };
    if (resultado == QDialog::Accepted) {
      cerrar();
      // Copies the key field from the related dataset's current row into the edited row, entering
      // edit if needed.
      if (editado && relacionada && relacionada->ConjuntoDatos() && !campoClave.isEmpty()) {
        TCampo* destino = editado->BuscarCampo(campoClave);
        TCampo* origen = relacionada->ConjuntoDatos()->BuscarCampo(campoClave);
        if (destino && origen) {
          if (!editado->Editando()) editado->Editar();
          destino->FijarValor(origen->Valor());
        }
      }
      if (editado && editado->Editando()) editado->Guardar();
      if (transaccionIniciada) ConfirmarTransaccion(modulos_, *tablas);
    } else if (resultado != ResultadoImprimir) {
      cerrar();
      if (editado && editado->Editando()) editado->Cancelar();
      if (transaccionIniciada) CancelarTransaccion(modulos_, *tablas);
    }
  } catch (...) {
    // Cancels a row that editarPrimero had already saved and put back in edit, then rolls back.
    // Errors in this cleanup are swallowed so that the original exception is the one rethrown.
    if (transaccionIniciada && editable) {
      if (editarPrimero && editado && editado->Editando()) editado->Cancelar();
      try {
        CancelarTransaccion(modulos_, *tablas);
      } catch (...) {
      }
    }
    // Only when the dialog had been built.
    if (d) {
      try {
        CancelarYReabrir(modulos_, *tablas);
      } catch (...) {
      }
    }
    // The same resets as the normal path, then the exception is rethrown.
    if (todo) DialogosFormulario::FijarPuntoInicialDialogo(0);
    DialogosFormulario::FijarControlOrigen(nullptr);
    d.reset();
    detalle_.reset();
    throw;
  }
  if (todo) DialogosFormulario::FijarPuntoInicialDialogo(0);
  DialogosFormulario::FijarControlOrigen(nullptr);
  d.reset();
  detalle_.reset();
  return resultado == QDialog::Accepted;
}
