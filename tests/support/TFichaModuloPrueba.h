// Fixture of the record data module tests: a controller (TControladorPrueba),
// the installation data staged in the application folder by the same code as
// the build's data step (lookup databases, blank record archive, blank system
// record), the error file redirected there, and a disconnected module.
#pragma once

#include <QVariantMap>
#include <memory>

#include "TControladorPrueba.h"
#include "TdmFicha.h"

class TFichaModuloPrueba : public TControladorPrueba {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Folder of the SQL scripts.
  static QString CarpetaGuiones();
  QString FichaSistema() const;
  // Connects the module to the system record and opens its queries.
  void Conectar();
  // Runs a text with named values on the module's database and returns the
  // first value of its last SELECT (invalid without one).
  QVariant Ejecutar(const QString& sql, const QVariantMap& valores = {});
  qint64 Filas(const QString& tabla, const QString& condicion = {});
  // An activity with its research row; returns idActividadesInvestigacion.
  qint64 NuevaActividad(const QString& actividad);
  // A publication or product of an activity, with its link row; returns the
  // link row's key.
  qint64 NuevaPublicacion(qint64 idActividadesInvestigacion, int tipo, const QString& titulo);
  qint64 NuevoProducto(qint64 idActividadesInvestigacion, bool protegido, const QString& producto);
  qint64 NuevoInvestigador(qint64 idActividadesInvestigacion, const QString& apellido, bool participante);

  std::unique_ptr<TdmFicha> modulo_;
};
