/*
 * Runs a session's database: it opens a connection on the folder's file, configures it, attaches
 * the session's aliases read-only and then serves the queries registered with it. Queries borrow
 * prepared plans per SQL text through TomarPlan and DevolverPlan. Statements that take no values
 * and return no rows needed go through a second cache of persistent statements keyed by their
 * text. The transaction depth is counted in nivel_: the outermost level maps to BEGIN and COMMIT,
 * and each inner level maps to a savepoint named after its depth.
 */
#include "TBaseDatos.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "EErrorBaseDatos.h"
#include "TConsultaMotor.h"
#include "TServidorMotor.h"
#include "TSesion.h"
#include "TTareaCompactacion.h"

namespace {

// At most this many returned plans are kept across all texts; any plan given back beyond that is
// destroyed.
constexpr int LimitePlanes = 128;
// Busy time-out in milliseconds, applied at each open and passed to a compaction task when no
// time-out has been applied yet.
constexpr int TiempoEsperaInicial = 60000;

// Wraps a name in double quotes so that SQLite reads it as an identifier.
QString Entre(const QString& nombre) { return QLatin1Char('"') + nombre + QLatin1Char('"'); }

}  // namespace

const QString TBaseDatos::NombreArchivo = QStringLiteral("datos");

// sqlite3_close_v2 postpones the real close while statements of the connection are still
// unfinalised.
void TBaseDatos::TCerradorConexion::operator()(sqlite3* conexion) const { sqlite3_close_v2(conexion); }

TBaseDatos::TBaseDatos(TSesion* sesion) { FijarSesion(sesion); }

TBaseDatos::~TBaseDatos() {
  Cerrar();
  FijarSesion(nullptr);
  // Queries that still exist keep a pointer back; clearing it stops them from reaching this object
  // once it is gone.
  for (TConsultaMotor* consulta : consultas_) consulta->base_ = nullptr;
}

void TBaseDatos::FijarSesion(TSesion* sesion) {
  if (sesion == sesion_) return;
  // The database is closed before it moves from one session's bases_ list to the other's, so no
  // connection outlives its session.
  Cerrar();
  if (sesion_) std::erase(sesion_->bases_, this);
  sesion_ = sesion;
  if (sesion_) sesion_->bases_.push_back(this);
}

void TBaseDatos::FijarCarpeta(const QString& carpeta) {
  if (carpeta == carpeta_) return;
  Cerrar();
  carpeta_ = carpeta;
}

QString TBaseDatos::ArchivoDe(const QString& carpeta, const QString& extension) {
  return QDir(carpeta).filePath(NombreArchivo + QLatin1Char('.') + extension);
}

QString TBaseDatos::Extension() const {
  const TServidorMotor* servidor = sesion_ ? sesion_->ObtenerServidor() : nullptr;
  // Without a server the default extension nx1 is used.
  return servidor ? servidor->ObtenerExtensionTablas() : QStringLiteral("nx1");
}

QString TBaseDatos::Archivo() const { return ArchivoDe(carpeta_, Extension()); }

void TBaseDatos::Abrir() {
  if (Abierta()) return;
  if (!sesion_)
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido, QStringLiteral("La base de datos no tiene sesión."));
  sesion_->Activar();
  const QString contexto = QStringLiteral("No se pudo conectar la base de datos a la carpeta \"%1\"").arg(carpeta_);
  // SQLITE_OPEN_CREATE creates a missing file, so a folder without one opens empty; the folder
  // itself has to exist.
  if (carpeta_.isEmpty() || !QFileInfo(carpeta_).isDir())
    throw EErrorBaseDatos(EErrorBaseDatos::CarpetaNoConectable, contexto + QStringLiteral(": la carpeta no existe."));
  sqlite3* conexion = nullptr;
  const int resultado =
      sqlite3_open_v2(QFile::encodeName(Archivo()).constData(), &conexion,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
  // The handle is kept even on failure, because sqlite3_open_v2 can return a connection together
  // with an error; that connection supplies the message and still has to be closed.
  conexion_.reset(conexion);
  try {
    if (resultado != SQLITE_OK) throw EErrorBaseDatos::DesdeMotor(conexion, resultado, contexto);
    Configurar();
    for (const TSesion::TAlias& alias : sesion_->alias_) Adjuntar(alias.Nombre, alias.Carpeta);
  } catch (const EErrorBaseDatos& error) {
    Cerrar();
    // Whatever stops the folder from opening is a connection failure.
    throw EErrorBaseDatos(EErrorBaseDatos::CarpetaNoConectable, error.Mensaje, error.CodigoMotor);
  }
}

