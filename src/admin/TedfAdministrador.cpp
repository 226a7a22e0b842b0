/*
 * Keeps the builders in order, with the open one by index in abierto_ and the active view in
 * vistaActiva_, and raises each open, close and view-change notification on the internal slot
 * before the public event. ActivarVista finds the first builder of the view and hands it to
 * ActivarEdificador, which closes the builder that was open, records the new index, builds the
 * form and only then announces it. Cargado and ConstruirFormulario follow the usual order: set the
 * host, prepare every builder through Inicializar, then open one.
 */
#include "TedfAdministrador.h"

#include <QFileInfo>
#include <QWidget>

#include "TCursorEspera.h"
#include "TServicioInteraccion.h"

TedfAdministrador::TedfAdministrador(QObject* dueno) : QObject(dueno) {}

TedfAdministrador::~TedfAdministrador() {
  // Notifications from builders going away reach nobody.
  AlAbrirCerrarInterno = nullptr;
  AlCambiarVistaInterno = nullptr;
  // The builders are destroyed here, before the other members, because each one holds a reference
  // back to this administrator.
  edificadores_.clear();
}

TedfEdificador& TedfAdministrador::AgregarEdificador() {
  edificadores_.push_back(std::make_unique<TedfEdificador>(*this));
  return *edificadores_.back();
}

TedfEdificador* TedfAdministrador::Edificador(int indice) const {
  return indice >= 0 && indice < CantidadEdificadores() ? edificadores_[size_t(indice)].get() : nullptr;
}

int TedfAdministrador::IndiceDe(const TedfEdificador* edificador) const {
  for (size_t i = 0; i < edificadores_.size(); ++i)
    if (edificadores_[i].get() == edificador) return int(i);
  return -1;
}

void TedfAdministrador::FijarPariente(QWidget* pariente) {
  pariente_ = pariente;
  // A null host is only recorded: views already placed keep their host. pariente_ is a QPointer,
  // so it reads null once the host widget is destroyed.
  if (!pariente) return;
  for (const auto& edificador : edificadores_) edificador->Vista()->FijarPariente(pariente);
}

void TedfAdministrador::FijarMostrarRequeridos(bool mostrar) {
  if (mostrar == mostrarRequeridos_) return;
  mostrarRequeridos_ = mostrar;
  // Reopening the same index closes and rebuilds the open builder, so the required-field search
  // runs or is skipped under the new setting.
  if (EdificadorActual()) ActivarEdificador(abierto_);
}

void TedfAdministrador::Inicializar() {
  for (const auto& edificador : edificadores_) edificador->Preparar();
}

void TedfAdministrador::ActivarVista(int vista) {
  // The events fire only on a change, but the search below runs every time, so activating the
  // active view again reopens its builder.
  if (vista != vistaActiva_) {
    vistaActiva_ = vista;
    if (AlCambiarVistaInterno) AlCambiarVistaInterno(this, vista);
    if (AlCambiarVista) AlCambiarVista(this, vista);
  }
  // The first match wins: with builders on views {1, 0, 0}, view 0 opens builder 1.
  for (int i = 0; i < CantidadEdificadores(); ++i)
    if (edificadores_[size_t(i)]->ObtenerVista() == vista) {
      ActivarEdificador(i);
      return;
    }
  MostrarMensaje(QStringLiteral("Información"),
                 QStringLiteral("No se encontraron formularios en la vista que ha decidido activar."),
                 TIconoMensaje::Informacion);
}

void TedfAdministrador::ActivarEdificador(int indice) {
  TedfEdificador* edificador = Edificador(indice);
  if (!edificador) return;
  const QString archivo = edificador->ObtenerArchivo();
  // Either the stored path or the path resolved under the application directory must be an
  // existing file; otherwise the open builder stays open and nothing is raised.
  if (!(QFileInfo(archivo).isFile() || QFileInfo(edificador->ArchivoEncontrado()).isFile())) return;
  TCursorEspera espera;
  auto abrir = [&] {
    if (TScrollBoxContenedor* externo = edificador->Vista()->ObtenerContenedorExterno())
      externo->FijarBloqueado(false);
    edificador->Activar(true);
  };
  // The open notifications go out once the form is built, so that what
  // listens (the explorer) sees the points as the conditions left them.
  auto avisar = [&] {
    if (AlAbrirCerrarInterno) AlAbrirCerrarInterno(this, indice, true);
    if (AlAbrirCerrarEDF) AlAbrirCerrarEDF(this, indice, true);
  };
  try {
    // If closing the old builder or its notifications throws, the catch below still records the
    // new index, opens the builder and announces it, swallows any error from those, and rethrows
    // the first error.
    if (abierto_ != -1) {
      const int anterior = abierto_;
      if (TedfEdificador* viejo = Edificador(anterior)) viejo->Activar(false);
      if (AlAbrirCerrarInterno) AlAbrirCerrarInterno(this, anterior, false);
      if (AlAbrirCerrarEDF) AlAbrirCerrarEDF(this, anterior, false);
    }
    // Set before opening, so EdificadorActual already returns the new builder while it is built
    // and announced.
    abierto_ = indice;
  } catch (...) {
    abierto_ = indice;
    try {
      abrir();
      avisar();
    } catch (...) {
    }
    throw;
  }
  try {
    abrir();
  } catch (...) {
    try {
      avisar();
    } catch (...) {
    }
    throw;
  }
  avisar();
}

TedfEdificador* TedfAdministrador::EdificadorActual() const { return Edificador(abierto_); }

void TedfAdministrador::Cargado() {
  if (!pariente_)
    if (auto* dueno = qobject_cast<QWidget*>(parent())) FijarPariente(dueno);
  if (automatico_) {
    Inicializar();
    ActivarEdificador(0);
  }
}

TedfAdministrador* TedfAdministrador::ConstruirFormulario(QWidget* anfitrion, const QString& archivo,
                                                         const TListaModulos& modulos) {
  auto* administrador = new TedfAdministrador(anfitrion);
  administrador->FijarVistas({QStringLiteral("Vedav")});
  administrador->FijarPariente(anfitrion);
  administrador->AgregarEdificador().FijarArchivo(archivo);
  administrador->ObtenerModulosDatos() = modulos;
  administrador->Inicializar();
  // vistaActiva_ starts at -1, so this always counts as a change and raises the view events. The
  // administrator is a child of the host and is deleted with it.
  administrador->ActivarVista(0);
  return administrador;
}
