/*
 * Tests for the edfDBFunciones helpers. BuscarComponente, BuscarFuenteDatos and BuscarDatosReporte
 * find components by name, ignoring case, across module lists and source lists. Group transactions
 * span the database and the datasets behind named data sources, as does the TTransaccionGrupo
 * guard. AbrirConMaestros, CerrarConDetalles and VaciarConsulta act on a data source with its
 * linked queries. The fixture puts an empty module pointer ahead of the real data module, and
 * starts each test with one activity holding one participant. Several helpers take the module list
 * together with the two source names in nombres_, which is how they reach the activities and
 * participants queries.
 */
#include <gtest/gtest.h>

#include "ModoDiseno.h"
#include "TFichaDatos.h"
#include "edfDBFunciones.h"

namespace {

class edfDBFuncionesTest : public TFichaDatos {
 protected:
  void SetUp() override {
    TFichaDatos::SetUp();
    // The empty QPointer first checks that lookups pass over missing modules.
    modulos_ = {QPointer<TModuloDatos>(), &moduloDatos_};
    actividad_ = NuevaActividad(QStringLiteral("Actividad"));
    NuevoInvestigador(actividad_, QStringLiteral("Uno"));
  }
  void TearDown() override {
    // ModoDiseno is a global flag; it is cleared so that later tests do not run in design mode.
    ModoDiseno = false;
    TFichaDatos::TearDown();
  }

  // Returns null when the module has no data source of that name.
  TFuenteDatos* Fuente(const char* nombre) const {
    return moduloDatos_.findChild<TFuenteDatos*>(QString::fromLatin1(nombre));
  }
  // A participant added and posted through the query.
  void AgregarParticipante(const QString& apellido) {
    // Needs the participants open; Guardar posts through the query, so both the table and the
    // in-memory rows gain the row.
    participantes_->Agregar();
    participantes_->CampoPorNombre(QStringLiteral("Apellido")).FijarValor(apellido);
    participantes_->Guardar();
  }

  TListaModulos modulos_;
  qint64 actividad_ = 0;
  const QStringList nombres_{QStringLiteral("ndsActividadesInvestigacion"),
                             QStringLiteral("ndsInvestigadoresParticipantesCarrera")};
};

TEST_F(edfDBFuncionesTest, BuscarComponenteRecorreLosModulosEnOrdenSinImportarMayusculas) {
  TModuloDatos otro;
  // Same name as a source in moduloDatos_, but moduloDatos_ comes earlier in the list, so that one
  // is found first.
  auto* repetida = new TFuenteDatos(&otro);
  repetida->FijarNombre(QStringLiteral("ndsActividadesInvestigacion"));
  auto* propia = new TFuenteDatos(&otro);
  propia->FijarNombre(QStringLiteral("ndsSoloEnOtro"));
  modulos_.append(&otro);

  EXPECT_EQ(BuscarComponente(modulos_, QStringLiteral("NDSACTIVIDADESINVESTIGACION")), ndsActividades_);
  EXPECT_EQ(BuscarComponente(modulos_, QStringLiteral("ndssoloenotro")), propia);
  // Queries are found by name just like data sources.
  EXPECT_EQ(BuscarComponente(modulos_, QStringLiteral("nxqPublicacionesLibrosAI")), libros_);
  EXPECT_EQ(BuscarComponente(modulos_, QStringLiteral("ndsNinguna")), nullptr);
  EXPECT_EQ(BuscarComponente(modulos_, QString()), nullptr);
  {
    auto efimero = std::make_unique<TModuloDatos>();
    new TFuenteDatos(efimero.get());
    // Prepended, so it is searched first for as long as it exists.
    modulos_.prepend(efimero.get());
  }  // destroyed: its entry reads as empty
  EXPECT_EQ(BuscarComponente(modulos_, QStringLiteral("ndsSoloEnOtro")), propia);
}

TEST_F(edfDBFuncionesTest, BuscarFuenteDatosYDatosReporteSinImportarMayusculas) {
  // The null entry must be passed over, not dereferenced.
  const QList<TFuenteDatos*> fuentes{nullptr, Fuente("ndsInvestigadoresParticipantesCarrera"), ndsActividades_};
  EXPECT_EQ(BuscarFuenteDatos(fuentes, QStringLiteral("NDSACTIVIDADESINVESTIGACION")), ndsActividades_);
  EXPECT_EQ(BuscarFuenteDatos(fuentes, QStringLiteral("ndsOtra")), nullptr);

  // A local struct offering only Nombre() is enough for BuscarDatosReporte to match on.
  struct TDatosReporte {
    QString nombre;
    QString Nombre() const { return nombre; }
  } libros{QStringLiteral("frxLibros")}, actividades{QStringLiteral("frxActividades")};
  const QList<TDatosReporte*> datos{&libros, &actividades};
  EXPECT_EQ(BuscarDatosReporte(datos, QStringLiteral("FRXACTIVIDADES")), &actividades);
  EXPECT_EQ(BuscarDatosReporte(datos, QStringLiteral("frxNada")), nullptr);
}

TEST_F(edfDBFuncionesTest, ConfirmarTransaccionGuardaLaBaseYLasFilasEnMemoria) {
  AbrirConMaestros(Fuente("ndsInvestigadoresParticipantesCarrera"));
  // One call starts the database transaction and an in-memory transaction on each named source's
  // dataset.
  IniciarTransaccion(modulos_, nombres_);
  EXPECT_EQ(base_.NivelTransaccion(), 1);
  EXPECT_EQ(actividades_->NivelTransaccion(), 1);
  EXPECT_EQ(participantes_->NivelTransaccion(), 1);
  AgregarParticipante(QStringLiteral("Dos"));

  // Committing ends all three levels and keeps the posted row in both the table and memory.
  ConfirmarTransaccion(modulos_, nombres_);

  EXPECT_FALSE(base_.EnTransaccion());
  EXPECT_EQ(actividades_->NivelTransaccion(), 0);
  EXPECT_EQ(participantes_->NivelTransaccion(), 0);
  EXPECT_EQ(participantes_->CantidadRegistros(), 2);
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 2);
}

