/*
 * Name lookups run through the data modules, and the group helpers are built on them. Each
 * transaction function gets its database from the first name through BaseTransaccion, which also
 * stops all of them in design mode, and then walks the in-memory tables that Tablas finds.
 * TTransaccionGrupo brackets a scope with IniciarTransaccion and either ConfirmarTransaccion or
 * CancelarTransaccion. It records how many exceptions were in flight when it was built, so its
 * destructor can tell a normal exit from unwinding. The open, close, empty and reopen helpers all
 * pass over the data sets that EsConjuntoProtegido reports.
 */
#include "edfDBFunciones.h"

#include <QHash>
#include <exception>

#include "ModoDiseno.h"
#include "TBaseDatos.h"
#include "TFuenteDatos.h"
#include "TnxMemQuery.h"

namespace {

// The data set a name stands for: a data source's data set, or the data set
// itself when the name is a data set's.
TConjuntoDatos* ConjuntoDe(QObject* componente) {
  // A data source gives its data set, which may itself be null; any other object is cast directly,
  // so a null or unrelated component gives nullptr.
  if (auto* fuente = qobject_cast<TFuenteDatos*>(componente)) return fuente->ConjuntoDatos();
  return qobject_cast<TConjuntoDatos*>(componente);
}

TBaseDatos* BaseDe(TConjuntoDatos* conjunto) {
  // Only a TnxMemQuery has a database here; any other data set, and null, give nullptr, which
  // makes the transaction functions do nothing.
  auto* consulta = qobject_cast<TnxMemQuery*>(conjunto);
  return consulta ? consulta->Database() : nullptr;
}

// The in-memory tables named in the list, in list order; names that find
// nothing are left out.
QList<TTablaMemoria*> Tablas(const TListaModulos& modulos, const QStringList& nombres) {
  QList<TTablaMemoria*> tablas;
  // A name is dropped when its component is not found, has no data set, or its data set is not a
  // TTablaMemoria. Duplicate names are kept, so a table named twice gets each call twice.
  for (const QString& nombre : nombres)
    if (auto* tabla = qobject_cast<TTablaMemoria*>(ConjuntoDe(BuscarComponente(modulos, nombre))))
      tablas.append(tabla);
  return tablas;
}

// The database of the first name, or nullptr; also nullptr in design mode, so
// that the four transaction functions share one guard.
TBaseDatos* BaseTransaccion(const TListaModulos& modulos, const QStringList& nombres) {
  if (ModoDiseno || nombres.isEmpty()) return nullptr;
  // Only the first name decides: when it is not a TnxMemQuery, the whole group is left alone even
  // if later names are queries.
  return BaseDe(ConjuntoDe(BuscarComponente(modulos, nombres.first())));
}

}  // namespace

QObject* BuscarComponente(const TListaModulos& modulos, const QString& nombre) {
  // An entry whose module has been destroyed tests false through QPointer and is skipped.
  for (const QPointer<TModuloDatos>& modulo : modulos)
    if (modulo)
      if (QObject* componente = modulo->BuscarComponente(nombre)) return componente;
  return nullptr;
}

TFuenteDatos* BuscarFuenteDatos(const QList<TFuenteDatos*>& fuentes, const QString& nombre) {
  return BuscarPorNombre(fuentes, nombre);
}

bool EsConjuntoProtegido(const TConjuntoDatos* conjunto) {
  if (!conjunto) return false;
  const QString nombre = conjunto->Nombre();
  return nombre.compare(QLatin1String("nxqCarreras"), Qt::CaseInsensitive) == 0 ||
         nombre.compare(QLatin1String("nxqUnidadesAcademicas"), Qt::CaseInsensitive) == 0;
}

void IniciarTransaccion(const TListaModulos& modulos, const QStringList& nombres) {
  TBaseDatos* base = BaseTransaccion(modulos, nombres);
  // Returning before the tables are touched means a nested call neither opens a second database
  // transaction nor starts in-memory ones.
  if (!base || base->EnTransaccion()) return;
  base->IniciarTransaccion();
  for (TTablaMemoria* tabla : Tablas(modulos, nombres)) tabla->IniciarTransaccion();
}

void ConfirmarTransaccion(const TListaModulos& modulos, const QStringList& nombres) {
  TBaseDatos* base = BaseTransaccion(modulos, nombres);
  if (!base) return;
  // The database commits first; if that throws, the in-memory transactions stay open. The tables
  // are then confirmed in the reverse of the order they were started in.
  if (base->EnTransaccion()) base->ConfirmarTransaccion();
  const QList<TTablaMemoria*> tablas = Tablas(modulos, nombres);
  for (auto tabla = tablas.crbegin(); tabla != tablas.crend(); ++tabla) (*tabla)->ConfirmarTransaccion();
}

