// The dataset of the program's data-access layer: typed fields over rows, a
// current row, the states inactive, browse, edit and insert, navigation,
// editing with post and cancel, events, a counter that holds back the
// notifications to bound controls, and a master link. Row storage is left to
// a subclass (TTablaMemoria).
//
// Events are assignable slots (std::function) raised only when assigned; a
// subclass changes the dataset's own reaction by overriding the protected
// Hacer... hooks, whose base versions raise the slots. An exception thrown by
// a Antes... slot or hook aborts the operation and leaves the state as it was.
// Errors of use (wrong state, empty dataset, unknown field) throw
// EConjuntoDatos.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "EConjuntoDatos.h"
#include "TCampo.h"

class TFuenteDatos;
class TEnlaceMaestro;

enum class TEstadoConjunto { Inactivo, Navegacion, Edicion, Insercion };

// What a data source tells the controls and master links bound to it.
enum class TEventoDatos {
  ConjuntoCambiado,    // opened, rows added, removed or reloaded: anything may differ
  Desplazamiento,      // another row became the current one
  RegistroCambiado,    // the current row's values changed as a whole (cancel)
  CampoCambiado,       // one field of the current row changed (the field is given)
  EstadoCambiado,      // the dataset's state changed
  ActualizarRegistro,  // about to post: controls write their pending text into the fields
};

// What changed in the rows when ConjuntoCambiado is told, so that a grid can
// follow row by row; Todo (anything may differ) for every other cause. Read
// it with TConjuntoDatos::CambioFilas() while handling the notification.
struct TCambioFilas {
  enum TTipo {
    Todo,
    NuevaFila,           // a row began to be inserted before visible row Fila
    NuevaFilaDescartada, // the row being inserted before visible row Fila was cancelled
    FilaInsertada,       // the row begun before visible row Desde was stored as visible row Fila (-1: not visible)
    FilaGuardada,        // the edit of visible row Fila was stored
    FilaEliminada,       // visible row Fila was deleted
  };
  TTipo Tipo = Todo;
  int Fila = -1;
  int Desde = -1;
};

struct TOpcionesLocalizar {
  bool SinMayusculas = false;  // strings compared without regard to case
  bool Parcial = false;        // strings match when they begin with the value sought
};

class TConjuntoDatos : public QObject {
  Q_OBJECT

 public:
  using TEvento = std::function<void(TConjuntoDatos&)>;

  explicit TConjuntoDatos(QObject* padre = nullptr);
  ~TConjuntoDatos() override;

  // The name by which helpers find the dataset (its objectName).
  QString Nombre() const { return objectName(); }
  void FijarNombre(const QString& nombre) { setObjectName(nombre); }

  // --- Fields. Defined while the dataset is closed; owned by the dataset.
  TCampo& AgregarCampo(const QString& nombre, TTipoDato tipo, int tamano = 0);
  void QuitarCampos();
  int CantidadCampos() const { return int(campos_.size()); }
  TCampo& Campo(int indice) const { return *campos_.at(std::size_t(indice)); }
  // Name compared without regard to case; nullptr when there is none.
  TCampo* BuscarCampo(const QString& nombre) const;
  // As BuscarCampo, but throws EConjuntoDatos when there is none.
  TCampo& CampoPorNombre(const QString& nombre) const;

  // --- State.
  TEstadoConjunto Estado() const { return estado_; }
  bool Activo() const { return estado_ != TEstadoConjunto::Inactivo; }
  bool Editando() const { return estado_ == TEstadoConjunto::Edicion || estado_ == TEstadoConjunto::Insercion; }
  // Opening an open dataset and closing a closed one do nothing. Closing
  // drops an unposted edit.
  virtual void Abrir();
  virtual void Cerrar();
  void FijarActivo(bool activo) { activo ? Abrir() : Cerrar(); }
  // Some field was set since the current edit or insert began (defaults set
  // by the new-row handling do not count).
  bool Modificado() const { return modificado_; }

