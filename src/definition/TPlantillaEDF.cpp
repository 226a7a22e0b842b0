/*
 * Keeps one process-wide set of template values and the setters that write through to it. A memo
 * or font setter compares with its own field, does nothing while the owning template is being
 * designed, stores the value in the field and in the shared set, then has the template tell its
 * administrator. The constructor and Cargado copy the sub-objects' current values into the shared
 * set; the help-button setters change only their sub-object.
 */
#include "TPlantillaEDF.h"

namespace {
// A function-local static is built on first use, so every reader shares one object whatever the
// order in which files are initialised.
TValoresPlantilla& Valores() {
  static TValoresPlantilla valores;
  return valores;
}
}  // namespace

const TValoresPlantilla& ValoresPlantilla() { return Valores(); }

void ReiniciarValoresPlantilla() { Valores() = TValoresPlantilla(); }

void TPlantillaMemo::FijarAlto(int valor) {
  if (valor == alto_ || plantilla_.Disenando()) return;
  alto_ = valor;
  Valores().MemoAlto = valor;
  plantilla_.AparienciaCambiada();
}

void TPlantillaFuenteGeneral::FijarNombre(const QString& valor) {
  if (valor == nombre_ || plantilla_.Disenando()) return;
  nombre_ = valor;
  Valores().FuenteNombre = valor;
  plantilla_.AparienciaCambiada();
}

void TPlantillaFuenteGeneral::FijarSize(int valor) {
  if (valor == size_ || plantilla_.Disenando()) return;
  size_ = valor;
  Valores().FuenteSize = valor;
  plantilla_.AparienciaCambiada();
}

void TPlantillaFuenteGeneral::FijarColor(TColorEDF valor) {
  if (valor == color_ || plantilla_.Disenando()) return;
  color_ = valor;
  Valores().FuenteColor = valor;
  plantilla_.AparienciaCambiada();
}

TPlantillaEDF::TPlantillaEDF() {
  // A template exists from here on: its font becomes the general font.
  Valores().FuenteNombre = fuenteGeneral_.Nombre();
  Valores().FuenteSize = fuenteGeneral_.Size();
}

TPlantillaEDF::~TPlantillaEDF() = default;

void TPlantillaEDF::FijarColorFondo(TColorEDF valor) {
  if (valor == colorFondo_ || disenando_) return;
  colorFondo_ = valor;
  Valores().ColorFondo = valor;
  if (administrador_) administrador_->AlCambiarFondo();
}

void TPlantillaEDF::QuitarAdministrador(IAdministradorPlantilla* administrador) {
  // Only the administrator currently linked can unlink itself; passing another pointer leaves the
  // link as it is.
  if (administrador_ == administrador) administrador_ = nullptr;
}

void TPlantillaEDF::Cargado() {
  // Nothing is published while designing, so Presente keeps its previous value.
  if (disenando_) return;
  auto& v = Valores();
  v.Presente = true;
  v.BotonAyudaAlto = botonAyuda_.Alto();
  v.BotonAyudaAncho = botonAyuda_.Ancho();
  v.FuenteNombre = fuenteGeneral_.Nombre();
  v.FuenteSize = fuenteGeneral_.Size();
  v.MemoAlto = memo_.Alto();
}

void TPlantillaEDF::AparienciaCambiada() {
  if (administrador_) administrador_->AlCambiarApariencia();
}
