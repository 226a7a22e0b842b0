/*
 * Presents a whole form: it owns a definition object (`archivo_`) that is handed the model, and it
 * loads one point at a time into the root group's first member, which the view observes.
 * `CargarPunto` clears the previous group and the selection, reports each stage through
 * `alCambiarEstado_`, and lets the definition select the point; `alCargarPunto_` fires when it
 * returns or throws. The data sources are registered from the definition's lines by
 * `RegistrarTablas`, opened in that order by `AbrirTablas` and closed by `CerrarTablas`. The
 * editing commands work on the model's selection and on the definition's lines, copying and
 * pasting two lines per component through the clipboard.
 */
#include "TComponentePresentadorMVP.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextEdit>
#include <set>

#include "EAbortoSilencioso.h"
#include "ModoDiseno.h"
#include "IControlDatos.h"
#include "TAccesibilidadFormulario.h"
#include "TArchivoEDF.h"
#include "TCampo.h"
#include "TConjuntoDatos.h"
#include "TAtributosEDF.h"
#include "TCursorEspera.h"
#include "TEntorno.h"
#include "TFuenteDatos.h"
#include "TItemPuntoCompuesto.h"
#include "TGrillaDatos.h"
#include "TPanelContenedor.h"
#include "TipoComponente.h"
#include "TScrollBoxContenedor.h"
#include "TServicioInteraccion.h"
#include "TVistaFormulario.h"
#include "edfDBFunciones.h"

namespace {

// A value of one blank counts as empty.
QString Valor(const TAtributosLinea& atributos, QStringView nombre) {
  QString valor = atributos.Texto(nombre);
  return valor == u" " ? QString() : valor;
}

}  // namespace

// The definition exists from construction, but it gets its model only when `FijarModelo` runs.
TComponentePresentadorMVP::TComponentePresentadorMVP() : archivo_(TArchivoEDF::Crear()) {}

TComponentePresentadorMVP::~TComponentePresentadorMVP() {
  // The loaded group and its members hold each other: break the cycle, with
  // every notification held back (the view may already be going).
  if (auto grupo = Soporta<IItemPuntoCompuesto>(ObtenerModelo())) {
    // `CambioGlobal` stays raised for the whole cleanup and is lowered even when `Limpiar` throws,
    // because the catch swallows the error. A destructor must not let an exception out.
    CambioGlobal += 1;
    try {
      for (const auto& miembro : grupo->ObtenerMiembros())
        if (auto compuesto = Soporta<IItemPuntoCompuesto>(miembro)) compuesto->Limpiar(true);
      grupo->Limpiar(false);
    } catch (...) {
    }
    CambioGlobal -= 1;
  }
}

void TComponentePresentadorMVP::FijarModelo(PInterfaz modelo) {
  // The base stores the model first. The definition gets the same object as `IModeloMVP`, or null
  // when the model does not offer that interface.
  TPresentadorMVP::FijarModelo(modelo);
  archivo_->FijarModelo(Soporta<IModeloMVP>(modelo));
}

void TComponentePresentadorMVP::FijarVista(PInterfaz vista) {
  // Setting the same view again must not detach and reattach its handler.
  if (vista == ObtenerVista()) return;
  // A view that is replaced stops reporting selections to this presenter.
  if (auto vieja = Vista()) vieja->AlSeleccionar = nullptr;
  TPresentadorMVP::FijarVista(vista);
  if (auto nueva = Vista()) {
    // The handler holds the presenter weakly, so the view does not keep it alive. Once the
    // presenter is gone, `lock` yields null and the call is skipped.
    std::weak_ptr<IInterfaz> yo = weak_from_this();
    nueva->AlSeleccionar = [yo](const PComponente& componente, bool seleccionado) {
      if (auto p = Referencia<IComponentePresentadorMVP>(yo.lock().get())) p->CambiarSeleccion(componente, seleccionado);
    };
  }
}

std::shared_ptr<TVistaFormulario> TComponentePresentadorMVP::Vista() const {
  return Soporta<TVistaFormulario>(ObtenerVista());
}

