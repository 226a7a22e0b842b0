// Compaction of a database file as a background task: a worker thread opens
// a connection of its own on the file and rewrites it without free pages
// (VACUUM), unless it has none. The owner waits with Esperar() in short
// slices from its own thread, processing events in between, then calls
// Comprobar() to raise the failure, if any. Destroying the task waits for the
// worker to end.
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

class TTareaCompactacion {
 public:
  enum class TEstado { EnCurso, Terminada, Fallida };

  // Starts the worker at once. The file must exist.
  TTareaCompactacion(const QString& archivo, int tiempoEspera);
  ~TTareaCompactacion();
  TTareaCompactacion(const TTareaCompactacion&) = delete;
  TTareaCompactacion& operator=(const TTareaCompactacion&) = delete;

  TEstado ObtenerEstado() const { return estado_.load(std::memory_order_acquire); }
  bool Terminada() const { return ObtenerEstado() != TEstado::EnCurso; }
  // Blocks until the task ends or `plazo` passes; whether it has ended.
  bool Esperar(std::chrono::milliseconds plazo) const;
  // Raises the task's failure (EErrorBaseDatos) once it has ended; does
  // nothing while it runs or after a success.
  void Comprobar() const;

 private:
  void Trabajar();
  void Terminar(TEstado estado);

  const QString archivo_;
  const int tiempoEspera_;
  std::exception_ptr error_;  // written by the worker before the state changes
  std::atomic<TEstado> estado_{TEstado::EnCurso};
  mutable std::mutex cerrojo_;
  mutable std::condition_variable fin_;
  std::thread hilo_;
};
