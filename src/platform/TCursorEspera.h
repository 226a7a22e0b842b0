// The hourglass cursor for the length of a scope: shown on construction and
// restored on every way out. Does nothing without a GUI application (tools,
// benchmarks).
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

class TCursorEspera {
 public:
  TCursorEspera() : activo_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (activo_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~TCursorEspera() {
    if (activo_) QGuiApplication::restoreOverrideCursor();
  }
  TCursorEspera(const TCursorEspera&) = delete;
  TCursorEspera& operator=(const TCursorEspera&) = delete;

 private:
  bool activo_;
};
