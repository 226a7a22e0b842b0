/*
 * Holds one form definition with its screen view and presenter, plus a viewless second presenter
 * and a missing-fields tree used only to look for required fields. The constructor routes the view
 * and presenter hooks to this builder's events and to the administrator's progress and state
 * events; the destructor unhooks them. Preparar resolves the file, copies the data modules, opens
 * the definition and prepares the tables, so it must come before Activar. Activar(true) opens the
 * tables, applies each point's condition, loads the form, optionally marks required fields and
 * binds the data source that enables or disables the controls; Activar(false) undoes it in the
 * hidden, locked panel.
 */
#include "TedfEdificador.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "IFicha.h"
#include "LocalEspanol.h"
#include "ModoDiseno.h"
#include "TCampo.h"
#include "TConjuntoDatos.h"
#include "TEntorno.h"
#include "TFuenteDatos.h"
#include "TItemPuntoCompuesto.h"
#include "TedfAdministrador.h"
#include "edfDBFunciones.h"

namespace {

// Freezes the painting of a window for the length of a scope. Only one window
// is frozen at a time: an inner freeze while one is on does nothing.
class TCongelarPintura {
 public:
  explicit TCongelarPintura(QWidget* ventana) {
    // congelada_ is static, so an inner instance leaves ventana_ null and its destructor does
    // nothing. Being a QPointer, it clears itself if the frozen window is destroyed.
    if (!ventana || congelada_) return;
    ventana_ = ventana;
    congelada_ = ventana;
    ventana->setUpdatesEnabled(false);
  }
  ~TCongelarPintura() {
    if (!ventana_) return;
    congelada_ = nullptr;
    ventana_->setUpdatesEnabled(true);
  }
  TCongelarPintura(const TCongelarPintura&) = delete;
  TCongelarPintura& operator=(const TCongelarPintura&) = delete;

 private:
  QPointer<QWidget> ventana_;
  static inline QPointer<QWidget> congelada_;
};

// Runs a function on leaving the scope, also when an error is leaving it.
template <class F>
class TAlSalir {
 public:
  explicit TAlSalir(F f) : f_(std::move(f)) {}
  ~TAlSalir() {
    // Errors are swallowed because this destructor may run while an exception unwinds, and
    // throwing then ends the program.
    try {
      f_();
    } catch (...) {
    }
  }
  TAlSalir(const TAlSalir&) = delete;
  TAlSalir& operator=(const TAlSalir&) = delete;

 private:
  F f_;
};

TConjuntoDatos* ConjuntoDe(QObject* componente) {
  // A data source yields its dataset; any other component counts only if it is a dataset itself,
  // otherwise the result is null.
  if (auto* fuente = qobject_cast<TFuenteDatos*>(componente)) return fuente->ConjuntoDatos();
  return qobject_cast<TConjuntoDatos*>(componente);
}

}  // namespace

TedfEdificador::TedfEdificador(TedfAdministrador& administrador) : administrador_(administrador) {
  // The form's dates and amounts are Spanish whoever builds it.
  AsegurarLocalEspanol();
  // The view is created in whatever host the administrator has now; FijarPariente places it again
  // if the host comes later.
  vista_ = std::make_shared<TVistaFormulario>(administrador.ObtenerPariente());
  vista_->FijarMarcosContenedores(false);
  vista_->FijarSeleccionables(false);
  presentador_ = TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), vista_);
  // The assigned event is looked up at each call, so AlControlEvento may be set after
  // construction.
  auto control = [this](QObject* emisor, const TedfControlEventoInformacion& informacion) {
    if (AlControlEvento) AlControlEvento(emisor, informacion);
  };
  vista_->AlCambiarCasilla = control;
  vista_->AlEventoCasilla = control;
  vista_->AlEventoReservado1 = control;
  vista_->AlBoton = control;
  vista_->AlNavegar = control;
  vista_->AlIniciarDetalle = [this](TedfPuntoInformacion punto) {
    if (AlDetalleIniciar) AlDetalleIniciar(punto);
  };
  vista_->AlCerrarDetalle = [this](const TedfDetalleCerrarInformacion& informacion) {
    if (AlDetalleCerrar) AlDetalleCerrar(informacion);
  };
  presentador_->FijarAlAvanzar([this](int progreso) {
    if (administrador_.AlProgreso) administrador_.AlProgreso(progreso);
  });
  presentador_->FijarAlCambiarEstado([this](TedfPuntoInformacion punto, TedfAbrirOperacion operacion) {
    // The index is looked up on every call, so it follows the builder's position in the
    // administrator.
    if (administrador_.AlEstado) administrador_.AlEstado(Indice(), punto, operacion);
  });
  // The viewless presenter is used by EscanearRequeridos to read the definition without touching
  // the screen.
  oculto_ = TPresentadorMVP::Crear<TComponentePresentadorMVP>(std::make_shared<TItemPuntoCompuesto>(), nullptr);
  arbol_ = std::make_shared<TArbolCamposFaltantes>(oculto_);
  fuentePropia_ = std::make_unique<TFuenteDatos>();
  ModoDiseno = false;
}