void TBaseDatos::Configurar() {
  // Forgetting the previous value makes AplicarTiempoEspera set the time-out on this new
  // connection even when the value is unchanged.
  tiempoEspera_ = -1;
  AplicarTiempoEspera(TiempoEsperaInicial);
  const TServidorMotor* servidor = sesion_->ObtenerServidor();
  // Temporary store in megabytes, 50 when there is no server.
  const int almacen = servidor ? servidor->ObtenerAlmacenTemporalMB() : 50;
  // Record files come from other computers: a file's own schema may not call
  // functions with side effects, and no statement may edit the schema's
  // storage directly.
  sqlite3_db_config(conexion_.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  EjecutarControl("PRAGMA trusted_schema=OFF");
  // Reading the schema is what detects a file that is not a database.
  EjecutarControl("PRAGMA journal_mode=DELETE");
  // Without spilling, dirty pages stay in memory until commit, which is what keeps uncommitted
  // data out of the file.
  EjecutarControl("PRAGMA cache_spill=OFF");
  // A negative cache_size counts KiB: 50 MB gives -51200, that is 51200 KiB of pages for the temp
  // schema.
  EjecutarControl("PRAGMA temp.cache_size=" + std::to_string(-1024 * almacen));
  // Forces the schema to be read during Abrir, so a bad file fails here and not on the first
  // query.
  EjecutarControl("SELECT count(*) FROM sqlite_master");
}

void TBaseDatos::Cerrar() {
  // Queries release their statements before the connection goes away; nivel_ is reset because
  // closing abandons any open transaction.
  for (TConsultaMotor* consulta : consultas_) consulta->Liberar();
  planes_.clear();
  planesGuardados_ = 0;
  control_.clear();
  nivel_ = 0;
  conexion_.reset();
}

void TBaseDatos::Adjuntar(const QString& nombre, const QString& carpeta) {
  const QString archivo = QFileInfo(ArchivoDe(carpeta, Extension())).absoluteFilePath();
  const QString contexto = QStringLiteral("No se pudo conectar el alias %1 a la carpeta \"%2\"").arg(nombre, carpeta);
  // Unlike the main database, an alias folder without a file is an error, since read-only mode
  // cannot create one.
  if (!QFileInfo(archivo).isFile())
    throw EErrorBaseDatos(EErrorBaseDatos::CarpetaNoConectable, contexto + QStringLiteral(": no hay base de datos."));
  // Aliased databases are only read; a URI opens them read-only.
  const QByteArray uri = QUrl::fromLocalFile(archivo).toString(QUrl::FullyEncoded).toUtf8() + "?mode=ro";
  const QByteArray sql = "ATTACH DATABASE ?1 AS " + Entre(nombre).toUtf8();
  sqlite3_stmt* crudo = nullptr;
  int resultado = sqlite3_prepare_v2(conexion_.get(), sql.constData(), -1, &crudo, nullptr);
  TSentenciaSqlite sentencia(crudo);
  // SQLITE_TRANSIENT makes SQLite copy the URI bytes out of the local buffer.
  if (resultado == SQLITE_OK) resultado = sqlite3_bind_text(crudo, 1, uri.constData(), -1, SQLITE_TRANSIENT);
  if (resultado == SQLITE_OK) resultado = sqlite3_step(crudo);
  if (resultado != SQLITE_DONE) {
    const EErrorBaseDatos error = EErrorBaseDatos::DesdeMotor(conexion_.get(), resultado, contexto);
    throw EErrorBaseDatos(EErrorBaseDatos::CarpetaNoConectable, error.Mensaje, error.CodigoMotor);
  }
  sentencia.reset();
  try {
    // If the alias's schema cannot be read, the alias is detached again so the connection does not
    // keep it.
    EjecutarControl("SELECT count(*) FROM " + Entre(nombre).toStdString() + ".sqlite_master");
  } catch (const EErrorBaseDatos& error) {
    EjecutarControlSinError("DETACH DATABASE " + Entre(nombre).toStdString());
    throw EErrorBaseDatos(EErrorBaseDatos::CarpetaNoConectable, contexto + QStringLiteral(": ") + error.Mensaje,
                          error.CodigoMotor);
  }
}

void TBaseDatos::Separar(const QString& nombre) {
  try {
    EjecutarControl("DETACH DATABASE " + Entre(nombre).toStdString());
  } catch (const EErrorBaseDatos& error) {
    // An alias whose attachment failed is not attached: nothing to undo.
    if (!error.Mensaje.startsWith(QLatin1String("no such database"))) throw;
  }
}

QStringList TBaseDatos::Tablas() {
  TConsultaMotor consulta(this);
  // The escaped underscore is literal, so sqlite_sequence is left out but a table named sqliteX is
  // listed.
  consulta.FijarSQL(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
  consulta.Abrir();
  QStringList nombres;
  for (; !consulta.Eof(); consulta.Siguiente()) nombres.append(consulta.Texto(0));
  std::sort(nombres.begin(), nombres.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return nombres;
}

bool TBaseDatos::TablaExiste(const QString& nombre) {
  QString esquema = QStringLiteral("main");
  QString tabla = nombre;
  const int punto = nombre.indexOf(QLatin1Char('.'));
  if (punto >= 0) {
    esquema = nombre.left(punto);
    tabla = nombre.mid(punto + 1);
    // Only a valid identifier that the session knows as an alias is put into the SQL text;
    // "ZZ.Clientes" with no alias ZZ answers false without a query.
    if (!TSesion::NombreAliasValido(esquema) || !sesion_ || !sesion_->ExisteAlias(esquema)) return false;
  }
  TConsultaMotor consulta(this);
  // COLLATE NOCASE lets "clientes" match a table named Clientes.
  consulta.FijarSQL(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type IN ('table', 'view') AND name = :Tabla COLLATE NOCASE")
                        .arg(Entre(esquema)));
  consulta.FijarParametro(0, tabla);
  consulta.Abrir();
  return !consulta.Eof();
}

void TBaseDatos::IniciarTransaccion() {
  if (!Abierta())
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido, QStringLiteral("La base de datos está cerrada."));
  // The savepoint is named after the depth before the increment, so the first inner level is
  // vedav_t1.
  EjecutarControl(nivel_ == 0 ? std::string("BEGIN") : "SAVEPOINT vedav_t" + std::to_string(nivel_));
  ++nivel_;
}

void TBaseDatos::ConfirmarTransaccion() {
  if (nivel_ == 0)
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido, QStringLiteral("No hay ninguna transacción abierta."));
  // After certain errors SQLite rolls back the whole transaction and returns to autocommit; every
  // level is then gone, so the count is cleared before the failure is reported.
  if (sqlite3_get_autocommit(conexion_.get())) {
    nivel_ = 0;
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido,
                          QStringLiteral("El motor deshizo la transacción por un error anterior."));
  }
  // nivel_ - 1 gives back the name chosen at start: at depth 2 the savepoint is vedav_t1.
  EjecutarControl(nivel_ == 1 ? std::string("COMMIT") : "RELEASE vedav_t" + std::to_string(nivel_ - 1));
  --nivel_;
}