  // --- Navigation (each first posts a modified edit, or cancels an unmodified one).
  void Primero();
  void Ultimo();
  void Siguiente() { MoverPor(1); }
  void Anterior() { MoverPor(-1); }
  // Moves by up to `distancia` rows and returns how many were moved; trying to
  // pass the first or last row sets EnInicio or EnFin.
  int MoverPor(int distancia);
  // Beginning and end marks: EnInicio after Primero or after trying to move
  // before the first row; EnFin after Ultimo or after trying to move past the
  // last one; both on an empty dataset.
  bool EnInicio() const { return inicio_; }
  bool EnFin() const { return fin_; }
  // Current row number from 1; 0 when there is none or a row is being inserted.
  int NumeroRegistro() const;
  void FijarNumeroRegistro(int numero);
  // Visible rows (an unposted new row not counted).
  int CantidadRegistros() const { return Activo() ? FilasVisibles() : 0; }
  bool EstaVacio() const { return CantidadRegistros() == 0 && estado_ != TEstadoConjunto::Insercion; }
  // Makes the first row whose fields equal the values the current one; false
  // (and no move) when none does. Values are converted to each field's type.
  bool Localizar(const QStringList& campos, const QVariantList& valores, TOpcionesLocalizar opciones = {});
  // The value of `resultado` in the first row whose fields equal the values,
  // without moving; NULL when none does.
  QVariant BuscarValor(const QStringList& campos, const QVariantList& valores, const QString& resultado) const;
  // Stored value of a field in any visible row (from 0), without moving; for
  // grids. Throws EConjuntoDatos for a row or field out of range.
  QVariant ValorEnFila(int fila, int campo) const;
  // While inserting, the visible row (from 0) before which the new row will
  // be stored (CantidadRegistros() when appending); -1 otherwise.
  int FilaInsercion() const { return estado_ == TEstadoConjunto::Insercion ? filaInsercion_ : -1; }

  // --- Editing.
  void Agregar();   // new row after the last one
  void Insertar();  // new row before the current one
  // Puts the current row into edit state; on an empty dataset, inserts.
  void Editar();
  // Stores the edited or new row; does nothing in browse state.
  void Guardar();
  void Cancelar();
  // Deletes the current row (cancels a row being inserted). Throws on an
  // empty dataset.
  void Eliminar();
  // Posts a modified edit or insert, cancels an unmodified one.
  void VerificarModoNavegacion();
  // For a bound control that cannot write its pending text while the
  // dataset asks for it (ActualizarRegistro): the post or move under way
  // then throws EConjuntoDatos with `motivo` and the row stays as it is, so
  // the text is not lost.
  void RechazarActualizacion(const QString& motivo) { rechazo_ = motivo; }

  // --- Bound controls. While the counter is above 0 no notification reaches
  // the data sources; bringing it back to 0 announces the whole dataset as
  // changed if anything happened meanwhile.
  void DeshabilitarControles() { ++deshabilitados_; }
  void HabilitarControles();
  bool ControlesDeshabilitados() const { return deshabilitados_ > 0; }
  // The row change behind the ConjuntoCambiado being told (Todo otherwise).
  const TCambioFilas& CambioFilas() const { return cambioFilas_; }

  // --- Master link and related datasets.
  TEnlaceMaestro& EnlaceMaestro() const { return *enlace_; }
  TFuenteDatos* FuenteMaestra() const;
  // Datasets whose master link points at a data source of this dataset.
  std::vector<TConjuntoDatos*> ConjuntosDetalle() const;
  // Data sources bound to this dataset, in binding order.
  const std::vector<TFuenteDatos*>& Fuentes() const { return fuentes_; }
  // Names of the fields that identify a row (";"-separated); none by default.
  virtual QString CamposClave() const { return {}; }

  // --- Events.
  TEvento AntesDeAbrir, DespuesDeAbrir, AntesDeCerrar, DespuesDeCerrar;
  TEvento AntesDeInsertar, DespuesDeInsertar, AntesDeEditar, DespuesDeEditar;
  TEvento AntesDeGuardar, DespuesDeGuardar, AntesDeCancelar, DespuesDeCancelar;
  TEvento AntesDeEliminar, DespuesDeEliminar, AntesDeDesplazar, DespuesDeDesplazar;
  TEvento AlNuevoRegistro;  // a new row was started: set defaults here

