/*
 * Builds and runs the record data module. The constructor chains server, session and database,
 * configures the server, then creates the queries with their data sources and wires their row
 * events. Conectar and Desconectar switch the engine objects on and off around a database folder.
 * AbrirConsultas opens queries with any closed master first, and CerrarConsultas closes them
 * newest first. One process-wide instance is tracked through a guarded pointer, so dmFicha()
 * returns null once it has been destroyed. RestaurarEstadoCapturado reads the fields that
 * CapturarEstadoActual writes, so the capture must come first.
 */
#include "TdmFicha.h"

#include <QCoreApplication>
#include <QPointer>
#include <stdexcept>

#include "ComprobacionFicha.h"
#include "EConjuntoDatos.h"
#include "FControlador.h"
#include "TBaseDatos.h"
#include "TDefinicionConsultaFicha.h"
#include "TEntorno.h"
#include "TFuenteDatos.h"
#include "TGuardas.h"
#include "TServidorMotor.h"
#include "TSesion.h"
#include "TnxMemQuery.h"

namespace {

// A guarded pointer: it becomes null when the module is deleted, whether through DestruirInstancia
// or by the application object as its parent, and that lets CrearInstancia run again.
QPointer<TdmFicha> instancia;

const QString kSis40 = QString::fromUtf8(Instalacion::kAliasSis40);
const QString kSisOrvalen = QString::fromUtf8(Instalacion::kAliasGestion);

QDate Hoy() { return Entorno::Reloj().Ahora().date(); }

void Fijar(TConjuntoDatos& conjunto, const char* campo, const QVariant& valor) {
  conjunto.CampoPorNombre(QString::fromLatin1(campo)).FijarValor(valor);
}

}  // namespace

// Members are initialised in declaration order, so each engine object is built after the object it
// is handed: the session after the server, the database after the session.
TdmFicha::TdmFicha(QObject* padre)
    : TModuloDatos(padre),
      servidor_(std::make_unique<TServidorMotor>()),
      sesion_(std::make_unique<TSesion>(servidor_.get())),
      base_(std::make_unique<TBaseDatos>(sesion_.get())) {
  FijarNombre(QStringLiteral("dmFicha"));
  servidor_->FijarNombreServidor(QStringLiteral("INTERNO"));
  servidor_->FijarExtensionTablas(QStringLiteral("nx1"));
  servidor_->FijarAlmacenTemporalMB(50);
  servidor_->MotorSQL().FijarRegistroSentencias(false);
  // Comes last because each query is handed base_, which must already exist.
  CrearConsultas();
}

TdmFicha::~TdmFicha() {
  // The queries hold engine queries of ndbFicha: they go before the engine
  // objects, details before their master.
  for (auto consulta = consultas_.crbegin(); consulta != consultas_.crend(); ++consulta) {
    try {
      (*consulta)->Cerrar();
    } catch (const std::exception&) {
      // Nothing can be reported from here; the rows are dropped anyway.
    }
  }
  // Sources and queries are deleted here, while base_ and the other engine objects still exist;
  // QObject's own cleanup of children would run only after the members are destroyed.
  for (auto fuente = fuentes_.crbegin(); fuente != fuentes_.crend(); ++fuente) delete *fuente;
  for (auto consulta = consultas_.crbegin(); consulta != consultas_.crend(); ++consulta) delete *consulta;
  // Reset database, then session, then server: the reverse of the order in which each was built on
  // the one before.
  base_.reset();
  sesion_.reset();
  servidor_.reset();
}

TdmFicha& TdmFicha::CrearInstancia() {
  // Only a second live instance is refused; after the first one is destroyed, the guarded pointer
  // is null and creation succeeds again.
  if (instancia) throw std::logic_error("TdmFicha: el módulo de la ficha ya existe");
  if (!QCoreApplication::instance()) throw std::logic_error("TdmFicha: no existe el objeto de la aplicación");
  instancia = new TdmFicha(QCoreApplication::instance());  // owned by the application object
  return *instancia;
}

// Deleting a null pointer does nothing, so this is harmless when no instance exists; the guarded
// pointer clears itself.
void TdmFicha::DestruirInstancia() { delete instancia.data(); }

TdmFicha* dmFicha() { return instancia.data(); }

