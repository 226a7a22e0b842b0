/*
 * Keeps the table's rows in filas_, each with its current values and its values as loaded, and
 * maps the visible row numbers the base dataset asks for onto stored indexes through vista_ while
 * the master filter is on. Every row access goes through Almacen, so after any change to filas_
 * under a filter, Filtrar must rebuild vista_ before a visible number is used again. A transaction
 * pushes a full copy of filas_, and a rollback puts that copy back and filters again.
 */
#include "TTablaMemoria.h"

#include "TEnlaceMaestro.h"

TTablaMemoria::TTablaMemoria(QObject* padre) : TConjuntoDatos(padre) {}

TTablaMemoria::~TTablaMemoria() = default;

void TTablaMemoria::AbrirAlmacen() {
  filas_.clear();
  transacciones_.clear();
  // Filtrar rather than a plain reset, so a table opened under an active master link starts
  // filtered.
  Filtrar();
}

void TTablaMemoria::CerrarAlmacen() {
  filas_.clear();
  vista_.clear();
  filtrada_ = false;
  transacciones_.clear();
}

void TTablaMemoria::PuntoControl() {
  // The reverse of the header's wording: each row's current values become its values as loaded.
  for (TRegistro& fila : filas_) fila.originales = fila.valores;
}

void TTablaMemoria::GuardarFila(int fila, const std::vector<QVariant>& valores) {
  TRegistro& registro = filas_[Almacen(fila)];
  registro.valores = valores;
  // In TodasDesdePuntoControl the values as loaded stay as they were until PuntoControl.
  if (modo_ == TModoVersiones::SoloUltima) registro.originales = valores;
}

int TTablaMemoria::InsertarFila(int antesDe, const std::vector<QVariant>& valores) {
  std::size_t almacen = filas_.size();
  // An antesDe at or past the visible count appends. Otherwise the row goes just before the stored
  // row behind visible row antesDe: with vista_ {2, 5} and antesDe 1 it is inserted at stored
  // index 5.
  if (antesDe < FilasVisibles()) almacen = Almacen(antesDe);
  filas_.insert(filas_.begin() + std::ptrdiff_t(almacen), TRegistro{valores, valores});
  if (!filtrada_) return int(almacen);
  // Inserting shifts later stored indexes, so vista_ is rebuilt. The result is the new row's
  // visible index, or -1 when its values do not match the master.
  return Filtrar(int(almacen));
}

void TTablaMemoria::EliminarFila(int fila) {
  filas_.erase(filas_.begin() + std::ptrdiff_t(Almacen(fila)));
  // The erase shifts the stored indexes that vista_ holds, so it is rebuilt.
  if (filtrada_) Filtrar();
}

int TTablaMemoria::Filtrar(int almacen) {
  const TEnlaceMaestro& enlace = EnlaceMaestro();
  vista_.clear();
  filtrada_ = enlace.Activo();
  if (!filtrada_) return almacen;
  // Pairs of (detail field, master value); names the detail lacks are skipped.
  const QStringList detalles = TEnlaceMaestro::Nombres(enlace.CamposDetalle());
  const QVariantList maestros = enlace.ValoresMaestros();
  std::vector<std::pair<const TCampo*, QVariant>> condiciones;
  for (qsizetype i = 0; i < detalles.size() && i < maestros.size(); ++i)
    if (const TCampo* campo = BuscarCampo(detalles[i])) condiciones.emplace_back(campo, maestros[i]);
  int visible = -1;
  for (std::size_t i = 0; i < filas_.size(); ++i) {
    bool coincide = true;
    for (const auto& [campo, valor] : condiciones) {
      // A row is visible only when every condition matches; with no conditions every row passes.
      coincide = Coincide(*campo, filas_[i].valores[std::size_t(campo->Indice())], valor);
      if (!coincide) break;
    }
    if (!coincide) continue;
    // The visible index is the count of rows kept so far: if stored rows 0 and 3 match and almacen
    // is 3, the result is 1.
    if (int(i) == almacen) visible = int(vista_.size());
    vista_.push_back(int(i));
  }
  return visible;
}

void TTablaMemoria::ReconstruirIndices() {
  if (!Activo()) return;
  Filtrar();
  Reposicionar(0);
}

void TTablaMemoria::CambioMaestro() {
  if (!Activo()) return;
  // Nothing to do when no filter is on and none is to be put on.
  if (!filtrada_ && !EnlaceMaestro().Activo()) return;
  VerificarModoNavegacion();
  ReconstruirIndices();
}

void TTablaMemoria::HacerNuevoRegistro() {
  const TEnlaceMaestro& enlace = EnlaceMaestro();
  if (enlace.Activo()) {
    const QStringList detalles = TEnlaceMaestro::Nombres(enlace.CamposDetalle());
    const QVariantList maestros = enlace.ValoresMaestros();
    for (qsizetype i = 0; i < detalles.size() && i < maestros.size(); ++i)
      if (TCampo* campo = BuscarCampo(detalles[i])) campo->FijarValor(maestros[i]);
  }
  for (int i = 0; i < CantidadCampos(); ++i)
    if (Campo(i).ValorPredeterminado().isValid()) Campo(i).FijarValor(Campo(i).ValorPredeterminado());
  TConjuntoDatos::HacerNuevoRegistro();
}

void TTablaMemoria::Vaciar() {
  if (!Activo()) return;
  Cancelar();
  filas_.clear();
  vista_.clear();
  Reposicionar(0);
}

void TTablaMemoria::IniciarTransaccion() {
  if (!Activo()) return;
  if (modo_ != TModoVersiones::TodasDesdePuntoControl)
    throw EConjuntoDatos(QStringLiteral("%1: las transacciones en memoria requieren conservar todas las versiones "
                                        "de las filas desde el último punto de control")
                             .arg(Nombre()));
  // The copy is taken only after the mode check, so a refused start leaves NivelTransaccion
  // unchanged.
  transacciones_.push_back(filas_);
}

void TTablaMemoria::ConfirmarTransaccion() {
  if (!transacciones_.empty()) transacciones_.pop_back();
}

void TTablaMemoria::CancelarTransaccion() {
  if (transacciones_.empty()) return;
  Cancelar();
  filas_ = std::move(transacciones_.back());
  transacciones_.pop_back();
  // The current position is read before Filtrar and handed back to Reposicionar.
  const int actual = FilaActual();
  Filtrar();
  Reposicionar(actual);
}