PCompuesto TComponentePresentadorMVP::Grupo() const {
  // The loaded point's group is the root's first member. The result is null when there is no root,
  // the root is empty, or that member is not composite.
  auto raiz = Soporta<IItemPuntoCompuesto>(ObtenerModelo());
  if (!raiz || raiz->CantidadMiembros() == 0) return nullptr;
  return Soporta<IItemPuntoCompuesto>(raiz->ObtenerMiembro(0));
}

void TComponentePresentadorMVP::Estado(int punto, int subpunto, TedfAbrirOperacion operacion) const {
  // Without a handler the stage reports are dropped.
  if (alCambiarEstado_) alCambiarEstado_({punto, subpunto}, operacion);
}

QString TComponentePresentadorMVP::ArchivoNuevaDefinicion() {
  // The user's data folder: the installation's folder is read-only.
  return QDir(Entorno::CarpetaDatos()).filePath(QStringLiteral("$tmp_edform32xml.00fb"));
}

// `QSaveFile` writes to a temporary file and replaces the target only on `commit`. If opening
// fails, whatever is already at that path is opened.
void TComponentePresentadorMVP::NuevaDefinicion() {
  const QString archivo = ArchivoNuevaDefinicion();
  QSaveFile salida(archivo);
  if (salida.open(QIODevice::WriteOnly)) {
    salida.write(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<Vedav Nombre=\"Sin t\xC3\xADtulo\" Resumen=\"Vedav sin t\xC3\xADtulo\" Titulo=\"ST\" "
        "Detalle=\"Vedav sin t\xC3\xADtulo\">\r\n"
        "<Punto Nombre=\"1\" Resumen=\"Punto 1\" Titulo=\"Punto 1\" Detalle=\"Punto Nro. 1\" Visible=\"1\">\r\n"
        "</Punto>\r\n"
        "</Vedav>\r\n");
    salida.commit();
  }
  // A temporary file: hidden by its leading '$' only where names do that.
  AbrirDefinicion(archivo);
}

void TComponentePresentadorMVP::AbrirDefinicion(const QString& archivo) {
  // The file is set before `Abrir`, which opens the file that was set.
  archivo_->FijarArchivo(archivo);
  archivo_->Abrir();
}

void TComponentePresentadorMVP::AgregarPunto(PPunto punto) { archivo_->AgregarPunto(std::move(punto)); }

void TComponentePresentadorMVP::CargarPunto(int punto, int subpunto) {
  struct TAlFinal {
    TComponentePresentadorMVP& p;
    // Runs `alCargarPunto_` as `CargarPunto` leaves, whether it returns normally or by an
    // exception.
    ~TAlFinal() {
      if (p.alCargarPunto_) p.alCargarPunto_(p);
    }
  } alFinal{*this};
  TCursorEspera espera;
  Estado(punto, subpunto, fcoLimpiarSistema);
  if (auto raiz = Soporta<IItemPuntoCompuesto>(ObtenerModelo())) {
    if (raiz->CantidadMiembros() > 0) {
      const PComponente anterior = raiz->ObtenerMiembro(0);
      // The old group is removed while a `TCambios` on the root is alive. Its members are cleared
      // only after it has left the root.
      TCambios cambios(*Como<ISujeto>(raiz));
      raiz->Quitar(anterior);
      if (auto grupo = Soporta<IItemPuntoCompuesto>(anterior)) grupo->Limpiar(true);
    }
  }
  // The selection may hold components of the removed group, so it is emptied.
  if (auto modelo = Soporta<IModeloMVP>(ObtenerModelo())) modelo->ObtenerSeleccion()->Limpiar();
  if (ModoDiseno) {
    Estado(punto, subpunto, fcoLeerPropiedades);
    // In design mode the lines are parsed again, so edits made to them become points before
    // loading.
    archivo_->Analizar();
  }
  Estado(punto, subpunto, fcoLimpiarSistema);
  if (auto vista = Vista()) vista->LiberarControles();
  Estado(punto, subpunto, fcoCargarTabla);
  Estado(punto, subpunto, fcoCrearCompuesto);
  // The point is made current last, after the view's controls were freed and every stage was
  // reported.
  archivo_->SeleccionarPunto(punto, subpunto);
}

