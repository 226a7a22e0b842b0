// The record-database fixture, engine layer. A fresh application folder with
// the two lookup databases ("SIS_40" and "Gestión") and a record database
// ("Vedav del Sistema") built from the SQL kept with the sources, and the
// engine objects connected to the record the way the record data module
// connects them; helpers that prepare rows or count them behind the program's
// back. The layers above: TFichaDatos (datasets) and TFichaModuloPrueba (the
// record data module), each in a support library of its own.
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

  // Folder of the SQL scripts, and the path of one of them.
  static QString CarpetaGuiones();
  static QString Guion(const QString& nombre);
  QString CarpetaFicha() const { return Ruta() + QStringLiteral("Vedav del Sistema"); }
  // Adds the aliases and opens the record database on the folder.
  void Conectar(const QString& carpeta);

  // The database the helpers below read and write: base_ here, the module's
  // in the layer of the data module.
  virtual TBaseDatos& BaseFicha() { return base_; }
  // Runs a text with the named values and returns the first value of its last
  // SELECT (invalid when it has none or no rows).
  QVariant Ejecutar(const QString& sql, const QVariantMap& valores = {});
  // Number of rows of a table that meet the condition (all when empty).
  qint64 Filas(const QString& tabla, const QString& condicion = {});

  // Rows of a record. An activity with its research row; returns its
  // idActividadesInvestigacion.
  qint64 NuevaActividad(const QString& actividad);
  // A researcher of an activity (a participant, "Docente", unless told
  // otherwise); returns idInvestigadores.
  qint64 NuevoInvestigador(qint64 idActividadesInvestigacion, const QString& apellido, bool participante = true);
  // A publication or product of an activity, with its link row; returns the
  // link row's key.
  qint64 NuevaPublicacion(qint64 idActividadesInvestigacion, int tipo, const QString& titulo);
  qint64 NuevoProducto(qint64 idActividadesInvestigacion, bool protegido, const QString& producto);
  // Activities of long text that deflates poorly, added and deleted again:
  // the record keeps their pages as free pages (at least `paginas`), so
  // compacting it has work to do. The other rows stay as they were.
  void DejarPaginasLibres(int paginas = 10);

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
