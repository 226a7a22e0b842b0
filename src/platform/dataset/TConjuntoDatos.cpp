/*
 * Runs a dataset's states (closed, browsing, editing, inserting) over rows that a subclass stores
 * and exposes through ValoresFila, GuardarFila, InsertarFila and EliminarFila. An edit works on
 * buffer_, a copy of the current row or a blank row, which field values read from while the
 * dataset edits. Guardar hands the buffer to the subclass, and Cancelar or a delete drops it.
 * Navigation, searching and inserting first settle any pending edit, and each operation calls the
 * user's before and after hooks around its work. Every change is told to the attached data sources
 * unless controls are disabled; in that case a single pending flag stands for everything
 * suppressed until HabilitarControles re-enables them.
 */
#include "TConjuntoDatos.h"

#include <algorithm>
#include <utility>

#include "TEnlaceMaestro.h"
#include "TFuenteDatos.h"

// The master link is created with the dataset, and FuenteMaestra reads its source from it.
TConjuntoDatos::TConjuntoDatos(QObject* padre)
    : QObject(padre), enlace_(std::make_unique<TEnlaceMaestro>(*this)) {}

// Each attached source has its dataset pointer cleared, so none keeps referring to this object.
TConjuntoDatos::~TConjuntoDatos() {
  // Storage belongs to the subclass, already gone: no events, no closing here.
  for (TFuenteDatos* fuente : fuentes_) fuente->conjunto_ = nullptr;
}

// --- Fields -----------------------------------------------------------------

TCampo& TConjuntoDatos::AgregarCampo(const QString& nombre, TTipoDato tipo, int tamano) {
  // Fields are fixed while open because buffer_ and the row vectors are indexed by field position.
  if (Activo()) throw EConjuntoDatos(QStringLiteral("No se pueden definir campos en un conjunto de datos abierto"));
  // The duplicate check ignores case through BuscarCampo, so "Nombre" and "NOMBRE" collide.
  if (BuscarCampo(nombre)) throw EConjuntoDatos(QStringLiteral("El campo '%1' ya existe").arg(nombre));
  // The index is the position at append time. QuitarCampos clears them all, so indices stay 0 to
  // n-1.
  campos_.push_back(std::make_unique<TCampo>(*this, nombre, tipo, tamano, int(campos_.size())));
  return *campos_.back();
}

void TConjuntoDatos::QuitarCampos() {
  if (Activo()) throw EConjuntoDatos(QStringLiteral("No se pueden quitar campos de un conjunto de datos abierto"));
  campos_.clear();
}

TCampo* TConjuntoDatos::BuscarCampo(const QString& nombre) const {
  for (const auto& campo : campos_)
    if (campo->Nombre().compare(nombre, Qt::CaseInsensitive) == 0) return campo.get();
  return nullptr;
}

TCampo& TConjuntoDatos::CampoPorNombre(const QString& nombre) const {
  if (TCampo* campo = BuscarCampo(nombre)) return *campo;
  throw EConjuntoDatos(QStringLiteral("%1: no se encontró el campo '%2'").arg(Nombre(), nombre));
}

QVariant TConjuntoDatos::ValorCampo(int indice) const {
  // While editing, the buffer answers; otherwise it is the current row, or NULL when there is none
  // or the dataset is closed.
  if (Editando()) return buffer_[std::size_t(indice)];
  if (actual_ < 0 || !Activo()) return {};
  return ValoresFila(actual_)[std::size_t(indice)];
}

QVariant TConjuntoDatos::ValorAnteriorCampo(int indice) const {
  // A row being inserted has no originals, so it reads NULL.
  if (estado_ == TEstadoConjunto::Insercion || actual_ < 0 || !Activo()) return {};
  return OriginalesFila(actual_)[std::size_t(indice)];
}