void TComponentePresentadorMVP::MostrarPunto(int punto, int subpunto) {
  auto vista = Vista();
  // An index past the last point does nothing. A negative index scrolls to the top (below).
  if (!vista || punto >= CantidadPuntos()) return;
  TCursorEspera espera;
  TScrollBoxContenedor* interno = vista->ObtenerContenedorInterno();
  if (!interno) return;
  if (punto < 0) {
    interno->verticalScrollBar()->setValue(0);
    return;
  }
  PPunto objetivo = ObtenerPunto(punto);
  // A subpoint index of 0 or more scrolls to that subpoint instead of the point.
  if (subpunto >= 0) objetivo = objetivo->ObtenerSubpunto(subpunto);
  if (TPanelContenedor* contenedor = vista->PrimerContenedorEntre(objetivo->ObtenerLinea() + 1,
                                                                  objetivo->ObtenerLinea() + objetivo->ObtenerLineas())) {
    interno->verticalScrollBar()->setValue(0);
    // The container's position is read after the reset to 0, so it is measured with no scroll
    // offset.
    interno->verticalScrollBar()->setValue(contenedor->pos().y());
  }
}

void TComponentePresentadorMVP::PrepararTablas() {
  archivo_->Analizar();
  RegistrarTablas();
}

bool TComponentePresentadorMVP::Recargar() {
  // With no current point there is nothing to reload, and the result is false.
  if (ObtenerPuntoActual() == -1) return false;
  archivo_->Confirmar();
  archivo_->Analizar();
  return true;
}

void TComponentePresentadorMVP::GuardarComo(const QString& archivo) {
  const int actual = ObtenerPuntoActual();
  archivo_->FijarArchivo(archivo);
  // `Confirmar` runs with no current point; the point is restored before everything is written
  // under the new name.
  archivo_->FijarPuntoActual(-1);
  archivo_->Confirmar();
  archivo_->FijarPuntoActual(actual);
  archivo_->GuardarTodo();
}

void TComponentePresentadorMVP::LimpiarClicContenedor(TPanelContenedor& contenedor) { contenedor.AlClic = nullptr; }

QWidget* TComponentePresentadorMVP::ObtenerControlOrigen() const { return DialogosFormulario::ControlOrigen(); }

bool TComponentePresentadorMVP::VistaBloqueada() const {
  auto vista = Vista();
  return vista && vista->Bloqueada();
}

void TComponentePresentadorMVP::Liberar() {
  auto modelo = Soporta<IModeloMVP>(ObtenerModelo());
  // Each member group is cleared, then the root with false.
  if (auto raiz = Soporta<IItemPuntoCompuesto>(ObtenerModelo()); raiz && raiz->CantidadMiembros() > 0) {
    TCambios cambios(*Como<ISujeto>(raiz));
    // The loop iterates a copy of the member list, so changes to the root's list during clearing
    // do not disturb it.
    for (const auto& miembro : TListaComponentes(raiz->ObtenerMiembros()))
      if (auto compuesto = Soporta<IItemPuntoCompuesto>(miembro)) compuesto->Limpiar(true);
    raiz->Limpiar(false);
  }
  if (modelo) modelo->ObtenerSeleccion()->Limpiar();
}

void TComponentePresentadorMVP::SoltarVista() {
  if (auto vista = Vista()) vista->FijarPresentador(nullptr);
}

void TComponentePresentadorMVP::SeleccionarTodos() {
  auto vista = Vista();
  auto modelo = Soporta<IModeloMVP>(ObtenerModelo());
  if (!vista || !modelo) return;
  // Every container is then marked selected while `FijarSeleccionEnCurso` is true. The flag is
  // reset on the way out, whether the loop ends or throws.
  modelo->ObtenerSeleccion()->Limpiar();
  vista->FijarSeleccionEnCurso(true);
  try {
    for (TPanelContenedor* contenedor : vista->ObtenerContenedores()) contenedor->FijarSeleccionado(true);
  } catch (...) {
    vista->FijarSeleccionEnCurso(false);
    throw;
  }
  vista->FijarSeleccionEnCurso(false);
}

void TComponentePresentadorMVP::CortarComponentes() {
  // The clipboard receives the lines while the components still exist in the definition.
  CopiarComponentes();
  auto modelo = Soporta<IModeloMVP>(ObtenerModelo());
  if (!modelo) return;
  TCambios cambios(*Como<ISujeto>(modelo));
  // The selection is copied before removal. Components with no parent stay where they are.
  const TListaComponentes seleccion = modelo->ObtenerSeleccion()->ObtenerElementos();
  for (const auto& componente : seleccion)
    if (auto padre = componente->ObtenerPadre()) padre->Quitar(componente);
  modelo->ObtenerSeleccion()->Limpiar();
}

