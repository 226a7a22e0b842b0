// Fixture of the shell tests: a fresh application folder (TEntornoPrueba) and
// a controller of its own, made after the seams are set and destroyed before
// they are put back.
#pragma once

#include <QStringList>
#include <memory>
#include <ostream>

#include "FControlador.h"
#include "TEntornoPrueba.h"

// Readable QString and QStringList values in failure messages.
inline void PrintTo(const QString& texto, std::ostream* salida) { *salida << '"' << texto.toStdString() << '"'; }
inline void PrintTo(const QStringList& lista, std::ostream* salida) {
  *salida << '{' << lista.join(QStringLiteral(" | ")).toStdString() << '}';
}

class TControladorPrueba : public TEntornoPrueba {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the installation entries in the application folder, all but the
  // ones named.
  void CrearInstalacion(const QStringList& faltan = {});
  // The log lines without their "[date time] " prefix.
  static QStringList TextosBitacora();

  std::unique_ptr<TControlador> controlador_;
};