// An inner IniciarTransaccion starts nothing; cancelling rolls back the outer
// database transaction and the in-memory transactions started with it.
TEST_F(edfDBFuncionesTest, CancelarTrasUnInicioAnidadoDeshaceLaTransaccionExterior) {
  AbrirConMaestros(Fuente("ndsInvestigadoresParticipantesCarrera"));
  IniciarTransaccion(modulos_, nombres_);
  AgregarParticipante(QStringLiteral("Dos"));
  // The database already has a transaction, so the nested call raises no level.
  IniciarTransaccion(modulos_, nombres_);
  EXPECT_EQ(base_.NivelTransaccion(), 1);
  EXPECT_EQ(participantes_->NivelTransaccion(), 1);
  AgregarParticipante(QStringLiteral("Tres"));
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 3);

  // The rollback also drops Dos, which was posted before the nested call.
  CancelarTransaccion(modulos_, nombres_);

  EXPECT_FALSE(base_.EnTransaccion());
  EXPECT_EQ(participantes_->NivelTransaccion(), 0);
  EXPECT_EQ(actividades_->NivelTransaccion(), 0);
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 1);
  EXPECT_EQ(participantes_->CantidadRegistros(), 1);
  EXPECT_EQ(participantes_->CampoPorNombre(QStringLiteral("Apellido")).ComoTexto(), QStringLiteral("Uno"));
}

// The guard rolls back what it started when its scope ends by an error or
// without Confirmar, keeps what was committed, and leaves an outer
// transaction to its owner.
TEST_F(edfDBFuncionesTest, LaTransaccionDeGrupoSeDeshaceSalvoQueSeConfirme) {
  AbrirConMaestros(Fuente("ndsInvestigadoresParticipantesCarrera"));
  // Leaving the scope by an exception rolls back what the guard started.
  EXPECT_THROW(
      {
        TTransaccionGrupo transaccion(modulos_, nombres_);
        EXPECT_TRUE(transaccion.Abierta());
        AgregarParticipante(QStringLiteral("Dos"));
        throw std::runtime_error("falla a mitad");
      },
      std::runtime_error);
  EXPECT_FALSE(base_.EnTransaccion());
  EXPECT_EQ(participantes_->NivelTransaccion(), 0);
  EXPECT_EQ(participantes_->CantidadRegistros(), 1);
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 1);

  {
    // Leaving the scope without Confirmar rolls back as well.
    TTransaccionGrupo transaccion(modulos_, nombres_);
    AgregarParticipante(QStringLiteral("Tres"));
  }  // never confirmed
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 1);

  {
    TTransaccionGrupo transaccion(modulos_, nombres_);
    AgregarParticipante(QStringLiteral("Cuatro"));
    {
      // An outer transaction is already open, so this guard starts nothing, and its destruction
      // must leave the outer transaction open.
      TTransaccionGrupo interior(modulos_, nombres_);
      EXPECT_FALSE(interior.Abierta());
    }  // the outer one is still open
    EXPECT_TRUE(base_.EnTransaccion());
    // Only the outer guard can commit; Cuatro is kept.
    transaccion.Confirmar();
  }
  EXPECT_FALSE(base_.EnTransaccion());
  EXPECT_EQ(participantes_->NivelTransaccion(), 0);
  EXPECT_EQ(participantes_->CantidadRegistros(), 2);
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 2);
}