void TComponentePresentadorMVP::RegistrarTabla(const QString& nombre, int punto) {
  // An empty name means no table.
  if (nombre.isEmpty()) return;
  auto* fuente = qobject_cast<TFuenteDatos*>(BuscarComponente(modulos_, nombre));
  // Only data sources are registered. A source already registered keeps the first point that named
  // it.
  if (!fuente || fuentes_.contains(fuente)) return;
  fuentes_.append(fuente);
  // `puntosFuentes_` stays parallel to `fuentes_`: entry i is the decimal index of the point that
  // registered source i.
  puntosFuentes_.append(QString::number(punto));
}

void TComponentePresentadorMVP::RegistrarTablas() {
  // In design mode no tables are registered.
  if (ModoDiseno) return;
  fuentes_.clear();
  puntosFuentes_.clear();
  std::vector<int> puntos;
  for (int i = 0; i < CantidadPuntos(); ++i)
    if (ObtenerPunto(i)->ObtenerVisible()) puntos.push_back(i);
  QStringList& lineas = archivo_->ObtenerLineas();
  auto lineasDe = [&](int indice, auto&& hacer) {
    const PPunto punto = ObtenerPunto(indice);
    const int desde = std::max(0, punto->ObtenerLinea());
    const int hasta = std::min<int>(int(lineas.size()), punto->ObtenerLinea() + punto->ObtenerLineas());
    for (int l = desde; l < hasta; ++l) hacer(TAtributosLinea(lineas[l]));
  };
  // Points named by a Punto attribute of a collected point's lines join the
  // collection (and are searched in turn).
  for (size_t k = 0; k < puntos.size(); ++k)
    lineasDe(puntos[k], [&](const TAtributosLinea& a) {
      if (!a.Contiene(u"Punto")) return;
      const int otro = a.Entero(u"Punto");
      if (otro >= 0 && otro < CantidadPuntos() && std::find(puntos.begin(), puntos.end(), otro) == puntos.end())
        puntos.push_back(otro);
    });
  for (int p : puntos)
    lineasDe(p, [&](const TAtributosLinea& a) {
      // Lookup and selection tables of every point are registered before any main table. Since
      // duplicates are ignored and `AbrirTablas` follows this order, they open first.
      RegistrarTabla(Valor(a, u"TablaLookup"), p);
      RegistrarTabla(Valor(a, u"TablaSeleccion"), p);
    });
  for (int p : puntos) lineasDe(p, [&](const TAtributosLinea& a) { RegistrarTabla(Valor(a, u"Tabla"), p); });
}

void TComponentePresentadorMVP::AbrirTablas() {
  // With no sources the loop never runs, so the progress division never divides by zero.
  const int cantidad = int(fuentes_.size());
  QElapsedTimer desdeEventos;
  desdeEventos.start();
  for (int i = 0; i < cantidad; ++i) {
    try {
      if (alCambiarEstado_) alCambiarEstado_({puntosFuentes_.value(i).toInt(), -1}, fcoCargarTabla);
      // Progress covers 0 to below 50. For example, with 4 sources it reports 0, 12, 25 and 37.
      if (alAvanzar_) alAvanzar_(i * 50 / cantidad);
    } catch (...) {
      // A failing handler reports -1 before the error propagates.
      if (alAvanzar_) alAvanzar_(-1);
      throw;
    }
    try {
      AbrirConMaestros(fuentes_[i]);
    } catch (...) {
      // A data set that cannot be opened is left closed; the others go on.
    }
    // Opening many tables must not freeze the window: its events are seen
    // after the first table (a size the window was given just before the
    // form is built is then the one it is built at), then every few frames.
    if (i == 0 || desdeEventos.elapsed() >= 50) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      desdeEventos.restart();
    }
  }
}

void TComponentePresentadorMVP::CerrarTablas() {
  // The list is kept, so the same sources can be opened again.
  for (TFuenteDatos* fuente : fuentes_) CerrarConDetalles(fuente);
}