TedfEdificador::~TedfEdificador() {
  SoltarFuente();
  // The hooks point back here; the view and presenters may outlive this
  // object for a moment in a dialog still holding them.
  vista_->AlCambiarCasilla = vista_->AlEventoCasilla = vista_->AlEventoReservado1 = vista_->AlBoton =
      vista_->AlNavegar = nullptr;
  vista_->AlIniciarDetalle = nullptr;
  vista_->AlCerrarDetalle = nullptr;
  presentador_->FijarAlAvanzar(nullptr);
  presentador_->FijarAlCambiarEstado(nullptr);
  presentador_->FijarAlFaltarRequerido(nullptr);
  // The loaded group keeps its observers, and the form's scroll box keeps the
  // group: empty it and detach the view, so the view goes with this builder.
  try {
    // Errors are dropped because a destructor must not throw.
    presentador_->Liberar();
    oculto_->Liberar();
    presentador_->SoltarVista();
    presentador_->FijarVista(nullptr);
  } catch (...) {
  }
  // The tree goes first because it was built on oculto_; the view goes last.
  arbol_.reset();
  oculto_.reset();
  presentador_.reset();
  vista_.reset();
}

int TedfEdificador::Indice() const { return administrador_.IndiceDe(this); }

bool TedfEdificador::ObtenerSoloLectura() const { return vista_->ObtenerSoloLectura(); }

void TedfEdificador::FijarSoloLectura(bool soloLectura) { vista_->FijarSoloLectura(soloLectura); }

QString TedfEdificador::NombreMostrado() const {
  // For example, a file "formas/ficha.edf" with source "Clientes" shows as "ficha.edf (Clientes)".
  QString nombre = archivo_.isEmpty() ? QStringLiteral("Sin archivo") : QFileInfo(archivo_).fileName();
  if (!fuente_.isEmpty()) nombre += QStringLiteral(" (") + fuente_ + QLatin1Char(')');
  return nombre;
}

QString TedfEdificador::ArchivoEncontrado() const {
  if (!archivo_.isEmpty() && QFileInfo(archivo_).isFile()) return archivo_;
  // The joined path is returned even when no file exists there; callers check it.
  return QDir(Entorno::RutaAplicacion()).filePath(archivo_);
}

void TedfEdificador::Preparar() {
  // The resolved path is stored, so later file checks and the required-field scan use it.
  archivo_ = ArchivoEncontrado();
  presentador_->ObtenerModulosDatos() = administrador_.ObtenerModulosDatos();
  presentador_->AbrirDefinicion(archivo_);
  // The hook can outlive this builder inside the presenter, so the administrator is reached
  // through a guarded pointer.
  QPointer<TedfAdministrador> administrador(&administrador_);
  presentador_->FijarAlFaltarRequerido([administrador](int punto, int subpunto, int evento, const QString& mensaje) {
    if (administrador && administrador->AlRequerido) administrador->AlRequerido(punto, subpunto, evento, mensaje);
  });
  presentador_->PrepararTablas();
}

