/*
 * Tests ImportarFichaSistema, which replaces the system record with the contents of a record file,
 * and RecuperarFichaSistema, which settles a swap that was cut short. Each test starts connected,
 * with one activity in the system record. FichaDeTres makes a file with three activities by
 * generating a record, unpacking it, inserting two rows into the unpacked copy and compressing it
 * again. Results are judged by the activity count read through the module, by dumps of the record
 * folder and of archives, and by the absence of leftover "Vedav del Sistema.*" entries. Rejected
 * files must return NoValida or Danada and leave the folder as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FControlador.h"
#include "ImportacionFicha.h"
#include "Instalacion.h"
#include "TBaseDatos.h"
#include "OperacionesFicha.h"
#include "TConsultaPrueba.h"
#include "TFichaModuloPrueba.h"
#include "TnxMemQuery.h"

namespace {

class ImportacionFichaTest : public TFichaModuloPrueba {
 protected:
  void SetUp() override {
    TFichaModuloPrueba::SetUp();
    Conectar();
    NuevaActividad(QStringLiteral("Antes de importar"));
  }
  // Closing and reopening the query makes the count reflect the record after an import, not rows
  // read before it.
  int Actividades() {
    auto& consulta = modulo_->nxqActividadesInvestigacion();
    consulta.Cerrar();
    consulta.Abrir();
    return consulta.CantidadRegistros();
  }
  // A record file with three activities, made from a copy of the system record.
  QString FichaDeTres() {
    const QString ficha = Ruta() + QStringLiteral("Tres.qlv06");
    // The file is generated from the live system record, then unpacked into "copia" so rows can be
    // added through a separate TdmFicha.
    cfGenerarFicha(*modulo_, ficha);
    const QString copia = Ruta() + QStringLiteral("copia");
    cfDescomprimir(ficha, copia);
    TdmFicha otro;
    otro.Conectar(copia);
    otro.AbrirConsultas();
    // Each pass adds an Actividades row and an ActividadesInvestigacion row linked to it through
    // IDENTITY; with the activity from SetUp the file ends with three.
    for (const char* nombre : {"Una", "Dos"})
      prueba::Ejecutar(otro.ndbFicha(),
                       QStringLiteral("INSERT INTO Actividades (Actividad, idTipoActividad) VALUES (:a, 1);"
                                      "INSERT INTO ActividadesInvestigacion (idActividades, "
                                      "idTiposInstitucionFinanciadora) VALUES (IDENTITY, 3)"),
                       {{QStringLiteral("a"), QString::fromUtf8(nombre)}});
    otro.Desconectar();
    // The generated file is removed so the compressed copy takes its name.
    QFile::remove(ficha);
    cfComprimir(copia + QStringLiteral("/*.nx1"), ficha);
    return ficha;
  }
  QStringList Restos() const {
    // An empty list means no leftovers of an import or a recovery sit beside the system record.
    return QDir(Ruta()).entryList({QStringLiteral("Vedav del Sistema.*")}, QDir::AllEntries | QDir::Hidden);
  }
};

TEST_F(ImportacionFichaTest, ImportarReemplazaLaFichaDelSistemaEnteraYGuardaElRespaldo) {
  const QString ficha = FichaDeTres();
  ASSERT_EQ(ImportarFichaSistema(*modulo_, ficha), TResultadoImportacion::Importada);
  EXPECT_EQ(Actividades(), 3);
  EXPECT_TRUE(Restos().isEmpty());
  // The backup holds the record as it was.
  const QString respaldo = Ruta() + QStringLiteral("Vedav del Sistema-Backup.qlv06");
  ASSERT_TRUE(QFileInfo::exists(respaldo));
  // The backup has one activity, the one SetUp added.
  EXPECT_EQ(ActividadesEnArchivo(respaldo), 1);
}

TEST_F(ImportacionFichaTest, ImportarLaCopiaDeSeguridadRestauraLaFichaAnteriorYNoPierdeNingunEstado) {
  const QString ficha = FichaDeTres();
  // The module disconnects so the folder can be dumped as it is on disk, then reconnects because
  // ImportarFichaSistema works through the connected module.
  modulo_->Desconectar();
  const QStringList original = VolcadoCarpeta(FichaSistema());
  Conectar();
  ASSERT_EQ(ImportarFichaSistema(*modulo_, ficha), TResultadoImportacion::Importada);
  modulo_->Desconectar();
  const QStringList importada = VolcadoCarpeta(FichaSistema());
  ASSERT_NE(importada, original);
  Conectar();

  const QString respaldo = Ruta() + QStringLiteral("Vedav del Sistema-Backup.qlv06");
  // Importing the backup itself: the folder goes back to the original dump, the record it replaced
  // becomes the new backup, and the backup that was read survives as exactly one dated file.
  ASSERT_EQ(ImportarFichaSistema(*modulo_, respaldo), TResultadoImportacion::Importada);
  modulo_->Desconectar();
  EXPECT_EQ(VolcadoCarpeta(FichaSistema()), original);
  // The record just replaced is the new backup; the backup read is kept
  // under a dated name.
  EXPECT_EQ(VolcadoArchivo(respaldo), importada);
  const QStringList fechados =
      QDir(Ruta()).entryList({QStringLiteral("Vedav del Sistema-Backup *.qlv06")}, QDir::Files);
  ASSERT_EQ(fechados.size(), 1);
  EXPECT_EQ(VolcadoArchivo(Ruta() + fechados.first()), original);
}

TEST_F(ImportacionFichaTest, CadaImportacionRespaldaLaFichaTalComoEstabaJustoAntes) {
  const QString tres = FichaDeTres();
  modulo_->Desconectar();
  const QStringList original = VolcadoCarpeta(FichaSistema());
  Conectar();
  ASSERT_EQ(ImportarFichaSistema(*modulo_, tres), TResultadoImportacion::Importada);
  NuevaActividad(QStringLiteral("Después de la primera"));
  modulo_->Desconectar();
  const QStringList antesDeLaSegunda = VolcadoCarpeta(FichaSistema());
  Conectar();
  // A different file the second time: the blank record.
  ASSERT_EQ(ImportarFichaSistema(*modulo_, Ruta() + QString::fromUtf8(Instalacion::kFichaBlanco)),
            TResultadoImportacion::Importada);
  EXPECT_EQ(Actividades(), 0);
  const QString respaldo = Ruta() + QStringLiteral("Vedav del Sistema-Backup.qlv06");
  EXPECT_EQ(VolcadoArchivo(respaldo), antesDeLaSegunda);
  const QStringList fechados =
      QDir(Ruta()).entryList({QStringLiteral("Vedav del Sistema-Backup *.qlv06")}, QDir::Files);
  ASSERT_EQ(fechados.size(), 1);
  EXPECT_EQ(VolcadoArchivo(Ruta() + fechados.first()), original);
}

TEST_F(ImportacionFichaTest, UnArchivoRechazadoDejaLaFichaDelSistemaComoEstaba) {
  EscribirArchivo(QStringLiteral("texto.qlv06"), "no es un zip");
  // An archive with no entries at all: only its end record.
  EscribirArchivo(QStringLiteral("vacio.qlv06"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
  EscribirArchivo(QStringLiteral("origen/datos.nx1"), QByteArray(4096, 'x'));
  cfComprimir(Ruta() + QStringLiteral("origen/*.nx1"), Ruta() + QStringLiteral("nobase.qlv06"));
  // A database that opens, but not a record's: its queries cannot open.
  {
    // A database with a table named Actividades but other columns opens, yet the record's queries
    // fail on it, so it is reported as Danada.
    TBaseDatos otra(&sesion_);
    otra.FijarCarpeta(Ruta() + QStringLiteral("otra"));
    QDir().mkpath(otra.ObtenerCarpeta());
    otra.Abrir();
    otra.EjecutarGuion(QStringLiteral("CREATE TABLE Actividades (idActividades INTEGER PRIMARY KEY, Nombre TEXT)"));
    otra.Cerrar();
  }
  cfComprimir(Ruta() + QStringLiteral("otra/*.nx1"), Ruta() + QStringLiteral("otra.qlv06"));
  modulo_->Desconectar();
  const QStringList sistema = VolcadoCarpeta(FichaSistema());
  Conectar();
  const struct {
    const char* archivo;
    TResultadoImportacion esperado;
  } casos[] = {{"texto.qlv06", TResultadoImportacion::NoValida},
               {"vacio.qlv06", TResultadoImportacion::NoValida},
               {"nobase.qlv06", TResultadoImportacion::Danada},
               {"otra.qlv06", TResultadoImportacion::Danada}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    EXPECT_EQ(ImportarFichaSistema(*modulo_, Ruta() + QString::fromUtf8(caso.archivo)), caso.esperado);
    // After each rejected file, the module's query is still open and the count is still SetUp's
    // single activity.
    EXPECT_TRUE(modulo_->nxqActividadesInvestigacion().Activo());
    EXPECT_EQ(Actividades(), 1);
    EXPECT_TRUE(Restos().isEmpty()) << Restos().join(QLatin1Char(' ')).toStdString();
  }
  modulo_->Desconectar();
  // The folder dump matches the one taken before the four attempts.
  EXPECT_EQ(VolcadoCarpeta(FichaSistema()), sistema);
}

TEST_F(ImportacionFichaTest, RecuperarTerminaODeshaceUnIntercambioCortado) {
  modulo_->Desconectar();
  const QString sistema = FichaSistema();
  // Cut between the two renames: only the old record, under its other name.
  ASSERT_TRUE(QDir().rename(sistema, sistema + QStringLiteral(".anterior")));
  QDir().mkpath(sistema + QStringLiteral(".importando"));
  RecuperarFichaSistema();
  EXPECT_TRUE(QFileInfo(sistema).isDir());
  EXPECT_TRUE(Restos().isEmpty());
  // Cut after the swap: the old one is left over.
  QDir().mkpath(sistema + QStringLiteral(".anterior"));
  RecuperarFichaSistema();
  EXPECT_TRUE(Restos().isEmpty());
  Conectar();
  EXPECT_EQ(Actividades(), 1);
}

}  // namespace