void TComponentePresentadorMVP::FijarConjuntosDatos(const QList<TFuenteDatos*>& fuentes, const QStringList& puntos) {
  // Both lists should have the same length. `AbrirTablas` reads a missing point entry as an empty
  // string, which becomes point 0.
  fuentes_ = fuentes;
  puntosFuentes_ = puntos;
}

void TComponentePresentadorMVP::CopiarComponentes() {
  auto modelo = Soporta<IModeloMVP>(ObtenerModelo());
  if (!modelo) return;
  const QStringList& lineas = archivo_->ObtenerLineas();
  QStringList texto;
  const TListaComponentes& seleccion = modelo->ObtenerSeleccion()->ObtenerElementos();
  // The selection is walked from last to first. Each component adds its own line and the next one.
  for (auto it = seleccion.rbegin(); it != seleccion.rend(); ++it) {
    const int linea = (*it)->ObtenerLinea();
    // A component with a negative line, or on the last line, adds nothing.
    if (linea >= 0 && linea + 1 < lineas.size()) texto << lineas[linea] << lineas[linea + 1];
  }
  // An empty selection puts an empty text on the clipboard.
  QApplication::clipboard()->setText(texto.join(QStringLiteral("\r\n")));
}

void TComponentePresentadorMVP::PegarComponentes() {
  QStringList lineas = QApplication::clipboard()->text().split(QRegularExpression(QStringLiteral("\r?\n")));
  while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
  if (lineas.isEmpty() || !lineas.first().startsWith(u"<Item")) {
    MostrarInformacion(QStringLiteral(
        "El contenido del portapapeles no posee un formato comprensible por el Edificador de Formularios. "
        "La operación no pudo ser completada."));
    return;
  }
  // Seeded from the system generator, so each paste gets different names.
  QRandomGenerator azar(QRandomGenerator::system()->generate());
  for (QString& linea : lineas) {
    const QString nombre = TAtributosLinea(linea).Texto(u"Nombre");
    if (nombre.isEmpty()) continue;
    // Each named line gets a new name so that it does not clash with the original. For example,
    // `Nombre="Edad"` becomes `Nombre="Pegado"` followed by a number below 28364343.
    linea.replace(QStringLiteral("Nombre=\"%1\"").arg(nombre),
                  QStringLiteral("Nombre=\"Pegado%1\"").arg(azar.bounded(28364343)));
  }
  auto modelo = Soporta<IModeloMVP>(ObtenerModelo());
  if (modelo && modelo->ObtenerSeleccion()->Cantidad() > 0) {
    const PComponente primero = modelo->ObtenerSeleccion()->ObtenerElementos().front();
    // The lines go at the first selected component's line. For a composite with members, they go
    // two lines after its last member's line, past that member's two lines.
    int posicion = primero->ObtenerLinea();
    if (auto compuesto = Soporta<IItemPuntoCompuesto>(primero); compuesto && compuesto->CantidadMiembros() > 0)
      posicion = compuesto->ObtenerMiembro(compuesto->CantidadMiembros() - 1)->ObtenerLinea() + 2;
    QStringList& destino = archivo_->ObtenerLineas();
    // The position is clamped to the definition, so it can at most append at the end.
    posicion = std::clamp<int>(posicion, 0, int(destino.size()));
    for (int i = 0; i < lineas.size(); ++i) destino.insert(posicion + i, lineas[i]);
  }
  // The point is reloaded even when nothing was inserted because nothing was selected. Reloading
  // rebuilds the controls from the lines.
  CargarPunto(ObtenerPuntoActual(), ObtenerSubpuntoActual());
}

void TComponentePresentadorMVP::EliminarSeleccionados() {
  auto modelo = Soporta<IModeloMVP>(ObtenerModelo());
  if (!modelo) return;
  auto comandos = modelo->ObtenerConjuntoComandos();
  // Deleting runs the model's first command. Without commands nothing happens.
  if (!comandos || comandos->Cantidad() == 0) return;
  TCambios cambios(*Como<ISujeto>(modelo));
  comandos->ObtenerComandos().front()->Ejecutar();
}

void TComponentePresentadorMVP::DeshabilitarControles() {
  if (auto vista = Vista()) vista->HabilitarControles(false);
}

void TComponentePresentadorMVP::HabilitarControles() {
  auto vista = Vista();
  // A blocked view keeps its controls disabled.
  if (!vista || vista->Bloqueada()) return;
  vista->HabilitarControles(true);
  vista->PasarControles(false);
}

