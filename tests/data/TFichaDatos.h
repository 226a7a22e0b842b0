// Fixture: a fresh application folder with the lookup databases and a record
// database built from the SQL kept with the sources, the engine objects
// connected to it, the error file redirected into the application folder, and
// three cached-update queries set up as the record data module sets them up:
// the master query of research activities (nxqActividadesInvestigacion), the
// participants (nxqInvestigadoresParticipantesCarrera, linked by
// idActividadesInvestigacion) and the books (nxqPublicacionesLibrosAI, linked
// through idFicha). The queries are created closed.
#pragma once

#include <QVariantMap>
#include <memory>

#include "TBaseDatos.h"
#include "TEntornoPrueba.h"
#include "TFuenteDatos.h"
#include "TModuloDatos.h"
#include "TServidorMotor.h"
#include "TSesion.h"
#include "TnxMemQuery.h"

class TFichaDatos : public TEntornoPrueba {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Path of a script under data/sql.
  static QString Guion(const QString& nombre);
  // Runs a text with named values on the record database and returns the
  // first value of its last SELECT (invalid without one).
  QVariant Ejecutar(const QString& sql, const QVariantMap& valores = {});
  qint64 Filas(const QString& tabla, const QString& condicion = {});
  // Inserts an activity with its research row and returns the
  // idActividadesInvestigacion.
  qint64 NuevaActividad(const QString& actividad);
  qint64 NuevoParticipante(qint64 idActividadesInvestigacion, const QString& apellido);
  qint64 NuevoLibro(qint64 idActividadesInvestigacion, const QString& titulo);
  // Lines of the error file (none when it does not exist).
  QStringList LineasErrores() const;

  // A query with its data source, named nxq<nombre> and nds<nombre>.
  TnxMemQuery& CrearConsulta(const QString& nombre);

  TServidorMotor servidor_;
  TSesion sesion_{&servidor_};
  TBaseDatos base_{&sesion_};
  TModuloDatos modulo_;  // the data module that owns the queries and sources
  TnxMemQuery* actividades_ = nullptr;
  TFuenteDatos* ndsActividades_ = nullptr;
  TnxMemQuery* participantes_ = nullptr;
  TnxMemQuery* libros_ = nullptr;
};