// The value arrives already converted by TCampo. The field's AlCambiar runs before the sources are
// told, and an exception from it leaves modificado_ already set.
void TConjuntoDatos::FijarValorCampo(TCampo& campo, const QVariant& valor) {
  if (!Editando())
    throw EConjuntoDatos(QStringLiteral("%1: el conjunto de datos no está en modo de edición o inserción").arg(Nombre()));
  buffer_[std::size_t(campo.Indice())] = valor;
  modificado_ = true;
  if (campo.AlCambiar) campo.AlCambiar(campo);
  Notificar(TEventoDatos::CampoCambiado, &campo);
}

// --- Opening and closing ------------------------------------------------------

void TConjuntoDatos::VerificarActivo() const {
  if (!Activo()) throw EConjuntoDatos(QStringLiteral("%1: el conjunto de datos está cerrado").arg(Nombre()));
}

void TConjuntoDatos::Abrir() {
  // Opening an open dataset does nothing, and its hooks do not run.
  if (Activo()) return;
  HacerAntesDeAbrir();
  AbrirAlmacen();
  estado_ = TEstadoConjunto::Navegacion;
  modificado_ = false;
  // The cursor starts on row 0, or -1 when empty. The start flag is always set; the end flag is
  // set only when empty.
  actual_ = FilasVisibles() > 0 ? 0 : -1;
  inicio_ = true;
  fin_ = actual_ < 0;
  Notificar(TEventoDatos::EstadoCambiado);
  Notificar(TEventoDatos::ConjuntoCambiado);
  HacerDespuesDeAbrir();
  if (actual_ >= 0) HacerDespuesDeDesplazar();
}

void TConjuntoDatos::Cerrar() {
  if (!Activo()) return;
  // Closing drops a pending edit without saving it; Guardar is not called.
  HacerAntesDeCerrar();
  buffer_.clear();
  modificado_ = false;
  estado_ = TEstadoConjunto::Inactivo;
  actual_ = -1;
  inicio_ = fin_ = true;
  CerrarAlmacen();
  Notificar(TEventoDatos::EstadoCambiado);
  HacerDespuesDeCerrar();
}

// --- Navigation ---------------------------------------------------------------

void TConjuntoDatos::Desplazar(int fila, bool inicio, bool fin) {
  // Desplazamiento is sent only when the row changes, but DespuesDeDesplazar runs every time.
  const bool movio = fila != actual_;
  actual_ = fila;
  inicio_ = inicio;
  fin_ = fin;
  if (movio) Notificar(TEventoDatos::Desplazamiento);
  HacerDespuesDeDesplazar();
}

void TConjuntoDatos::Primero() {
  VerificarActivo();
  // Any pending edit is settled before moving: saved if modified, otherwise cancelled.
  VerificarModoNavegacion();
  HacerAntesDeDesplazar();
  const int cantidad = FilasVisibles();
  // An empty dataset leaves the cursor at -1 with both flags set.
  Desplazar(cantidad > 0 ? 0 : -1, true, cantidad == 0);
}

void TConjuntoDatos::Ultimo() {
  VerificarActivo();
  VerificarModoNavegacion();
  HacerAntesDeDesplazar();
  const int cantidad = FilasVisibles();
  Desplazar(cantidad - 1, cantidad == 0, true);
}

int TConjuntoDatos::MoverPor(int distancia) {
  VerificarActivo();
  VerificarModoNavegacion();
  if (distancia == 0) return 0;
  HacerAntesDeDesplazar();
  const int cantidad = FilasVisibles();
  if (cantidad == 0) {
    Desplazar(-1, true, true);
    return 0;
  }
  // A cursor of -1 counts as 0. The sum is taken in long long so a large distance cannot overflow.
  // With 5 rows at row 3, MoverPor(4) asks for 7, lands on 4, sets the end flag and returns 1;
  // MoverPor(-10) lands on 0, sets the start flag and returns -3.
  const int desde = std::max(actual_, 0);
  const long long pedido = (long long)desde + distancia;
  const int destino = int(std::clamp<long long>(pedido, 0, cantidad - 1));
  Desplazar(destino, pedido < 0, pedido >= cantidad);
  return destino - desde;
}