void TComponentePresentadorMVP::Notificar(std::uint8_t tipo) {
  auto modelo = Soporta<ISujeto>(ObtenerModelo());
  if (!modelo) return;
  // Types 1 and 3 refresh the view for the model's owner; without a view they do nothing. Any
  // other type makes the model notify its observers.
  if (tipo == 1 || tipo == 3) {
    if (auto vista = Vista()) vista->Refrescar(modelo->ObtenerDueno(), tipo);
  } else {
    modelo->Notificar();
  }
}

void TComponentePresentadorMVP::AgregarComponente(std::uint8_t tipo, bool antes) {
  auto modelo = Soporta<IModeloMVP>(ObtenerModelo());
  if (!modelo) return;
  auto comandos = modelo->ObtenerConjuntoComandos();
  // Adding needs at least two commands, because it uses the one at index 1.
  if (!comandos || comandos->Cantidad() <= 1) return;
  auto agregar = Como<IAgregarComando>(comandos->ObtenerComandos()[1]);
  agregar->FijarTipo(tipo);
  agregar->FijarAntes(antes);
  agregar->Ejecutar();
  // The definition is confirmed after the command runs.
  archivo_->Confirmar();
}

void TComponentePresentadorMVP::Seleccionar(int linea, bool exclusivo) {
  auto modelo = Soporta<IModeloMVP>(ObtenerModelo());
  const PComponente componente = ObtenerComponente(linea);
  if (!modelo || !componente) return;
  // A non-exclusive call adds the component to the current selection.
  if (exclusivo) modelo->ObtenerSeleccion()->Limpiar();
  modelo->ObtenerSeleccion()->Agregar(componente);
  if (auto vista = Vista()) {
    const TListaComponentes& seleccion = modelo->ObtenerSeleccion()->ObtenerElementos();
    // Every container's mark is recomputed from the whole selection, so marks of components left
    // out are cleared too.
    for (TPanelContenedor* contenedor : vista->ObtenerContenedores())
      contenedor->MarcarSeleccionado(std::find(seleccion.begin(), seleccion.end(), contenedor->Componente()) !=
                                     seleccion.end());
  }
}

PComponente TComponentePresentadorMVP::ObtenerComponente(int linea) const {
  auto grupo = Grupo();
  return grupo ? grupo->BuscarPorLinea(linea) : nullptr;
}

void TComponentePresentadorMVP::CambiarSeleccion(const PComponente& componente, bool seleccionado) {
  // Reached from the view through the handler installed by `FijarVista`.
  auto modelo = Soporta<IModeloMVP>(ObtenerModelo());
  if (!modelo || !componente) return;
  if (seleccionado)
    modelo->ObtenerSeleccion()->Agregar(componente);
  else
    modelo->ObtenerSeleccion()->Quitar(componente);
}

void TComponentePresentadorMVP::NotificarEstado(int tipo) {
  static constexpr TedfAbrirOperacion codigos[] = {fcoInicializar, fcoLimpiarSistema, fcoGenerarVista, fcoFinalizar};
  // Types 0 to 3 map in order onto the table; for example, 2 reports `fcoGenerarVista`. Other
  // values are ignored.
  if (tipo < 0 || tipo > 3) return;
  Estado(ObtenerPuntoActual(), ObtenerSubpuntoActual(), codigos[tipo]);
}

// --- Edit commands -----------------------------------------------------------------

QWidget* TComponentePresentadorMVP::ControlActivo() const {
  auto vista = Vista();
  if (!vista || !vista->ObtenerPanel()) return nullptr;
  QWidget* ventana = vista->ObtenerPanel()->window();
  QWidget* foco = QApplication::focusWidget();
  // A focused control in another top-level window is not the form's control, and null is returned.
  return foco && foco->window() == ventana ? foco : nullptr;
}