TMotorSQL& TdmFicha::nxMotorSQL() const { return servidor_->MotorSQL(); }

void TdmFicha::CrearConsultas() {
  for (const TDefinicionConsultaFicha& definicion : DefinicionesConsultasFicha()) {
    TnxMemQuery& consulta =
        CrearConsultaFicha(definicion, *this, base_.get(), fuentes_.isEmpty() ? nullptr : fuentes_.first());
    consultas_.append(&consulta);
    // consultas_ and fuentes_ grow together, so one index names the same definition in both lists,
    // which Consulta and Fuente rely on when indexed by TConsulta.
    fuentes_.append(consulta.Fuentes().front());
  }

  // Deleting an activity first empties each of its detail queries through EliminarActividad.
  Consulta(ActividadesInvestigacion).AntesDeEliminar = [this](TConjuntoDatos&) { EliminarActividad(); };
  Consulta(InvestigadoresParticipantesCarrera).AlNuevoRegistro = [](TConjuntoDatos& c) {
    Fijar(c, "Participacion", QStringLiteral("Docente"));
  };
  Consulta(InvestigadoresNoParticipantesCarrera).AlNuevoRegistro = [](TConjuntoDatos& c) {
    Fijar(c, "idTiposTitulo", 1);
  };
  // Hoy() reads the environment's clock each time a row is created, so the default is the day of
  // creation, not of module start-up.
  Consulta(VinculacionOtrosProyectos).AlNuevoRegistro = [](TConjuntoDatos& c) { Fijar(c, "FechaInicio", Hoy()); };
  Consulta(ProductosProtegidosAI).AlNuevoRegistro = [](TConjuntoDatos& c) {
    Fijar(c, "FechaOtorgamiento", Hoy());
    Fijar(c, "FechaSolicitud", Hoy());
  };

  // The lookup lists are only read: loading never raises these events (the
  // query is busy then), so they stop only edits that come from outside.
  for (TConsulta lista : {TiposInstitucionFinanciadora, TiposPublicacion, TiposTitulo}) {
    // Raising EConjuntoDatos from a before-event aborts the insert, edit or delete; the message
    // carries the data set's name.
    const auto negar = [](TConjuntoDatos& c) {
      throw EConjuntoDatos(QStringLiteral("%1: la lista de consulta es de sólo lectura").arg(c.Nombre()));
    };
    TnxMemQuery& consulta = Consulta(lista);
    consulta.AntesDeInsertar = negar;
    consulta.AntesDeEditar = negar;
    consulta.AntesDeEliminar = negar;
  }
}

// Each listed detail is emptied through VaciarConsulta, which opens a closed detail for the
// purpose and closes it again, so each row deletion is written as it happens.
void TdmFicha::EliminarActividad() {
  for (TConsulta detalle :
       {InvestigadoresParticipantesCarrera, InvestigadoresNoParticipantesCarrera, VinculacionOtrosProyectos,
        PublicacionesRevistasConArbitrajeAI, PublicacionesRevistasSinArbitrajeAI, PublicacionesLibrosCapAI,
        PublicacionesLibrosAI, PublicacionesTrabajosAI, ProductosProtegidosAI, ProductosNoProtegidosAI})
    Consulta(detalle).VaciarConsulta();
}

// Reconnects from whatever state it finds: because the database is closed before its folder
// changes, calling this on an open database moves it to the new folder instead of leaving the old
// one open.
void TdmFicha::Conectar(const QString& carpeta) {
  cfRegistrar(QStringLiteral("dmFicha.Conectar: Activando el servidor interno"));
  servidor_->Activar();
  sesion_->Activar();
  // Alias paths are the system folder joined directly with the installation constant; no separator
  // is added here.
  sesion_->AgregarAlias(kSis40, cfRutaSistema() + QString::fromUtf8(Instalacion::kSis40));
  sesion_->AgregarAlias(kSisOrvalen, cfRutaSistema() + QString::fromUtf8(Instalacion::kGestion));
  base_->Cerrar();
  base_->FijarCarpeta(carpeta);
  cfRegistrar(QStringLiteral("dmFicha.Conectar: Conectando a la ruta ") + carpeta);
  base_->Abrir();
}

void TdmFicha::ConectarFichaSistema() { Conectar(cfRutaDatos() + QString::fromUtf8(Instalacion::kFichaSistema)); }