int TConjuntoDatos::NumeroRegistro() const {
  // The record number starts at 1, and is 0 when closed, inserting or on no row.
  if (!Activo() || estado_ == TEstadoConjunto::Insercion || actual_ < 0) return 0;
  return actual_ + 1;
}

void TConjuntoDatos::FijarNumeroRegistro(int numero) {
  VerificarActivo();
  VerificarModoNavegacion();
  const int cantidad = FilasVisibles();
  // A number out of range, or the current row, is ignored with no hooks, after any pending edit
  // was settled.
  if (numero < 1 || numero > cantidad || numero - 1 == actual_) return;
  HacerAntesDeDesplazar();
  Desplazar(numero - 1, false, false);
}

bool TConjuntoDatos::Coincide(const TCampo& campo, const QVariant& almacenado, const QVariant& buscado,
                              TOpcionesLocalizar opciones) {
  QVariant valor;
  try {
    // The searched value is first converted to the field's type, so "12" matches an integer 12. A
    // value that fails conversion matches nothing instead of throwing.
    valor = campo.Convertir(buscado);
  } catch (const EConjuntoDatos&) {
    return false;  // a value the field cannot hold matches no row
  }
  // NULL matches only NULL.
  if (!valor.isValid() || !almacenado.isValid()) return valor.isValid() == almacenado.isValid();
  switch (campo.Tipo()) {
    case TTipoDato::Cadena: {
      const Qt::CaseSensitivity mayusculas = opciones.SinMayusculas ? Qt::CaseInsensitive : Qt::CaseSensitive;
      const QString texto = almacenado.toString();
      // Parcial matches a prefix, and SinMayusculas ignores case, so "gar" matches "García" with
      // both set.
      return opciones.Parcial ? texto.startsWith(valor.toString(), mayusculas)
                              : texto.compare(valor.toString(), mayusculas) == 0;
    }
    case TTipoDato::Moneda:
      return almacenado.value<TImporte>() == valor.value<TImporte>();
    // EnteroLargo compares as long long and money with TImporte's ==; every other type uses
    // QVariant equality.
    case TTipoDato::EnteroLargo:
      return almacenado.toLongLong() == valor.toLongLong();
    default:
      return almacenado == valor;
  }
}

// Scans rows from 0 and returns the first row where every listed field matches, or -1 if none
// does. With empty lists, row 0 matches whenever there are rows.
int TConjuntoDatos::BuscarFila(const QStringList& campos, const QVariantList& valores,
                               TOpcionesLocalizar opciones) const {
  if (!Activo()) return -1;
  if (campos.size() != valores.size())
    throw EConjuntoDatos(QStringLiteral("%1: la cantidad de campos y de valores buscados difiere").arg(Nombre()));
  std::vector<const TCampo*> buscados;
  // An unknown field name throws before any row is scanned.
  for (const QString& nombre : campos) buscados.push_back(&CampoPorNombre(nombre));
  const int cantidad = FilasVisibles();
  for (int fila = 0; fila < cantidad; ++fila) {
    const auto& fila_valores = ValoresFila(fila);
    bool todos = true;
    for (std::size_t i = 0; i < buscados.size() && todos; ++i)
      todos = Coincide(*buscados[i], fila_valores[std::size_t(buscados[i]->Indice())], valores[qsizetype(i)],
                       opciones);
    if (todos) return fila;
  }
  return -1;
}

bool TConjuntoDatos::Localizar(const QStringList& campos, const QVariantList& valores, TOpcionesLocalizar opciones) {
  VerificarActivo();
  VerificarModoNavegacion();
  const int fila = BuscarFila(campos, valores, opciones);
  // With no match, the cursor stays put and no move hooks run.
  if (fila < 0) return false;
  HacerAntesDeDesplazar();
  Desplazar(fila, false, false);
  return true;
}