void CancelarTransaccion(const TListaModulos& modulos, const QStringList& nombres) {
  TBaseDatos* base = BaseTransaccion(modulos, nombres);
  if (!base) return;
  if (base->EnTransaccion()) base->DeshacerTransaccion();
  for (TTablaMemoria* tabla : Tablas(modulos, nombres)) tabla->CancelarTransaccion();
}

void CancelarYReabrir(const TListaModulos& modulos, const QStringList& nombres) {
  TBaseDatos* base = BaseTransaccion(modulos, nombres);
  if (!base) return;
  if (base->EnTransaccion()) base->DeshacerTransaccion();
  const QList<TTablaMemoria*> tablas = Tablas(modulos, nombres);
  // Every table is closed before any is reopened, so each reopen loads its rows from the database
  // after the rollback; list order is the opening order.
  for (TTablaMemoria* tabla : tablas)
    if (!EsConjuntoProtegido(tabla)) tabla->Cerrar();
  for (TTablaMemoria* tabla : tablas)
    if (!EsConjuntoProtegido(tabla)) tabla->Abrir();
}

TTransaccionGrupo::TTransaccionGrupo(const TListaModulos& modulos, const QStringList& nombres)
    : modulos_(modulos), nombres_(nombres), errores_(std::uncaught_exceptions()) {
  TBaseDatos* base = BaseTransaccion(modulos_, nombres_);
  // These are the same conditions IniciarTransaccion checks, tested here so that abierta_ is set
  // only when a transaction was really started.
  if (!base || base->EnTransaccion()) return;
  IniciarTransaccion(modulos_, nombres_);
  abierta_ = true;
}

TTransaccionGrupo::~TTransaccionGrupo() noexcept(false) {
  if (!abierta_) return;
  // Cleared before the rollback, so a failure cannot lead to a second attempt.
  abierta_ = false;
  // More exceptions in flight than at creation means the scope is being left by an exception: roll
  // back, but swallow any rollback error, because throwing from a destructor during unwinding ends
  // the program.
  if (std::uncaught_exceptions() > errores_) {
    try {
      CancelarTransaccion(modulos_, nombres_);
    } catch (...) {
      // The error already leaving wins.
    }
    return;
  }
  // A normal exit without Confirmar: the rollback's errors propagate, which is why the destructor
  // is noexcept(false).
  CancelarTransaccion(modulos_, nombres_);
}

void TTransaccionGrupo::Confirmar() {
  if (!abierta_) return;
  abierta_ = false;
  ConfirmarTransaccion(modulos_, nombres_);
}

void AbrirConMaestros(TFuenteDatos* fuente) {
  TConjuntoDatos* conjunto = fuente ? fuente->ConjuntoDatos() : nullptr;
  if (!conjunto || EsConjuntoProtegido(conjunto) || conjunto->Activo()) return;
  try {
    // The recursive call catches its own errors, so a master that fails to open does not stop this
    // data set from being opened.
    if (TFuenteDatos* maestra = conjunto->FuenteMaestra()) AbrirConMaestros(maestra);
    conjunto->Abrir();
  } catch (const std::exception&) {
    // A data set that cannot be opened stays closed; the form goes on without it.
  }
}

void CerrarConDetalles(TFuenteDatos* fuente) {
  TConjuntoDatos* conjunto = fuente ? fuente->ConjuntoDatos() : nullptr;
  if (!conjunto || EsConjuntoProtegido(conjunto) || !conjunto->Activo()) return;
  // Only the direct details that ConjuntosDetalle lists are closed, and always before their
  // master.
  for (TConjuntoDatos* detalle : conjunto->ConjuntosDetalle())
    if (!EsConjuntoProtegido(detalle)) detalle->Cerrar();
  conjunto->Cerrar();
}

void VaciarConsulta(TFuenteDatos* fuente) {
  // A data set that is not a cached-update query gives nullptr here and is left alone.
  auto* consulta = qobject_cast<TnxMemQuery*>(fuente ? fuente->ConjuntoDatos() : nullptr);
  if (!consulta || !consulta->Activo() || EsConjuntoProtegido(consulta)) return;
  consulta->VaciarConsulta();
}