TEST_F(edfDBFuncionesTest, CancelarYReabrirRecargaLasFilasDeLaBase) {
  AbrirConMaestros(Fuente("ndsInvestigadoresParticipantesCarrera"));
  IniciarTransaccion(modulos_, nombres_);
  AgregarParticipante(QStringLiteral("Dos"));
  participantes_->Primero();
  // Both deletes and the insert happen inside the transaction.
  participantes_->Eliminar();  // "Uno", in the database and in memory

  // The rollback restores Uno in the table, and the reopen reloads memory from the table, since
  // memory alone would still show Dos.
  CancelarYReabrir(modulos_, nombres_);

  EXPECT_FALSE(base_.EnTransaccion());
  EXPECT_TRUE(actividades_->Activo());
  ASSERT_TRUE(participantes_->Activo());
  EXPECT_EQ(participantes_->CantidadRegistros(), 1);
  EXPECT_EQ(participantes_->CampoPorNombre(QStringLiteral("Apellido")).ComoTexto(), QStringLiteral("Uno"));
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 1);
}

TEST_F(edfDBFuncionesTest, LasTransaccionesNoHacenNadaEnModoDisenoNiSinBase) {
  AbrirConMaestros(Fuente("ndsInvestigadoresParticipantesCarrera"));
  // In design mode, none of the transaction helpers touch the database or the datasets.
  ModoDiseno = true;
  IniciarTransaccion(modulos_, nombres_);
  EXPECT_FALSE(base_.EnTransaccion());
  EXPECT_EQ(participantes_->NivelTransaccion(), 0);

  // Transactions started by hand must survive the helpers in design mode, and are undone by hand
  // afterwards.
  base_.IniciarTransaccion();
  participantes_->IniciarTransaccion();
  ConfirmarTransaccion(modulos_, nombres_);
  CancelarTransaccion(modulos_, nombres_);
  CancelarYReabrir(modulos_, nombres_);
  EXPECT_EQ(base_.NivelTransaccion(), 1);
  EXPECT_EQ(participantes_->NivelTransaccion(), 1);
  EXPECT_TRUE(participantes_->Activo());
  base_.DeshacerTransaccion();
  participantes_->CancelarTransaccion();

  ModoDiseno = false;
  // With no names, or with a first name that finds nothing, no transaction starts.
  for (const QStringList& nombres :
       {QStringList(), QStringList{QStringLiteral("ndsNinguna"), QStringLiteral("ndsActividadesInvestigacion")}}) {
    IniciarTransaccion(modulos_, nombres);
    EXPECT_FALSE(base_.EnTransaccion());
    EXPECT_EQ(actividades_->NivelTransaccion(), 0);
  }
  // Names that find nothing after the first are skipped.
  IniciarTransaccion(modulos_, {QStringLiteral("ndsActividadesInvestigacion"), QStringLiteral("ndsNinguna")});
  EXPECT_TRUE(base_.EnTransaccion());
  EXPECT_EQ(actividades_->NivelTransaccion(), 1);
  CancelarTransaccion(modulos_, {QStringLiteral("ndsActividadesInvestigacion"), QStringLiteral("ndsNinguna")});
  EXPECT_FALSE(base_.EnTransaccion());
}