QVariant TConjuntoDatos::BuscarValor(const QStringList& campos, const QVariantList& valores,
                                     const QString& resultado) const {
  const TCampo& campo = CampoPorNombre(resultado);
  // Uses default options, that is exact and case-sensitive, and leaves the cursor where it is.
  const int fila = BuscarFila(campos, valores, {});
  return fila < 0 ? QVariant() : ValoresFila(fila)[std::size_t(campo.Indice())];
}

QVariant TConjuntoDatos::ValorEnFila(int fila, int campo) const {
  if (fila < 0 || fila >= CantidadRegistros() || campo < 0 || campo >= CantidadCampos())
    throw EConjuntoDatos(QStringLiteral("%1: fila o campo fuera de rango").arg(Nombre()));
  return ValoresFila(fila)[std::size_t(campo)];
}

// --- Editing ------------------------------------------------------------------

void TConjuntoDatos::PedirActualizacion() {
  // Sources are asked to push the edits held in their controls. A source refuses by setting
  // rechazo_, and the reason is cleared before it is thrown so the next request starts clean.
  rechazo_.clear();
  Notificar(TEventoDatos::ActualizarRegistro);
  if (rechazo_.isEmpty()) return;
  const QString motivo = std::exchange(rechazo_, QString());
  throw EConjuntoDatos(motivo);
}

void TConjuntoDatos::VerificarModoNavegacion() {
  if (!Editando()) return;
  PedirActualizacion();
  // A modified buffer is saved; an untouched one is cancelled quietly.
  if (modificado_)
    Guardar();
  else
    Cancelar();
}

void TConjuntoDatos::IniciarInsercion(bool agregar) {
  VerificarActivo();
  VerificarModoNavegacion();
  HacerAntesDeInsertar();
  HacerAntesDeDesplazar();
  // Agregar places the new row after the last visible one. Insertar places it at the current row,
  // or at 0 when empty.
  filaInsercion_ = agregar ? FilasVisibles() : std::max(actual_, 0);
  buffer_.assign(campos_.size(), QVariant());
  estado_ = TEstadoConjunto::Insercion;
  modificado_ = false;
  Notificar(TEventoDatos::EstadoCambiado);
  // If AlNuevoRegistro throws, the dataset goes back to browsing and tells the sources before the
  // exception goes on.
  try {
    HacerNuevoRegistro();
  } catch (...) {
    VolverANavegacion();
    Notificar(TEventoDatos::EstadoCambiado);
    throw;
  }
  // Values set by AlNuevoRegistro do not count as changes, so a new row nobody touched is
  // cancelled, not saved, when the dataset next moves.
  modificado_ = false;
  NotificarFilas({TCambioFilas::NuevaFila, filaInsercion_});
  HacerDespuesDeInsertar();
  HacerDespuesDeDesplazar();
}

void TConjuntoDatos::Agregar() { IniciarInsercion(true); }

void TConjuntoDatos::Insertar() { IniciarInsercion(false); }

void TConjuntoDatos::Editar() {
  if (Editando()) return;
  VerificarActivo();
  // Editing an empty dataset starts an insert instead.
  if (FilasVisibles() == 0) {
    Insertar();
    return;
  }
  HacerAntesDeEditar();
  buffer_ = ValoresFila(actual_);
  estado_ = TEstadoConjunto::Edicion;
  modificado_ = false;
  Notificar(TEventoDatos::EstadoCambiado);
  HacerDespuesDeEditar();
}

void TConjuntoDatos::VolverANavegacion() {
  // The cursor is left unchanged; callers set it themselves.
  buffer_.clear();
  estado_ = TEstadoConjunto::Navegacion;
  modificado_ = false;
  filaInsercion_ = -1;
}