void TdmFicha::Desconectar() {
  // Aliases are removed only from an active session; the queries are closed and the engine objects
  // switched off either way.
  if (sesion_->Activa()) {
    sesion_->EliminarAlias(kSis40);
    sesion_->EliminarAlias(kSisOrvalen);
  }
  CerrarConsultas();
  cfRegistrar(QStringLiteral("dmFicha.Desconectar: Desactivando el servidor interno"));
  sesion_->Desactivar();
  servidor_->Desactivar();
}

void TdmFicha::ObtenerTablas(QStringList& lista) {
  // The state before Abrir is kept so that the guard closes the database only when this call
  // opened it.
  const bool abierta = base_->Abierta();
  base_->Abrir();
  // TAlSalir runs on every exit, including a throw from Tablas, so a database that was closed on
  // entry is closed again.
  TAlSalir restaurar([this, abierta] {
    cfRegistrar(QStringLiteral("dmFicha.ObtenerTablas: Restaurando la base de datos a su estado anterior"));
    if (!abierta) base_->Cerrar();
  });
  cfRegistrar(QStringLiteral("dmFicha.ObtenerTablas: Obteniendo el listado de tablas"));
  lista = base_->Tablas();
  // Example: "_tmp" and "CheckSum" are dropped, but "checksum_old" stays, since the whole name is
  // compared.
  lista.removeIf([](const QString& tabla) {
    return tabla.startsWith(QLatin1Char('_')) || tabla.toLower() == QLatin1String("checksum");
  });
}

void TdmFicha::AbrirConsultas() {
  // A record freshly connected is checked whole before anything reads it.
  if (base_->Abierta() && !nxqActividadesInvestigacion().Activo()) ComprobarBaseFicha(*base_);
  for (QObject* componente : Componentes()) {
    auto* consulta = qobject_cast<TnxMemQuery*>(componente);
    // Data sources and queries that are already open are skipped, so a second call opens nothing
    // new.
    if (!consulta || consulta->Activo()) continue;
    if (TFuenteDatos* maestra = consulta->FuenteMaestra()) {
      auto* maestro = qobject_cast<TTablaMemoria*>(maestra->ConjuntoDatos());
      // A closed master is opened here with the detail's version mode; otherwise the detail's
      // PrepararSelect would open it without setting that mode.
      if (maestro && !maestro->Activo()) {
        cfRegistrar(QStringLiteral("dmFicha.AbrirConsultas: Abriendo la consulta maestra ") + maestro->Nombre());
        maestro->FijarModoVersiones(TModoVersiones::TodasDesdePuntoControl);
        maestro->Abrir();
      }
    }
    cfRegistrar(QStringLiteral("dmFicha.AbrirConsultas: Abriendo la consulta ") + consulta->Nombre());
    consulta->FijarModoVersiones(TModoVersiones::TodasDesdePuntoControl);
    consulta->Abrir();
  }
}

void TdmFicha::CerrarConsultas() {
  cfRegistrar(QStringLiteral("dmFicha.CerrarConsultas: Cerrando todas las consultas"));
  // Taken once, then walked from the end, so the last-created data set closes first.
  const QList<QObject*> componentes = Componentes();
  for (auto componente = componentes.crbegin(); componente != componentes.crend(); ++componente)
    if (auto* conjunto = qobject_cast<TConjuntoDatos*>(*componente)) conjunto->Cerrar();
}

void TdmFicha::CapturarEstadoActual() {
  cfRegistrar(QStringLiteral("dmFicha.CapturarEstadoActual: Capturando el estado actual de la base de datos"));
  // Only the folder and the open flag are kept, not which queries were open.
  carpetaCapturada_ = base_->ObtenerCarpeta();
  abiertaCapturada_ = base_->Abierta();
}

void TdmFicha::RestaurarEstadoCapturado() {
  cfRegistrar(QStringLiteral("dmFicha.RestaurarEstadoCapturado: Restaurando el estado capturado anteriormente"));
  // Disconnecting first leaves the engine off; when the database was closed at capture time, only
  // the folder is restored and everything stays off.
  Desconectar();
  base_->FijarCarpeta(carpetaCapturada_);
  if (abiertaCapturada_) {
    Conectar(carpetaCapturada_);
    AbrirConsultas();
  }
}
