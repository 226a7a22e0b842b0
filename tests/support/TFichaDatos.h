// The record-database fixture, datasets layer (see TFichaMotor): the engine
// layer, the error file redirected into the application folder, and three
// cached-update queries set up as the record data module sets them up: the
// master query of research activities (nxqActividadesInvestigacion), the
// participants (nxqInvestigadoresParticipantesCarrera, linked by
// idActividadesInvestigacion) and the books (nxqPublicacionesLibrosAI, linked
// through idFicha). The queries are created closed.
#pragma once

#include "TFichaMotor.h"
#include "TFuenteDatos.h"
#include "TModuloDatos.h"
#include "TnxMemQuery.h"

class TFichaDatos : public TFichaMotor {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Lines of the error file (none when it does not exist).
  static QStringList LineasErrores();
  // A query with its data source, named nxq<nombre> and nds<nombre>.
  TnxMemQuery& CrearConsulta(const QString& nombre);

  TModuloDatos moduloDatos_;  // the data module that owns the queries and sources
  TnxMemQuery* actividades_ = nullptr;
  TFuenteDatos* ndsActividades_ = nullptr;
  TnxMemQuery* participantes_ = nullptr;
  TnxMemQuery* libros_ = nullptr;
};
