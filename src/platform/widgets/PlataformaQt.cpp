/*
 * Registers the Qt balloon-hint factory, the wait-cursor indicator and the Qt interaction service
 * with the core layer.
 */
#include "PlataformaQt.h"

#include <QCursor>
#include <QGuiApplication>

#include "TAyudaEmergente.h"
#include "TCursorEspera.h"
#include "TServicioInteraccionQt.h"

void InstalarPlataformaQt() {
  FijarFabricaAyudaEmergente([] { return std::make_unique<TAyudaEmergente>(); });
  TCursorEspera::FijarIndicador([](bool mostrar) {
    // Override cursors need a QGuiApplication; under a plain QCoreApplication the indicator does
    // nothing.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (mostrar)
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
      QGuiApplication::restoreOverrideCursor();
  });
}

void InstalarInteraccionQt() { FijarInteraccion(std::make_unique<TServicioInteraccionQt>()); }