void TBaseDatos::DeshacerTransaccion() {
  if (nivel_ == 0) return;
  // The level drops before any engine call, so a ROLLBACK that throws cannot leave the count one
  // too high.
  --nivel_;
  if (!Abierta() || sqlite3_get_autocommit(conexion_.get())) {
    nivel_ = 0;
    return;
  }
  if (nivel_ == 0) {
    EjecutarControl("ROLLBACK");
  } else {
    const std::string punto = "vedav_t" + std::to_string(nivel_);
    // ROLLBACK TO keeps the savepoint open; the RELEASE that follows removes it so the next inner
    // start can reuse the name.
    EjecutarControl("ROLLBACK TO " + punto);
    EjecutarControl("RELEASE " + punto);
  }
}

int TBaseDatos::NumeroCursoresAbiertos() const {
  return static_cast<int>(
      std::count_if(consultas_.begin(), consultas_.end(), [](const TConsultaMotor* c) { return c->Activa(); }));
}

int TBaseDatos::NumeroSentenciasEnCurso() const {
  int total = 0;
  if (!conexion_) return 0;
  for (sqlite3_stmt* s = sqlite3_next_stmt(conexion_.get(), nullptr); s; s = sqlite3_next_stmt(conexion_.get(), s))
    if (sqlite3_stmt_busy(s)) ++total;
  return total;
}

