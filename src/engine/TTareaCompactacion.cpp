/*
 * Compacts a database file on a worker thread that the constructor starts. Trabajar opens its own
 * connection, switches the journal mode to DELETE, reads the free-page count and runs VACUUM only
 * when it is above zero. Any exception is stored in error_ before Terminar publishes the final
 * state under the mutex and wakes Esperar. The owner then calls Comprobar, which rethrows that
 * stored error.
 */
#include "TTareaCompactacion.h"

#include <sqlite3.h>

#include <QFile>
#include <memory>

#include "EErrorBaseDatos.h"

namespace {

// Deleter for the connection handle; sqlite3_close_v2 accepts null, so a failed open needs no
// special case.
struct TCerrar {
  void operator()(sqlite3* conexion) const { sqlite3_close_v2(conexion); }
};

void Ejecutar(sqlite3* conexion, const char* sql) {
  const int resultado = sqlite3_exec(conexion, sql, nullptr, nullptr, nullptr);
  if (resultado != SQLITE_OK) throw EErrorBaseDatos::DesdeMotor(conexion, resultado);
}

}  // namespace

// hilo_ is declared last, so the file name and timeout are initialized before the worker starts
// reading them.
TTareaCompactacion::TTareaCompactacion(const QString& archivo, int tiempoEspera)
    : archivo_(archivo), tiempoEspera_(tiempoEspera), hilo_(&TTareaCompactacion::Trabajar, this) {}

TTareaCompactacion::~TTareaCompactacion() {
  // The worker uses this object, so it must end before any member is destroyed.
  if (hilo_.joinable()) hilo_.join();
}

void TTareaCompactacion::Comprobar() const {
  // The acquire load pairs with the release store in Terminar, so error_ is fully written by the
  // time Fallida is seen.
  if (ObtenerEstado() == TEstado::Fallida) std::rethrow_exception(error_);
}

bool TTareaCompactacion::Esperar(std::chrono::milliseconds plazo) const {
  std::unique_lock<std::mutex> bloqueo(cerrojo_);
  // The predicate is checked under the same lock that Terminar stores under, so a finish between
  // check and sleep cannot be missed.
  return fin_.wait_for(bloqueo, plazo, [this] { return Terminada(); });
}

void TTareaCompactacion::Terminar(TEstado estado) {
  {
    // Stored under the lock, so a waiter cannot miss the notification.
    const std::lock_guard<std::mutex> bloqueo(cerrojo_);
    estado_.store(estado, std::memory_order_release);
  }
  fin_.notify_all();
}

void TTareaCompactacion::Trabajar() {
  try {
    sqlite3* crudo = nullptr;
    // No SQLITE_OPEN_CREATE: a file that went away must not come back empty.
    const int resultado = sqlite3_open_v2(QFile::encodeName(archivo_).constData(), &crudo,
                                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
    // Owned even when the open failed, because the handle may still exist and must be closed after
    // its error is read at the next line.
    std::unique_ptr<sqlite3, TCerrar> conexion(crudo);
    if (resultado != SQLITE_OK) throw EErrorBaseDatos::DesdeMotor(crudo, resultado, archivo_);
    sqlite3_busy_timeout(crudo, tiempoEspera_);
    Ejecutar(crudo, "PRAGMA journal_mode=DELETE");
    sqlite3_stmt* libres = nullptr;
    int paginasLibres = 0;
    int paso = sqlite3_prepare_v2(crudo, "PRAGMA freelist_count", -1, &libres, nullptr);
    // paso ends as the prepare error, the step result, or SQLITE_ROW; anything other than a row is
    // a failure.
    if (paso == SQLITE_OK && (paso = sqlite3_step(libres)) == SQLITE_ROW) paginasLibres = sqlite3_column_int(libres, 0);
    if (paso != SQLITE_ROW) {
      // The error is taken from the connection before finalize runs.
      const EErrorBaseDatos error = EErrorBaseDatos::DesdeMotor(crudo, paso, archivo_);
      sqlite3_finalize(libres);
      throw error;
    }
    sqlite3_finalize(libres);
    // With no free pages VACUUM would reclaim nothing, so the rewrite is skipped.
    if (paginasLibres > 0) Ejecutar(crudo, "VACUUM");
    Terminar(TEstado::Terminada);
  } catch (...) {
    error_ = std::current_exception();
    Terminar(TEstado::Fallida);
  }
}