 protected:
  // --- Storage. Rows are addressed by their visible index, from 0.
  virtual void AbrirAlmacen() = 0;
  virtual void CerrarAlmacen() = 0;
  virtual int FilasVisibles() const = 0;
  virtual const std::vector<QVariant>& ValoresFila(int fila) const = 0;
  virtual const std::vector<QVariant>& OriginalesFila(int fila) const = 0;
  virtual void GuardarFila(int fila, const std::vector<QVariant>& valores) = 0;
  // Stores a new row before visible row `antesDe` (== FilasVisibles() to
  // append) and returns its visible index, or -1 when it is not visible.
  virtual int InsertarFila(int antesDe, const std::vector<QVariant>& valores) = 0;
  virtual void EliminarFila(int fila) = 0;

  // --- Hooks; the base versions raise the matching event.
  virtual void HacerAntesDeAbrir();
  virtual void HacerDespuesDeAbrir();
  virtual void HacerAntesDeCerrar();
  virtual void HacerDespuesDeCerrar();
  virtual void HacerAntesDeInsertar();
  virtual void HacerDespuesDeInsertar();
  virtual void HacerAntesDeEditar();
  virtual void HacerDespuesDeEditar();
  virtual void HacerAntesDeGuardar();
  virtual void HacerDespuesDeGuardar();
  virtual void HacerAntesDeCancelar();
  virtual void HacerDespuesDeCancelar();
  virtual void HacerAntesDeEliminar();
  virtual void HacerDespuesDeEliminar();
  virtual void HacerAntesDeDesplazar();
  virtual void HacerDespuesDeDesplazar();
  virtual void HacerNuevoRegistro();
  // The master link's data source moved, reloaded or changed a master field.
  virtual void CambioMaestro() {}

  // Tells the data sources (held back while controls are disabled).
  void Notificar(TEventoDatos evento, TCampo* campo = nullptr);
  // After the storage changed under the dataset: makes `fila` (clamped to the
  // visible rows) the current row and announces the whole dataset as changed.
  void Reposicionar(int fila);
  int FilaActual() const { return actual_; }
  void VerificarActivo() const;
  // True when a stored value equals a value sought (converted to the field's type).
  static bool Coincide(const TCampo& campo, const QVariant& almacenado, const QVariant& buscado,
                       TOpcionesLocalizar opciones = {});

 private:
  friend class TCampo;
  friend class TFuenteDatos;
  friend class TEnlaceMaestro;

  QVariant ValorCampo(int indice) const;
  QVariant ValorAnteriorCampo(int indice) const;
  void FijarValorCampo(TCampo& campo, const QVariant& valor);
  void IniciarInsercion(bool agregar);
  void Desplazar(int fila, bool inicio, bool fin);
  int BuscarFila(const QStringList& campos, const QVariantList& valores, TOpcionesLocalizar opciones) const;
  void VolverANavegacion();
  void NotificarFilas(TCambioFilas cambio);
  // Asks the controls to write their pending text; throws a rejection.
  void PedirActualizacion();

  std::vector<std::unique_ptr<TCampo>> campos_;
  TEstadoConjunto estado_ = TEstadoConjunto::Inactivo;
  int actual_ = -1;  // visible index of the current row; -1 when none
  bool inicio_ = true;
  bool fin_ = true;
  std::vector<QVariant> buffer_;  // the row being edited or inserted
  int filaInsercion_ = -1;        // visible index before which a new row goes
  bool modificado_ = false;
  int deshabilitados_ = 0;
  bool pendiente_ = false;  // something happened while controls were disabled
  TCambioFilas cambioFilas_;
  QString rechazo_;  // a control could not write its text (RechazarActualizacion)
  std::vector<TFuenteDatos*> fuentes_;
  std::unique_ptr<TEnlaceMaestro> enlace_;
};