int TBaseDatos::PaginasLibres() {
  if (!Abierta())
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido, QStringLiteral("La base de datos está cerrada."));
  sqlite3_stmt* consulta = nullptr;
  int paso = sqlite3_prepare_v2(conexion_.get(), "PRAGMA main.freelist_count", -1, &consulta, nullptr);
  int libres = 0;
  // paso holds the first failing code, whether from prepare or step; any value other than a row is
  // thrown once the statement is finalised.
  if (paso == SQLITE_OK && (paso = sqlite3_step(consulta)) == SQLITE_ROW) libres = sqlite3_column_int(consulta, 0);
  sqlite3_finalize(consulta);
  if (paso != SQLITE_ROW) throw EErrorBaseDatos::DesdeMotor(conexion_.get(), paso);
  return libres;
}

std::unique_ptr<TTareaCompactacion> TBaseDatos::CompactarTabla(const QString& tabla) {
  if (!Abierta())
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido, QStringLiteral("La base de datos está cerrada."));
  if (EnTransaccion())
    throw EErrorBaseDatos(EErrorBaseDatos::EstadoInvalido,
                          QStringLiteral("No se puede compactar una tabla con una transacción abierta."));
  if (!TablaExiste(tabla))
    throw EErrorBaseDatos(EErrorBaseDatos::TablaInexistente, QStringLiteral("no such table: %1").arg(tabla));
  // The task receives the file path and time-out instead of this connection, so its work runs on a
  // connection of its own.
  return std::make_unique<TTareaCompactacion>(Archivo(), tiempoEspera_ < 0 ? TiempoEsperaInicial : tiempoEspera_);
}

void TBaseDatos::EjecutarGuion(const QString& sql) {
  TTransaccionMotor transaccion(*this);
  TConsultaMotor guion(this);
  // Script text is one-off, so its plan is not kept in the cache.
  guion.reutilizarPlan_ = false;
  guion.FijarSQL(sql);
  guion.Ejecutar();
  guion.Despreparar();
  transaccion.Confirmar();
}

void TBaseDatos::CrearDesdeGuion(const QString& carpeta, const QString& archivoSql) {
  QFile archivo(archivoSql);
  if (!archivo.open(QIODevice::ReadOnly))
    throw EErrorBaseDatos(EErrorBaseDatos::ArchivoInvalido,
                          QStringLiteral("No se pudo leer el guion \"%1\": %2").arg(archivoSql, archivo.errorString()));
  const QString sql = QString::fromUtf8(archivo.readAll());
  if (!QDir().mkpath(carpeta))
    throw EErrorBaseDatos(EErrorBaseDatos::ArchivoInvalido, QStringLiteral("No se pudo crear la carpeta \"%1\".").arg(carpeta));
  // Building inside the target folder keeps the final rename on one file system, and QTemporaryDir
  // deletes the folder on return, including when an exception is thrown.
  QTemporaryDir temporal(QDir(carpeta).filePath(QStringLiteral(".creando-XXXXXX")));
  if (!temporal.isValid())
    throw EErrorBaseDatos(EErrorBaseDatos::ArchivoInvalido,
                          QStringLiteral("No se pudo crear una carpeta temporal en \"%1\".").arg(carpeta));
  {
    // This scope closes the temporary database before its file is renamed.
    TServidorMotor servidor;
    TSesion sesion(&servidor);
    TBaseDatos base(&sesion);
    base.FijarCarpeta(temporal.path());
    base.Abrir();
    base.EjecutarGuion(sql);
  }
  std::error_code error;
  // std::filesystem::rename replaces an existing database file at the destination.
  std::filesystem::rename(QFile::encodeName(ArchivoDe(temporal.path())).toStdString(),
                          QFile::encodeName(ArchivoDe(carpeta)).toStdString(), error);
  if (error)
    throw EErrorBaseDatos(EErrorBaseDatos::ArchivoInvalido,
                          QStringLiteral("No se pudo guardar la base de datos en \"%1\": %2")
                              .arg(carpeta, QString::fromStdString(error.message())));
}