void TConjuntoDatos::Guardar() {
  VerificarActivo();
  if (!Editando()) return;
  PedirActualizacion();
  HacerAntesDeGuardar();
  int fila = actual_;
  TCambioFilas cambio{TCambioFilas::FilaGuardada, actual_};
  if (estado_ == TEstadoConjunto::Edicion) {
    GuardarFila(actual_, buffer_);
  } else {
    // InsertarFila returns where the row landed, which may differ from filaInsercion_. The change
    // carries both positions.
    fila = InsertarFila(filaInsercion_, buffer_);
    cambio = {TCambioFilas::FilaInsertada, fila, filaInsercion_};
    // On a negative result the cursor goes to the asked position, capped at the last row: asked 5
    // with 3 rows gives 2.
    if (fila < 0) fila = std::min(filaInsercion_, FilasVisibles() - 1);
  }
  VolverANavegacion();
  actual_ = fila;
  // Both flags are set only when no rows remain.
  inicio_ = fin_ = FilasVisibles() == 0;
  Notificar(TEventoDatos::EstadoCambiado);
  NotificarFilas(cambio);
  HacerDespuesDeGuardar();
}

void TConjuntoDatos::Cancelar() {
  if (!Editando()) return;
  HacerAntesDeCancelar();
  const bool insertaba = estado_ == TEstadoConjunto::Insercion;
  // The position is saved before VolverANavegacion resets it to -1.
  const int filaInsercion = filaInsercion_;
  VolverANavegacion();
  Notificar(TEventoDatos::EstadoCambiado);
  if (insertaba)
    NotificarFilas({TCambioFilas::NuevaFilaDescartada, filaInsercion});
  else
    Notificar(TEventoDatos::RegistroCambiado);
  HacerDespuesDeCancelar();
}

void TConjuntoDatos::Eliminar() {
  VerificarActivo();
  // During an insert, deleting just discards the new row.
  if (estado_ == TEstadoConjunto::Insercion) {
    Cancelar();
    return;
  }
  if (FilasVisibles() == 0)
    throw EConjuntoDatos(QStringLiteral("%1: no se puede eliminar en un conjunto de datos vacío").arg(Nombre()));
  HacerAntesDeEliminar();
  HacerAntesDeDesplazar();
  const bool editaba = Editando();
  const int eliminada = actual_;
  EliminarFila(actual_);
  VolverANavegacion();
  const int cantidad = FilasVisibles();
  // The cursor keeps its index, so the next row takes its place. Deleting the last row moves up by
  // one, and an empty dataset gives -1.
  actual_ = std::min(actual_, cantidad - 1);
  inicio_ = fin_ = cantidad == 0;
  // EstadoCambiado is sent only when an edit was abandoned by the delete.
  if (editaba) Notificar(TEventoDatos::EstadoCambiado);
  NotificarFilas({TCambioFilas::FilaEliminada, eliminada});
  HacerDespuesDeEliminar();
  HacerDespuesDeDesplazar();
}

void TConjuntoDatos::Reposicionar(int fila) {
  const int cantidad = FilasVisibles();
  // The row is capped to the visible range, and no hooks run.
  actual_ = cantidad == 0 ? -1 : std::clamp(fila, 0, cantidad - 1);
  inicio_ = fin_ = cantidad == 0;
  Notificar(TEventoDatos::ConjuntoCambiado);
}

// --- Controls and related datasets -------------------------------------------

void TConjuntoDatos::HabilitarControles() {
  // Calls nest through a counter, and extra calls at 0 are ignored. When the counter reaches 0
  // with something pending, one EstadoCambiado and one ConjuntoCambiado replace all the suppressed
  // events.
  if (deshabilitados_ == 0) return;
  if (--deshabilitados_ > 0 || !pendiente_) return;
  pendiente_ = false;
  Notificar(TEventoDatos::EstadoCambiado);
  Notificar(TEventoDatos::ConjuntoCambiado);
}

void TConjuntoDatos::NotificarFilas(TCambioFilas cambio) {
  if (deshabilitados_ > 0) {
    pendiente_ = true;
    return;
  }
  // Kept only while this notification is told (a party may cause another).
  struct TRestaurar {
    TCambioFilas& actual;
    TCambioFilas anterior;
    ~TRestaurar() { actual = anterior; }
  } restaurar{cambioFilas_, cambioFilas_};
  cambioFilas_ = cambio;
  // Sources are iterated over a copy because a notified party may detach one.
  const auto fuentes = fuentes_;
  for (TFuenteDatos* fuente : fuentes) fuente->Notificar(TEventoDatos::ConjuntoCambiado, nullptr);
}

