// TdmFicha (unit FdmFicha): the record data module. It owns the embedded
// database engine objects, the connection to the folder of the record being
// edited, and the cached-update queries through which the form reads and
// writes the research activities and everything attached to them. The form
// finds the queries through their data sources by name (nds... beside
// nxq...), so those names are the interface with the form definition.
//
// Components, in order of creation:
//   engine objects (not QObjects, reached through the accessors below):
//     nxsServidor (server "INTERNO", tables "nx1", 50 MB of temporary
//     storage, SQL engine nxMotorSQL with statement logging off), nxsSesion
//     on it, ndbFicha on the session;
//   queries with their data sources (children of the module, found by name):
//     the master nxqActividadesInvestigacion, its ten details (linked to
//     ndsActividadesInvestigacion by idActividadesInvestigacion), and the
//     read-only lookup lists nxqTiposInstitucionFinanciadora,
//     nxqTiposPublicacion and nxqTiposTitulo, which carry no statement texts
//     and refuse to be edited.
//
// One instance lives for the whole run (CrearInstancia, dmFicha()); the
// optimisation of record files makes temporary ones. Each instance owns its
// own engine objects and never touches another's.
//
// Errors: engine errors (EErrorBaseDatos: a folder that cannot be connected,
// a missing table, a duplicate key) and data-access errors (EConjuntoDatos)
// are not caught here; they pass to the caller. Operations log through
// cfRegistrar, so a controller (TControlador) must exist while they run; the
// destructor logs nothing.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "TModuloDatos.h"

class TBaseDatos;
class TFuenteDatos;
class TMotorSQL;
class TServidorMotor;
class TSesion;
class TnxMemQuery;

class TdmFicha : public TModuloDatos {
  Q_OBJECT

 public:
  // The queries, in order of creation.
  enum TConsulta {
    ActividadesInvestigacion,
    InvestigadoresParticipantesCarrera,
    InvestigadoresNoParticipantesCarrera,
    VinculacionOtrosProyectos,
    ProductosProtegidosAI,
    ProductosNoProtegidosAI,
    PublicacionesTrabajosAI,
    PublicacionesRevistasSinArbitrajeAI,
    PublicacionesRevistasConArbitrajeAI,
    PublicacionesLibrosAI,
    PublicacionesLibrosCapAI,
    TiposInstitucionFinanciadora,
    TiposPublicacion,
    TiposTitulo,
  };
  static constexpr int CantidadConsultas = TiposTitulo + 1;

  // A disconnected module, named "dmFicha", with every query closed.
  explicit TdmFicha(QObject* padre = nullptr);
  // Closes the queries and stops the engine objects, without logging.
  ~TdmFicha() override;

  // --- The process-wide module (start-up step 6).
  // Creates it, owned by the application object; std::logic_error when it
  // already exists or there is no application object.
  static TdmFicha& CrearInstancia();
  // Destroys it (nothing when there is none).
  static void DestruirInstancia();

  // --- Engine objects.
  TServidorMotor& nxsServidor() const { return *servidor_; }
  TMotorSQL& nxMotorSQL() const;
  TSesion& nxsSesion() const { return *sesion_; }
  TBaseDatos& ndbFicha() const { return *base_; }

  // --- Queries and their data sources.
  TnxMemQuery& Consulta(TConsulta consulta) const { return *consultas_.at(consulta); }
  TFuenteDatos& Fuente(TConsulta consulta) const { return *fuentes_.at(consulta); }
  TnxMemQuery& nxqActividadesInvestigacion() const { return Consulta(ActividadesInvestigacion); }
  TFuenteDatos& ndsActividadesInvestigacion() const { return Fuente(ActividadesInvestigacion); }
  // Every query, in order of creation.
  const QList<TnxMemQuery*>& Consultas() const { return consultas_; }

  // --- Connection.
  // Logs "dmFicha.Conectar: Activando el servidor interno", switches the
  // server and the session on, adds the aliases "SIS_40" (application folder
  // + "SIS_40") and "SIS_ORVALEN" (application folder + "Gestión"), closes
  // the database, sets its folder, logs "dmFicha.Conectar: Conectando a la
  // ruta <carpeta>" and opens it.
  void Conectar(const QString& carpeta);
  // Conectar(application folder + "Vedav del Sistema").
  void ConectarFichaSistema();
  // Removes the aliases (when the session is on), closes the queries, logs
  // "dmFicha.Desconectar: Desactivando el servidor interno" and switches the
  // session, then the server, off. Harmless on a disconnected module.
  void Desconectar();

  // Replaces the list's contents with the record database's tables, leaving
  // out names that begin with "_" and "checksum" in any case. Opens the
  // database for the purpose (its error passes) and puts it back as it was
  // afterwards, also when listing fails.
  void ObtenerTablas(QStringList& lista);

  // Opens every closed query in order of creation, a closed master first,
  // each after its log line and switched to keep every row version since the
  // last checkpoint. While the master is closed, the connected database is
  // first checked whole (ComprobarBaseFicha): a damaged record or one of
  // another schema raises its EErrorBaseDatos and no query opens.
  void AbrirConsultas();
  // Logs "dmFicha.CerrarConsultas: Cerrando todas las consultas" and closes
  // every data set of the module, the last created first.
  void CerrarConsultas();

  // Remembers the database folder and whether the database is open.
  void CapturarEstadoActual();
  // Disconnects, sets the remembered folder and, when the database was open,
  // connects to it again and opens the queries.
  void RestaurarEstadoCapturado();
  const QString& CarpetaCapturada() const { return carpetaCapturada_; }
  bool AbiertaCapturada() const { return abiertaCapturada_; }

 private:
  void CrearConsultas();
  void EliminarActividad();

  std::unique_ptr<TServidorMotor> servidor_;
  std::unique_ptr<TSesion> sesion_;
  std::unique_ptr<TBaseDatos> base_;
  QList<TnxMemQuery*> consultas_;  // children of the module
  QList<TFuenteDatos*> fuentes_;   // children of the module
  QString carpetaCapturada_;
  bool abiertaCapturada_ = false;
};

// The process-wide record data module; nullptr before CrearInstancia.
TdmFicha* dmFicha();
