// The cached-update query (unit jpcMemTable): an in-memory table whose rows
// are loaded from the record database by a select text and which writes every
// change back at the moment a row is posted or deleted, each write in a
// database transaction of its own, through its update, insert or delete
// statements. A posted row is read back by its key (IdentityField) so that
// generated keys and looked-up texts reach the row in memory. As the detail of
// another query's current row it reloads its rows whenever the master's key
// changes, and deleting a master row first deletes the rows of its detail
// queries.
//
// Texts are lists of lines, with the layout the statements rely on: an INSERT
// text begins with a line "INSERT INTO <table>"; a select text has no ";", its
// main WHERE is the last WHERE in it and begins a line, and an ORDER BY stands
// in its last line(s). Parameters are ":Name"; ":OLD_Name" (any case) takes the
// field's value as loaded.
//
// Busy rule: while the busy counter is above 0 the query's own handling of
// insert, post, delete, new row and master change does nothing, not even
// raising the owner's events; loading, writing and reading back raise it.
//
// Errors: database errors (EErrorBaseDatos) and data-access errors
// (EConjuntoDatos) pass to the caller; a failed write rolls its transaction
// back and leaves the row in edit or insert state. A guessed insert table that
// does not exist and a master data source without a dataset are written to
// the error file "ErroresBD.txt" (see TErroresBD.h).
#pragma once

#include <QStringList>
#include <memory>

#include "TTablaMemoria.h"

class TBaseDatos;
class TSesion;
class TConsultaMotor;
class TFuenteDatos;

class TnxMemQuery : public TTablaMemoria {
  Q_OBJECT

 public:
  // Time-out of the internal queries, in milliseconds.
  static constexpr int TiempoEspera = 60000;

  // Created closed, keeping every row version since the last checkpoint.
  explicit TnxMemQuery(QObject* padre = nullptr);
  ~TnxMemQuery() override;

  // --- Statement texts (lists of lines; a single text is split at line breaks).
  const QStringList& SQL() const { return sql_; }
  void FijarSQL(const QStringList& lineas) { sql_ = lineas; }
  void FijarSQL(const QString& texto) { sql_ = Lineas(texto); }
  const QStringList& SQLUpdate() const { return sqlUpdate_; }
  void FijarSQLUpdate(const QStringList& lineas) { sqlUpdate_ = lineas; }
  void FijarSQLUpdate(const QString& texto) { sqlUpdate_ = Lineas(texto); }
  const QStringList& SQLInsert() const { return sqlInsert_; }
  void FijarSQLInsert(const QStringList& lineas) { sqlInsert_ = lineas; }
  void FijarSQLInsert(const QString& texto) { sqlInsert_ = Lineas(texto); }
  const QStringList& SQLDelete() const { return sqlDelete_; }
  void FijarSQLDelete(const QStringList& lineas) { sqlDelete_ = lineas; }
  void FijarSQLDelete(const QString& texto) { sqlDelete_ = Lineas(texto); }

  // Key field by which a posted row is read back; empty: no read-back.
  const QString& IdentityField() const { return identityField_; }
  void FijarIdentityField(const QString& campo) { identityField_ = campo; }
  QString CamposClave() const override { return identityField_; }

  // The record database; setting it also takes over the database's session.
  // Neither is owned.
  TBaseDatos* Database() const { return database_; }
  void FijarDatabase(TBaseDatos* base);
  TSesion* Session() const { return session_; }
  void FijarSession(TSesion* sesion) { session_ = sesion; }

  // --- Master link (kept in EnlaceMaestro()). An empty DetailFields means the
  // detail field has the master field's name; a DetailFields equal to
  // MasterFields is cleared when the query is created, opened or closed.
  TFuenteDatos* FuenteMaestra() const { return TConjuntoDatos::FuenteMaestra(); }
  void FijarFuenteMaestra(TFuenteDatos* fuente);
  QString MasterFields() const;
  void FijarMasterFields(const QString& campos);
  QString DetailFields() const;
  void FijarDetailFields(const QString& campos);

  // Opening prepares the select and loads the rows (unless busy); closing
  // drops the rows.
  void Abrir() override;
  void Cerrar() override;

  // Deletes every row through the delete handling (each row's delete
  // statements, with the cascade to detail queries), opening the query for
  // the purpose when closed and closing it again afterwards.
  void VaciarConsulta();

  // The text by which a posted row is read back: the select without its last
  // lines while they hold "order by", cut before its last WHERE (and before a
  // ";" left after that), followed by " WHERE (<campo> = :<campo>)".
  static QString TextoRelectura(const QString& select, const QString& campoIdentidad);

  // --- State, for helpers and tests.
  int Ocupado() const { return ocupado_; }
  // Master key of the last reload after a master change; 0 at creation.
  qint64 UltimaClaveMaestra() const { return ultimaClaveMaestra_; }
  // The master's current integer key (0 for none, NULL or an empty master).
  qint64 ClaveMaestraActual() const;
  // Key generated by the last insert; 0 when none or already used.
  qint64 UltimaClaveGenerada() const { return ultimaClaveGenerada_; }
  // The internal select query once created (named <Nombre>_ConsultaInterna).
  TConsultaMotor* ConsultaInterna() const { return consultaInterna_.get(); }

 protected:
  void HacerAntesDeInsertar() override;
  void HacerDespuesDeInsertar() override;
  void HacerAntesDeGuardar() override;
  void HacerDespuesDeGuardar() override;
  void HacerAntesDeEliminar() override;
  void HacerNuevoRegistro() override;
  void CambioMaestro() override;

 private:
  enum class TCambio { Modificar, Agregar, Eliminar };
  class TOcupacion;

  static QStringList Lineas(const QString& texto);
  void LimpiarDetailFieldsIguales();
  TConsultaMotor& CrearConsultaInterna();
  void PrepararSelect();
  void CargarFilas();
  void Escribir(TCambio cambio);
  void CerrarSentencias();
  TConsultaMotor& CrearSentencia(TCambio cambio, const QString& texto);
  // Binds every parameter of a query from the fields; returns nothing.
  void VincularParametros(TConsultaMotor& consulta, bool claveGeneradaParaNulos);
  void Ejecutar(TCambio cambio, TConsultaMotor& sentencia);
  // Reads the posted row back by its key; with exigirUna, anything but
  // exactly one row fails the post.
  void LeerFila(bool exigirUna);
  // Whether this row's values for a detail's MasterFields are a key (neither
  // NULL nor 0), so that deleting the row may cascade into the detail.
  bool ClaveMaestraValida(const TnxMemQuery& detalle) const;
  void EscribirError(const QString& mensaje) const;

  QStringList sql_, sqlUpdate_, sqlInsert_, sqlDelete_;
  QString identityField_;
  TBaseDatos* database_ = nullptr;
  TSesion* session_ = nullptr;
  int ocupado_ = 0;
  qint64 ultimaClaveMaestra_ = 0;
  qint64 ultimaClaveGenerada_ = 0;
  std::unique_ptr<TConsultaMotor> consultaInterna_;
  std::unique_ptr<TConsultaMotor> sentencias_[3];  // by TCambio
};