void TConjuntoDatos::Notificar(TEventoDatos evento, TCampo* campo) {
  // ConjuntoCambiado goes through NotificarFilas with an empty change, so sources always read a
  // current cambioFilas_.
  if (evento == TEventoDatos::ConjuntoCambiado) {
    NotificarFilas({});
    return;
  }
  if (deshabilitados_ > 0) {
    pendiente_ = true;
    return;
  }
  const auto fuentes = fuentes_;  // a notified party may rebind a source
  for (TFuenteDatos* fuente : fuentes) fuente->Notificar(evento, campo);
}

TFuenteDatos* TConjuntoDatos::FuenteMaestra() const { return enlace_->Fuente(); }

std::vector<TConjuntoDatos*> TConjuntoDatos::ConjuntosDetalle() const {
  // Collects the detail of every master link on each source, skipping repeats and keeping the
  // order of first appearance.
  std::vector<TConjuntoDatos*> detalles;
  for (TFuenteDatos* fuente : fuentes_)
    for (TEnlaceMaestro* enlace : fuente->enlaces_)
      if (std::find(detalles.begin(), detalles.end(), &enlace->Detalle()) == detalles.end())
        detalles.push_back(&enlace->Detalle());
  return detalles;
}

// --- Hooks --------------------------------------------------------------------

void TConjuntoDatos::HacerAntesDeAbrir() { if (AntesDeAbrir) AntesDeAbrir(*this); }
// Each hook calls its callback only when one is set, passing this dataset. An exception from a
// callback propagates out of the operation that ran it.
void TConjuntoDatos::HacerDespuesDeAbrir() { if (DespuesDeAbrir) DespuesDeAbrir(*this); }
void TConjuntoDatos::HacerAntesDeCerrar() { if (AntesDeCerrar) AntesDeCerrar(*this); }
void TConjuntoDatos::HacerDespuesDeCerrar() { if (DespuesDeCerrar) DespuesDeCerrar(*this); }
void TConjuntoDatos::HacerAntesDeInsertar() { if (AntesDeInsertar) AntesDeInsertar(*this); }
void TConjuntoDatos::HacerDespuesDeInsertar() { if (DespuesDeInsertar) DespuesDeInsertar(*this); }
void TConjuntoDatos::HacerAntesDeEditar() { if (AntesDeEditar) AntesDeEditar(*this); }
void TConjuntoDatos::HacerDespuesDeEditar() { if (DespuesDeEditar) DespuesDeEditar(*this); }
void TConjuntoDatos::HacerAntesDeGuardar() { if (AntesDeGuardar) AntesDeGuardar(*this); }
void TConjuntoDatos::HacerDespuesDeGuardar() { if (DespuesDeGuardar) DespuesDeGuardar(*this); }
void TConjuntoDatos::HacerAntesDeCancelar() { if (AntesDeCancelar) AntesDeCancelar(*this); }
void TConjuntoDatos::HacerDespuesDeCancelar() { if (DespuesDeCancelar) DespuesDeCancelar(*this); }
void TConjuntoDatos::HacerAntesDeEliminar() { if (AntesDeEliminar) AntesDeEliminar(*this); }
void TConjuntoDatos::HacerDespuesDeEliminar() { if (DespuesDeEliminar) DespuesDeEliminar(*this); }
void TConjuntoDatos::HacerAntesDeDesplazar() { if (AntesDeDesplazar) AntesDeDesplazar(*this); }
void TConjuntoDatos::HacerDespuesDeDesplazar() { if (DespuesDeDesplazar) DespuesDeDesplazar(*this); }
void TConjuntoDatos::HacerNuevoRegistro() { if (AlNuevoRegistro) AlNuevoRegistro(*this); }