TEST_F(edfDBFuncionesTest, AbrirConMaestrosAbrePrimeroElMaestroYRespetaLosProtegidos) {
  QStringList abiertos;
  // Each query logs its name as it opens, to record the order of openings.
  for (TnxMemQuery* consulta : {actividades_, participantes_})
    consulta->DespuesDeAbrir = [&abiertos](TConjuntoDatos& c) { abiertos << c.Nombre(); };
  // Opening a detail's source opens its master first.
  AbrirConMaestros(Fuente("ndsInvestigadoresParticipantesCarrera"));
  EXPECT_EQ(abiertos, (QStringList{QStringLiteral("nxqActividadesInvestigacion"),
                                   QStringLiteral("nxqInvestigadoresParticipantesCarrera")}));
  EXPECT_EQ(participantes_->CantidadRegistros(), 1);

  TnxMemQuery& carreras = CrearConsulta(QStringLiteral("Carreras"));
  carreras.AgregarCampo(QStringLiteral("idCarreras"), TTipoDato::Entero);
  carreras.FijarSQL(QStringLiteral("SELECT 1 AS idCarreras"));
  // AbrirConMaestros leaves this query closed.
  AbrirConMaestros(Fuente("ndsCarreras"));
  EXPECT_FALSE(carreras.Activo());

  // Errors are swallowed.
  TnxMemQuery& rota = CrearConsulta(QStringLiteral("Rota"));
  rota.FijarSQL(QStringLiteral("SELECT * FROM TablaQueNoExiste"));
  // A query that cannot open, and a null source, are both ignored without an exception.
  EXPECT_NO_THROW(AbrirConMaestros(Fuente("ndsRota")));
  EXPECT_NO_THROW(AbrirConMaestros(nullptr));
}

TEST_F(edfDBFuncionesTest, CerrarConDetallesCierraLosDetallesYDespuesElConjunto) {
  TnxMemQuery& unidades = CrearConsulta(QStringLiteral("UnidadesAcademicas"));
  unidades.AgregarCampo(QStringLiteral("idActividadesInvestigacion"), TTipoDato::Entero);
  unidades.FijarSQL(QStringLiteral("SELECT :idActividadesInvestigacion AS idActividadesInvestigacion"));
  unidades.FijarFuenteMaestra(ndsActividades_);
  unidades.FijarMasterFields(QStringLiteral("idActividadesInvestigacion"));
  AbrirConMaestros(Fuente("ndsInvestigadoresParticipantesCarrera"));
  AbrirConMaestros(Fuente("ndsPublicacionesLibrosAI"));
  // unidades is a detail of the activities' source, opened here by hand.
  unidades.Abrir();  // protected: only opened by hand
  QStringList cerrados;
  for (TnxMemQuery* consulta : {actividades_, participantes_, libros_})
    consulta->DespuesDeCerrar = [&cerrados](TConjuntoDatos& c) { cerrados << c.Nombre(); };

  // All three close, the master last, after its details.
  CerrarConDetalles(ndsActividades_);

  EXPECT_EQ(cerrados.size(), 3);
  EXPECT_EQ(cerrados.last(), QStringLiteral("nxqActividadesInvestigacion"));
  EXPECT_FALSE(participantes_->Activo());
  EXPECT_FALSE(libros_->Activo());
  // The detail opened by hand stays open.
  EXPECT_TRUE(unidades.Activo());
  // An already closed source does nothing, and no close event fires.
  CerrarConDetalles(ndsActividades_);  // closed: nothing
  EXPECT_EQ(cerrados.size(), 3);
  CerrarConDetalles(Fuente("ndsUnidadesAcademicas"));
  EXPECT_TRUE(unidades.Activo());
}

TEST_F(edfDBFuncionesTest, VaciarConsultaBorraCadaFilaConSusSentencias) {
  NuevoInvestigador(actividad_, QStringLiteral("Dos"));
  // A closed source is not opened and nothing is deleted.
  VaciarConsulta(Fuente("ndsInvestigadoresParticipantesCarrera"));  // closed: nothing
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 2);

  AbrirConMaestros(Fuente("ndsInvestigadoresParticipantesCarrera"));
  // Each row is deleted through the participants' delete statement; the query stays open and
  // empty, and the activity is untouched.
  VaciarConsulta(Fuente("ndsInvestigadoresParticipantesCarrera"));
  EXPECT_TRUE(participantes_->Activo());
  EXPECT_TRUE(participantes_->EstaVacio());
  EXPECT_EQ(Filas(QStringLiteral("Investigadores")), 0);
  EXPECT_EQ(Filas(QStringLiteral("Actividades")), 1);
  EXPECT_NO_THROW(VaciarConsulta(nullptr));
}

}  // namespace