std::unique_ptr<TPlanSQL> TBaseDatos::TomarPlan(const QString& texto,
                                                const std::shared_ptr<const TTextoTraducido>& traduccion,
                                                bool reutilizable) {
  if (reutilizable) {
    const auto encontrado = planes_.find(texto);
    // Plans saved for a text are handed out last in, first out; with none saved, a new plan is
    // built from the translation.
    if (encontrado != planes_.end() && !encontrado->second.empty()) {
      std::unique_ptr<TPlanSQL> plan = std::move(encontrado->second.back());
      encontrado->second.pop_back();
      --planesGuardados_;
      return plan;
    }
  }
  return std::make_unique<TPlanSQL>(texto, traduccion);
}

void TBaseDatos::DevolverPlan(std::unique_ptr<TPlanSQL> plan) {
  plan->Reiniciar();
  // Once the connection is closed, plans are not kept, since their statements belonged to it.
  if (!Abierta() || planesGuardados_ >= LimitePlanes) return;
  ++planesGuardados_;
  planes_[plan->Texto()].push_back(std::move(plan));
}

std::shared_ptr<const TTextoTraducido> TBaseDatos::Traducir(const QString& texto) {
  TServidorMotor* servidor = sesion_ ? sesion_->ObtenerServidor() : nullptr;
  if (servidor) return servidor->MotorSQL().Traducir(texto);
  // Without a server a translation is built on every call and nothing is shared.
  return std::make_shared<const TTextoTraducido>(TTraductorSQL::Traducir(texto));
}

bool TBaseDatos::RegistroSentencias() const {
  const TServidorMotor* servidor = sesion_ ? sesion_->ObtenerServidor() : nullptr;
  return servidor && servidor->MotorSQL().ObtenerRegistroSentencias();
}

void TBaseDatos::EjecutarControl(const std::string& sql) {
  auto encontrado = control_.find(sql);
  if (encontrado == control_.end()) {
    sqlite3_stmt* crudo = nullptr;
    // The length includes the terminating NUL, which lets SQLite read the text without copying it;
    // the statement is prepared as persistent because the cache keeps it for the life of the
    // connection.
    const int resultado = sqlite3_prepare_v3(conexion_.get(), sql.c_str(), static_cast<int>(sql.size()) + 1,
                                             SQLITE_PREPARE_PERSISTENT, &crudo, nullptr);
    TSentenciaSqlite sentencia(crudo);
    if (resultado != SQLITE_OK) throw EErrorBaseDatos::DesdeMotor(conexion_.get(), resultado);
    encontrado = control_.emplace(sql, std::move(sentencia)).first;
  }
  sqlite3_stmt* sentencia = encontrado->second.get();
  int resultado;
  while ((resultado = sqlite3_step(sentencia)) == SQLITE_ROW) {
  }
  if (resultado != SQLITE_DONE) {
    // The error is captured before the reset; the statement is then reset so that the cached copy
    // can run again.
    const EErrorBaseDatos error = EErrorBaseDatos::DesdeMotor(conexion_.get(), resultado);
    sqlite3_reset(sentencia);
    throw error;
  }
  sqlite3_reset(sentencia);
}

bool TBaseDatos::EjecutarControlSinError(const std::string& sql) noexcept {
  try {
    EjecutarControl(sql);
    return true;
  } catch (...) {
    return false;
  }
}

void TBaseDatos::AplicarTiempoEspera(int milisegundos) {
  // The time-out is only passed to SQLite when it changes.
  if (milisegundos == tiempoEspera_) return;
  sqlite3_busy_timeout(conexion_.get(), milisegundos);
  tiempoEspera_ = milisegundos;
}

void TBaseDatos::Registrar(TConsultaMotor* consulta) { consultas_.push_back(consulta); }

void TBaseDatos::Desregistrar(TConsultaMotor* consulta) { std::erase(consultas_, consulta); }

// If starting the transaction throws, the guard never exists and nothing is undone.
TTransaccionMotor::TTransaccionMotor(TBaseDatos& base) : base_(base) { base_.IniciarTransaccion(); }

TTransaccionMotor::~TTransaccionMotor() {
  // After a successful Confirmar there is nothing to undo; if Confirmar throws, abierta_ stays
  // true and the transaction is undone here.
  if (!abierta_) return;
  try {
    base_.DeshacerTransaccion();
  } catch (...) {
    // A destructor must not throw; the engine undoes the transaction when the
    // connection closes.
  }
}

void TTransaccionMotor::Confirmar() {
  base_.ConfirmarTransaccion();
  abierta_ = false;
}
