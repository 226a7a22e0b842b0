// The single-instance lock: an exclusive flock() on a lock file named after
// the lock in Entorno::CarpetaBloqueos(), the user's runtime folder, so the
// lock keeps one instance per user session, not per machine. The lock lasts as long as the
// object; the kernel releases it when the process ends, so a crashed run
// never blocks the next start.
#pragma once

#include <QString>
#include <memory>

class TBloqueoInstancia {
 public:
  // Takes the lock of that name. Gives nothing when another holder (another
  // process, or another lock object of this one) already has it. When the lock
  // file cannot be opened at all, there is no way to tell, and a lock that
  // guards nothing is given so that the program can still start.
  static std::unique_ptr<TBloqueoInstancia> Tomar(const QString& nombre);

  ~TBloqueoInstancia();
  TBloqueoInstancia(const TBloqueoInstancia&) = delete;
  TBloqueoInstancia& operator=(const TBloqueoInstancia&) = delete;

  // The lock file, for the log.
  const QString& Archivo() const { return archivo_; }

 private:
  TBloqueoInstancia(int descriptor, QString archivo) : descriptor_(descriptor), archivo_(std::move(archivo)) {}
  int descriptor_;  // -1 for the lock that guards nothing
  QString archivo_;
};
