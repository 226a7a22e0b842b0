// The record-database fixture, data module layer (see TFichaMotor and
// TFichaDatos): those layers, a controller of its own, the installation data
// staged in the application folder by the same code as the build's data step
// (the blank record archive added to the databases of the layers below), and
// a disconnected record data module. The layer below's own connection is
// closed, so the module is the only one on the system record; the helpers
// read and write through the module's database.
#pragma once

#include <memory>

#include "FControlador.h"
#include "TFichaDatos.h"
#include "TdmFicha.h"

class TFichaModuloPrueba : public TFichaDatos {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString FichaSistema() const { return CarpetaFicha(); }
  // Connects the module to the system record and opens its queries.
  void Conectar();
  // How many activities the record file holds, opened as the program opens
  // it (unpacked into a folder of its own under "Temporales").
  int ActividadesEnArchivo(const QString& archivo);
  // Every row of every table of a record folder or record file, table by
  // table ("Tabla: v1 | v2 | ..."), to compare two records whole.
  static QStringList VolcadoCarpeta(const QString& carpeta);
  QStringList VolcadoArchivo(const QString& archivo);
  // The module's database, opened on the system record when nothing is open.
  TBaseDatos& BaseFicha() override;

  std::unique_ptr<TControlador> controlador_;
  std::unique_ptr<TdmFicha> modulo_;
};
