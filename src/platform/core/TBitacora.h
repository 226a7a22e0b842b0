// The in-memory log: an ordered list of lines, oldest first, holding at most
// 100 lines, with one change listener. It is never written to disk; the debug
// window and the support mail show it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TBitacora {
 public:
  static constexpr int kCapacidad = 100;

  // Appends a line as given (no date is added here); drops the oldest line
  // beyond the capacity; then tells the listener.
  void Agregar(const QString& linea);
  // Removes every line, then tells the listener.
  void Vaciar();
  // All lines, oldest first.
  const QStringList& Lineas() const { return lineas_; }
  // Up to n lines, newest first, joined by CR LF, with no trailing line break;
  // the newest line at least (also for n below 1), or empty for an empty log.
  QString UltimasEntradas(int n) const;

  // The one change listener; an empty function removes it.
  void FijarAlCambiar(std::function<void()> oyente) { alCambiar_ = std::move(oyente); }

 private:
  QStringList lineas_;
  std::function<void()> alCambiar_;
};
