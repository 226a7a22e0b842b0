// Data-access helpers of the form: finding components, data sources and
// report data sets by name, creating view controls by kind name, opening and
// closing data sets together with their masters or details, emptying a
// cached-update query, and transactions that cover both the record database
// and the in-memory rows of a group of data sets.
//
// Names are compared without regard to case throughout. The data sets named
// "nxqCarreras" and "nxqUnidadesAcademicas" are protected: these functions
// never open, close or empty them.
//
// Errors: the transaction helpers and VaciarConsulta let database errors
// (EErrorBaseDatos) and data-access errors (EConjuntoDatos) pass; AbrirConMaestros
// ignores every error.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "TModuloDatos.h"

class TConjuntoDatos;
class TFuenteDatos;

// --- Finding by name -------------------------------------------------------------

// The first component of that name in the modules, module by module in list
// order; empty entries are skipped. nullptr when none has it.
QObject* BuscarComponente(const TListaModulos& modulos, const QString& nombre);

// The first data source of that name in the list; nullptr when none.
TFuenteDatos* BuscarFuenteDatos(const QList<TFuenteDatos*>& fuentes, const QString& nombre);

namespace edfDBFuncionesDetalle {
template <class T>
QString NombreDe(const T& elemento) {
  if constexpr (requires { elemento.Nombre(); })
    return elemento.Nombre();
  else
    return elemento.objectName();
}
}  // namespace edfDBFuncionesDetalle

// The first element of that name in a list of named objects (anything with
// Nombre() or objectName()); nullptr when none. Null entries are skipped.
template <class T>
T* BuscarPorNombre(const QList<T*>& lista, const QString& nombre) {
  for (T* elemento : lista)
    if (elemento && edfDBFuncionesDetalle::NombreDe(*elemento).compare(nombre, Qt::CaseInsensitive) == 0)
      return elemento;
  return nullptr;
}

// The first report data set of that name in the list; nullptr when none.
template <class T>
T* BuscarDatosReporte(const QList<T*>& datos, const QString& nombre) {
  return BuscarPorNombre(datos, nombre);
}

// --- Protected data sets ---------------------------------------------------------

bool EsConjuntoProtegido(const TConjuntoDatos* conjunto);

// --- Transactions over a group of data sets ----------------------------------------
// `nombres` are data-source names (a data set's own name also serves); the
// database is that of the data set of the first name. With an empty list, or
// when the first name leads to no database, nothing happens; other names
// that find nothing are skipped. While ModoDiseno is set none of the four
// does anything.

// Starts a database transaction, then an in-memory transaction on each data
// set in list order (closed ones ignore it). When the database already has an
// open transaction nothing at all is started.
void IniciarTransaccion(const TListaModulos& modulos, const QStringList& nombres);
// Commits the database transaction if one is open, then the in-memory
// transactions in reverse list order.
void ConfirmarTransaccion(const TListaModulos& modulos, const QStringList& nombres);
// Rolls back the database transaction if one is open, then the in-memory
// transactions in list order, which puts their rows back as they were.
void CancelarTransaccion(const TListaModulos& modulos, const QStringList& nombres);
// Rolls back the database transaction if one is open, closes every data set
// in list order and opens them again in list order (reloading their rows).
void CancelarYReabrir(const TListaModulos& modulos, const QStringList& nombres);

// The group transaction as a guard: IniciarTransaccion on creation, and
// CancelarTransaccion on leaving the scope unless Confirmar() was called.
// When creation started nothing (an outer transaction is open, no database,
// ModoDiseno) the guard leaves the outer transaction to its owner and does
// nothing at all. A rollback that fails while an error is already leaving is
// dropped, so the caller sees the first error.
class TTransaccionGrupo {
 public:
  TTransaccionGrupo(const TListaModulos& modulos, const QStringList& nombres);
  ~TTransaccionGrupo() noexcept(false);
  TTransaccionGrupo(const TTransaccionGrupo&) = delete;
  TTransaccionGrupo& operator=(const TTransaccionGrupo&) = delete;

  // Commits (ConfirmarTransaccion); afterwards leaving the scope does nothing.
  void Confirmar();
  // True while the guard holds a transaction it started.
  bool Abierta() const { return abierta_; }

 private:
  TListaModulos modulos_;
  QStringList nombres_;
  bool abierta_ = false;
  int errores_ = 0;
};

// --- Opening and closing with masters and details -----------------------------------

// Opens the source's data set, its master's first (recursively). Does nothing
// without a source or data set, for a protected data set or an open one.
// Errors are ignored.
void AbrirConMaestros(TFuenteDatos* fuente);
// Closes every detail data set linked to the source's data set, then the data
// set. Does nothing without a source or data set, for a protected data set or
// a closed one; protected details stay as they are.
void CerrarConDetalles(TFuenteDatos* fuente);
// Deletes every row of the source's cached-update query through the query's
// own delete statements, when the data set is such a query, open and not
// protected.
void VaciarConsulta(TFuenteDatos* fuente);
