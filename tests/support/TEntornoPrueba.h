// Test fixture base: every test runs in a fresh temporary application folder,
// with its own settings file, lock folder and cache folder, a settable clock,
// a recording mail hand-off and folder opener, and the scripted interaction
// service installed. All seams are put back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "ImpresionPrueba.h"
#include "TEntorno.h"
#include "TInteraccionGuion.h"

class TRelojPrueba : public IReloj {
 public:
  std::uint32_t tick = 0;
  QDateTime ahora = QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0));
  bool avanzar = false;  // when true, every Tick() call moves time on by one millisecond
  std::uint32_t Tick() override { return avanzar ? tick++ : tick; }
  QDateTime Ahora() override { return ahora; }
};

class TCorreoPrueba : public IEnvioCorreo {
 public:
  std::vector<TCorreo> enviados;
  bool resultado = true;
  bool Enviar(const TCorreo& correo) override {
    enviados.push_back(correo);
    return resultado;
  }
};

class TEntornoPrueba : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The application folder with its trailing "/".
  QString Ruta() const;
  // Writes a file (creating folders) under the application folder.
  void EscribirArchivo(const QString& relativa, const QByteArray& contenido = {});
  // Folder of the source tree, for fixtures.
  static QString RutaFuentes();
  // The program's own definition (data/Vedav.edf) written into the
  // application folder in the single-byte encoding it is installed with;
  // gives its path.
  QString InstalarDefinicionPrograma(const QString& nombre = QStringLiteral("Vedav.edf"));
  // Creates the installation entries in the application folder, all but the
  // ones named.
  void CrearInstalacion(const QStringList& faltan = {});
  // The controller's log lines without their "[date time] " prefix.
  static QStringList TextosBitacora();

  QTemporaryDir carpeta_;
  TInteraccionGuion* interaccion_ = nullptr;  // owned by the installed service slot
  TRelojPrueba* reloj_ = nullptr;             // owned by the clock slot
  TCorreoPrueba* correo_ = nullptr;           // owned by the mail slot
  QStringList carpetasAbiertas_;              // folders shown through Entorno::AbrirCarpeta

 private:
  std::unique_ptr<IServicioInteraccion> interaccionAnterior_;
  std::unique_ptr<IReloj> relojAnterior_;
  std::unique_ptr<IEnvioCorreo> correoAnterior_;
  Entorno::TAbrirCarpeta abrirAnterior_;
};
