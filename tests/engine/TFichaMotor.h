// Fixture: a fresh application folder with the two lookup databases ("SIS_40"
// and "Gestión") and a record database ("Vedav del Sistema") built from the
// SQL kept with the sources, and the engine objects connected to the record
// the way the record data module connects them.
#pragma once

#include <QVariantMap>

#include "EErrorBaseDatos.h"
#include "TBaseDatos.h"
#include "TConsultaMotor.h"
#include "TEntornoPrueba.h"
#include "TServidorMotor.h"
#include "TSesion.h"

class TFichaMotor : public TEntornoPrueba {
 protected:
  void SetUp() override;

  // Path of a script under data/sql.
  static QString Guion(const QString& nombre);
  QString CarpetaFicha() const { return Ruta() + QStringLiteral("Vedav del Sistema"); }
  // Adds the aliases and opens the record database on the folder.
  void Conectar(const QString& carpeta);

  // Runs a text with the named values on base_ and returns the first value of
  // its last SELECT (invalid when it has none or no rows).
  QVariant Ejecutar(const QString& sql, const QVariantMap& valores = {});
  // Number of rows of a table.
  qint64 Filas(const QString& tabla);

  TServidorMotor servidor_;
  TSesion sesion_{&servidor_};
  TBaseDatos base_{&sesion_};
};

// Runs a block that must raise EErrorBaseDatos and gives its code (0 when
// nothing was raised).
template <typename F>
int CodigoDeError(F&& bloque) {
  try {
    bloque();
  } catch (const EErrorBaseDatos& error) {
    return error.ObtenerCodigo();
  }
  return 0;
}
