// A database of a session, opened on a folder. The folder holds one SQLite
// file named "datos." followed by the server's table extension ("datos.nx1");
// every database folder, lookup folders included, uses that same name.
//
// Storage guarantees: the file uses a rollback journal (never WAL) and dirty
// pages are never written to it before a commit, so while the database is
// open the file alone holds exactly the committed changes and can be copied
// or zipped at any time outside a commit.
//
// Every query of the database runs on its one connection, on the thread that
// opened it. Errors are EErrorBaseDatos (see EErrorBaseDatos.h).
//
// Ownership: the database does not own its session nor its queries; each
// side unregisters on destruction. Closing the database closes its queries
// and releases their prepared statements.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "TPlanSQL.h"

struct sqlite3;
class TSesion;
class TConsultaMotor;
class TTareaCompactacion;
struct TTextoTraducido;

class TBaseDatos {
 public:
  static const QString NombreArchivo;  // "datos", followed by "." and the extension

  explicit TBaseDatos(TSesion* sesion = nullptr);
  ~TBaseDatos();
  TBaseDatos(const TBaseDatos&) = delete;
  TBaseDatos& operator=(const TBaseDatos&) = delete;

  TSesion* ObtenerSesion() const { return sesion_; }
  // Closes the database before changing its session.
  void FijarSesion(TSesion* sesion);

  // The database folder. Setting it closes an open database first.
  QString ObtenerCarpeta() const { return carpeta_; }
  void FijarCarpeta(const QString& carpeta);
  // The database file of a folder: carpeta + "/datos." + extension.
  static QString ArchivoDe(const QString& carpeta, const QString& extension = QStringLiteral("nx1"));
  QString Archivo() const;

  // Opens the database on its folder, switching the session (and server) on
  // and attaching the session's aliases. An existing folder without a
  // database file opens as an empty database. Throws 10018 when the folder is
  // missing or unreadable, its file is not a database, or an alias cannot be
  // attached; 10200 without a session or server. Does nothing when open.
  void Abrir();
  // Closes every query, discards an open transaction and closes the file.
  // Does nothing when closed.
  void Cerrar();
  bool Abierta() const { return conexion_ != nullptr; }

  // Names of the tables of the database itself (not of its aliases), sorted
  // without regard to case; the engine's own tables are left out.
  QStringList Tablas();
  // Whether a table (or view) exists, compared without regard to case.
  // "ALIAS.Tabla" looks in an attached alias; an unknown alias gives false.
  bool TablaExiste(const QString& nombre);
  // Free pages inside the database file: what a compaction would give back.
  int PaginasLibres();

  // Transactions nest: the outermost one is a database transaction, each
  // inner one a savepoint inside it. Confirming an inner one keeps its
  // changes pending in the outer one; undoing the outer one undoes them.
  void IniciarTransaccion();
  // Throws 10200 when no transaction is open, or when the engine already
  // undid the transaction because of an earlier failure (the level is then 0).
  void ConfirmarTransaccion();
  // Undoes the innermost transaction; does nothing when none is open. Never
  // leaves the level out of step with the engine.
  void DeshacerTransaccion();
  bool EnTransaccion() const { return nivel_ > 0; }
  int NivelTransaccion() const { return nivel_; }

  // Queries of this database with an open cursor.
  int NumeroCursoresAbiertos() const;
  // SQLite statements of the connection that are part-way through a run;
  // 0 whenever no cursor is open. For diagnostics and tests.
  int NumeroSentenciasEnCurso() const;

  // Starts compacting a table as a background task on a connection of its
  // own and returns the task, which the caller polls (processing events)
  // until it ends. All tables share the database file, so compacting a table
  // rewrites that file without free pages (VACUUM); when the file has no free
  // pages there is nothing to do and the task ends at once. Throws 10024 when
  // the table does not exist and 10200 when the database is closed or a
  // transaction is open; failures of the work itself are reported by the task.
  std::unique_ptr<TTareaCompactacion> CompactarTabla(const QString& tabla);

  // Runs a script of statements separated by ";" (with the dialect of
  // TConsultaMotor) as one transaction: either every statement takes effect
  // or none does. Used to build databases from the SQL kept with the sources.
  void EjecutarGuion(const QString& sql);
  // Creates (or replaces) the database of a folder from a UTF-8 SQL script
  // file. The folder is created when missing. The database is built under a
  // temporary name in the folder and renamed into place at the end, so an
  // interrupted build never leaves a half-built database file. Throws 10203
  // when the script cannot be read or the file cannot be put in place, and
  // the script's own errors.
  static void CrearDesdeGuion(const QString& carpeta, const QString& archivoSql);

  // The SQLite connection while open, nullptr when closed.
  sqlite3* Conexion() const { return conexion_.get(); }

 private:
  friend class TConsultaMotor;
  friend class TSesion;

  struct TCerradorConexion {
    void operator()(sqlite3* conexion) const;
  };

  // Plans of the connection, reused per text (see TPlanSQL).
  std::unique_ptr<TPlanSQL> TomarPlan(const QString& texto, const std::shared_ptr<const TTextoTraducido>& traduccion,
                                      bool reutilizable);
  void DevolverPlan(std::unique_ptr<TPlanSQL> plan);
  std::shared_ptr<const TTextoTraducido> Traducir(const QString& texto);
  bool RegistroSentencias() const;

  // Runs a statement without values and rows (transaction control), from a
  // cache of prepared statements.
  void EjecutarControl(const std::string& sql);
  bool EjecutarControlSinError(const std::string& sql) noexcept;
  void AplicarTiempoEspera(int milisegundos);
  void Configurar();
  QString Extension() const;
  void Adjuntar(const QString& nombre, const QString& carpeta);
  void Separar(const QString& nombre);
  void Registrar(TConsultaMotor* consulta);
  void Desregistrar(TConsultaMotor* consulta);

  TSesion* sesion_ = nullptr;
  QString carpeta_;
  std::unique_ptr<sqlite3, TCerradorConexion> conexion_;
  int nivel_ = 0;
  int tiempoEspera_ = -1;
  std::vector<TConsultaMotor*> consultas_;
  std::unordered_map<QString, std::vector<std::unique_ptr<TPlanSQL>>> planes_;
  int planesGuardados_ = 0;
  std::unordered_map<std::string, TSentenciaSqlite> control_;
};

// Transaction guard: starts a transaction and undoes it on leaving scope
// unless Confirmar() was called.
class TTransaccionMotor {
 public:
  explicit TTransaccionMotor(TBaseDatos& base);
  ~TTransaccionMotor();
  TTransaccionMotor(const TTransaccionMotor&) = delete;
  TTransaccionMotor& operator=(const TTransaccionMotor&) = delete;
  void Confirmar();

 private:
  TBaseDatos& base_;
  bool abierta_ = true;
};