void TedfEdificador::Activar(bool activar) {
  QWidget* panel = vista_->ObtenerPanel();
  TScrollBoxContenedor* externo = vista_->ObtenerContenedorExterno();
  if (activar) {
    abierto_ = true;
    // Declared first, so it runs after painting is unfrozen.
    TAlSalir mostrar([panel = QPointer<QWidget>(panel)] {
      if (panel) panel->show();
    });
    // The form is built in its hidden panel, which paints nothing until it is
    // shown whole. The window is not held frozen meanwhile: every widget made
    // under a frozen window starts frozen, and thawing thousands of them again
    // costs a good part of a build.
    if (panel && !panel->isHidden()) {
      // The freeze lasts only for this block, so it ends before the form is built; the panel stays
      // hidden until the exit function shows it, even when the build throws.
      TCongelarPintura congelar(administrador_.ObtenerPariente());
      panel->hide();
    }
    presentador_->AbrirTablas();
    AplicarCondiciones();
    if (presentador_->CantidadPuntos() > 0) {
      // Points are loaded, and required fields looked for, only when the definition has points.
      presentador_->CargarPunto(-1, -1);
      if (administrador_.ObtenerMostrarRequeridos()) BuscarRequeridos();
    }
    // The data source is bound last, once the form's controls exist to be enabled or disabled.
    VincularFuente();
    return;
  }
  abierto_ = false;
  // Declared before the freeze, so the container is unlocked after painting resumes, also when the
  // teardown throws.
  TAlSalir libre([externo = QPointer<TScrollBoxContenedor>(externo)] {
    if (externo) externo->FijarBloqueado(false);
  });
  TCongelarPintura congelar(administrador_.ObtenerPariente());
  if (panel) panel->hide();
  if (externo) externo->FijarBloqueado(true);
  vista_->LiberarControles();
  // The source is released before the presenter, so dataset events stop reaching CambioFuente
  // while the controls are released.
  SoltarFuente();
  presentador_->Liberar();
  presentador_->CerrarTablas();
  // Reset so that the next opening starts editable.
  vista_->FijarSoloLectura(false);
}

// Each line reads "Component.Field = value". Example: starting hidden, with OR on and lines
// "D.Tipo=A" and "D.Zona=Norte": the first line is always ANDed (false), the second is ORed, so a
// Zona of "norte" shows the point, since the comparison ignores case.
bool TedfEdificador::EvaluarCondicion(const IPunto& punto, bool mostrar, const TListaModulos& modulos) {
  QString condicion = punto.ObtenerCondicion();
  // With no '=' anywhere, the point keeps its visibility.
  if (!condicion.contains(u'=')) return mostrar;
  condicion.remove(u'\r');
  const QStringList lineas = condicion.split(u'\n');
  for (int k = 0; k < lineas.size(); ++k) {
    const QString& linea = lineas[k];
    const qsizetype punto1 = linea.indexOf(u'.'), igual = linea.indexOf(u'=');
    // Lines with no dot, or with '=' before the first dot, are skipped; so are unknown components
    // and fields, leaving the result as it was.
    if (punto1 < 0 || igual < punto1) continue;
    TConjuntoDatos* datos = ConjuntoDe(BuscarComponente(modulos, linea.left(punto1).trimmed()));
    const TCampo* campo = datos ? datos->BuscarCampo(linea.mid(punto1 + 1, igual - punto1 - 1).trimmed()) : nullptr;
    if (!campo) continue;
    const QString valor = linea.mid(igual + 1).trimmed();
    auto igualA = [&] {
      // The dataset is opened only when the comparison is needed: && with false or || with true
      // never evaluates it. A dataset that fails to open counts as not equal.
      if (!datos->Activo()) {
        try {
          datos->Abrir();
        } catch (const std::exception&) {
          return false;
        }
      }
      return campo->ComoTexto().compare(valor, Qt::CaseInsensitive) == 0;
    };
    if (punto.ObtenerOperadorOR() && k > 0)
      mostrar = mostrar || igualA();
    else
      mostrar = mostrar && igualA();
  }
  return mostrar;
}