void TComponentePresentadorMVP::EnviarTecla(int tecla, Qt::KeyboardModifiers modificadores) {
  QWidget* control = ControlActivo();
  if (!control) return;
  // Line edits and plain text edits run the command directly.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    switch (tecla) {
      case Qt::Key_Z: edit->undo(); return;
      case Qt::Key_X: edit->cut(); return;
      case Qt::Key_C: edit->copy(); return;
      case Qt::Key_V: edit->paste(); return;
      case Qt::Key_Delete: edit->del(); return;
    }
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
    switch (tecla) {
      case Qt::Key_Z: memo->undo(); return;
      case Qt::Key_X: memo->cut(); return;
      case Qt::Key_C: memo->copy(); return;
      case Qt::Key_V: memo->paste(); return;
      // Delete on a plain text edit removes only the selected text.
      case Qt::Key_Delete: memo->textCursor().removeSelectedText(); return;
    }
  }
  // A control that does not take the key for itself lets it reach the
  // window's shortcut of the same command, which would send it here again
  // without end: the second time it goes nowhere.
  static bool enviando = false;
  if (enviando) return;
  // The flag is restored when the scope ends, even if sending the event throws.
  const QScopedValueRollback<bool> guarda(enviando, true);
  QKeyEvent pulsar(QEvent::KeyPress, tecla, modificadores);
  QCoreApplication::sendEvent(control, &pulsar);
}

void TComponentePresentadorMVP::DeshacerEdicion() { EnviarTecla(Qt::Key_Z, Qt::ControlModifier); }
void TComponentePresentadorMVP::CortarTexto() { EnviarTecla(Qt::Key_X, Qt::ControlModifier); }
void TComponentePresentadorMVP::CopiarTexto() { EnviarTecla(Qt::Key_C, Qt::ControlModifier); }
void TComponentePresentadorMVP::PegarTexto() { EnviarTecla(Qt::Key_V, Qt::ControlModifier); }
void TComponentePresentadorMVP::BorrarTexto() { EnviarTecla(Qt::Key_Delete, Qt::NoModifier); }

void TComponentePresentadorMVP::SeleccionarTodoTexto() {
  QWidget* control = ControlActivo();
  // Only data controls of the form are affected, and only line and plain text edits among them.
  if (!control || !ComoControlDatos(control)) return;
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) memo->selectAll();
}

// --- Required fields -------------------------------------------------------------

void TComponentePresentadorMVP::MostrarRequeridos(const TListaRequeridos& faltantes) {
  auto vista = Vista();
  if (!vista) return;
  // The marks of the grids' rows are those of this scan only.
  for (TPanelContenedor* contenedor : vista->ObtenerContenedores())
    if (TipoComponente(contenedor->Componente()) == 10)
      if (auto* grilla = contenedor->findChild<TGrillaDatos*>()) grilla->LimpiarMarcas();
  for (const TCampoRequeridoVacio& faltante : faltantes) {
    // Grid rows go to `ResaltarFilas`; the `continue` just below then skips them here.
    ResaltarFilas(*vista, faltante);
    if (faltante.Fila >= 0) continue;  // a grid's row: the grid marks it
    const PComponente componente = ObtenerComponente(faltante.Linea);
    if (!componente) continue;
    TPanelContenedor* contenedor = vista->ContenedorDe(componente.get());
    if (!contenedor) continue;
    if (auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente))
      if (hoja->ObtenerRequerido() != 1 && hoja->ObtenerReferencia() == 0) continue;
    contenedor->ResaltarRequeridos();
  }
  // The grids are described again after marking, so the description reflects this scan's marks.
  for (TPanelContenedor* contenedor : vista->ObtenerContenedores())
    if (TipoComponente(contenedor->Componente()) == 10)
      if (auto* grilla = contenedor->findChild<TGrillaDatos*>()) TAccesibilidadFormulario::Describir(*grilla);
}

void TComponentePresentadorMVP::ResaltarFilas(TVistaFormulario& vista, const TCampoRequeridoVacio& faltante) {
  if (faltante.Fila < 0) return;
  // The source is found by table name among the registered sources. If none matches, no grid is
  // marked.
  TFuenteDatos* fuente = BuscarFuenteDatos(ObtenerConjuntosDatos(), faltante.Tabla);
  for (TPanelContenedor* contenedor : vista.ObtenerContenedores()) {
    if (TipoComponente(contenedor->Componente()) != 10) continue;
    auto* grilla = contenedor->findChild<TGrillaDatos*>();
    if (grilla && fuente && grilla->FuenteDatos() == fuente) grilla->MarcarFila(faltante.Fila, faltante.Campo);
  }
}