void TedfEdificador::AplicarCondiciones() {
  const TListaModulos& modulos = administrador_.ObtenerModulosDatos();
  auto decidir = [&](const PPunto& punto, TedfPuntoInformacion nuevo) {
    bool mostrar = EvaluarCondicion(*punto, punto->ObtenerVisible(), modulos);
    if (AlMostrarPunto) AlMostrarPunto({-1, -1}, nuevo, mostrar);
    punto->FijarVisible(mostrar);
    return mostrar;
  };
  for (int i = 0; i < presentador_->CantidadPuntos(); ++i) {
    const PPunto punto = presentador_->ObtenerPunto(i);
    // Subpoints are decided only while their point stays visible; under a hidden point they keep
    // their previous visibility.
    if (!decidir(punto, {i, -1})) continue;
    for (int j = 0; j < punto->CantidadSubpuntos(); ++j) decidir(punto->ObtenerSubpunto(j), {i, j});
  }
}

void TedfEdificador::EscanearRequeridos(TComponentePresentadorMVP& principal, TComponentePresentadorMVP& oculto,
                                        TArbolCamposFaltantes& arbol, const TListaModulos& modulos) {
  // The second presenter reopens and parses the same file, then shares the main presenter's
  // datasets, before the tree searches.
  oculto.AbrirDefinicion(principal.ObtenerArchivoEDF()->ObtenerArchivo());
  oculto.ObtenerArchivoEDF()->Analizar();
  oculto.FijarConjuntosDatos(principal.ObtenerConjuntosDatos(), principal.ObtenerPuntosConjuntos());
  arbol.Buscar(principal, modulos);
}

void TedfEdificador::BuscarRequeridos() {
  EscanearRequeridos(*presentador_, *oculto_, *arbol_, administrador_.ObtenerModulosDatos());
  presentador_->MostrarRequeridos(arbol_->Vacios());
}

void TedfEdificador::VincularFuente() {
  if (fuente_.isEmpty()) return;
  // The binding is made once: the own source takes the named source's dataset and its data events
  // are wired to CambioFuente; later calls reuse it.
  if (!fuentePropia_->ConjuntoDatos()) {
    TFuenteDatos* fuente = BuscarFuenteDatos(presentador_->ObtenerConjuntosDatos(), fuente_);
    if (!fuente || !fuente->ConjuntoDatos()) return;
    fuentePropia_->FijarConjuntoDatos(fuente->ConjuntoDatos());
    cambioFuente_ =
        QObject::connect(fuentePropia_.get(), &TFuenteDatos::EventoDatos, fuentePropia_.get(), [this] { CambioFuente(); });
  }
  TConjuntoDatos* datos = fuentePropia_->ConjuntoDatos();
  // noVacio_ records the dataset's current state, against which CambioFuente detects a change.
  noVacio_ = !datos->EstaVacio();
  // The form is built enabled: an empty dataset disables it right away.
  if (abierto_ && datos->Activo() && !datos->ControlesDeshabilitados() && !noVacio_)
    presentador_->DeshabilitarControles();
  CambioFuente();
}

void TedfEdificador::CambioFuente() {
  TConjuntoDatos* datos = fuentePropia_->ConjuntoDatos();
  if (!abierto_ || !datos || !datos->Activo() || datos->ControlesDeshabilitados()) return;
  const bool vacio = datos->EstaVacio();
  // Only a transition acts: rows before (noVacio_ true) and empty now disables; empty before and
  // rows now enables; any other combination returns.
  if (vacio != noVacio_) return;
  if (vacio)
    presentador_->DeshabilitarControles();
  else
    presentador_->HabilitarControles();
  noVacio_ = !vacio;
}

void TedfEdificador::SoltarFuente() {
  // Disconnected first so no event arrives while the dataset is unhooked; the cleared dataset
  // makes the next VincularFuente look the source up again.
  QObject::disconnect(cambioFuente_);
  if (fuentePropia_) fuentePropia_->FijarConjuntoDatos(nullptr);
}
