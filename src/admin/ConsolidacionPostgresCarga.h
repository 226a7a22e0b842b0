// The tables of a consolidation in a PostgreSQL schema and the loading of
// one record file into them (see ConsolidacionPostgres.h for the rules).
#pragma once

#include <QStringList>
#include <vector>

#include "ConsolidacionTipos.h"

class TConexionPostgres;

// What became of a file handed to the server.
struct TCargaPostgres {
  enum class Desenlace { Cargada, YaCargada, Anterior, Problema };
  Desenlace desenlace = Desenlace::Problema;
  QString otra;         // YaCargada: the file loaded with these bytes; Anterior: the newer version
  QString reemplazada;  // Cargada: the older version it moved to the history, if any
  QString problema;
};

// The file's facts kept in "Fichas" beside its rows.
struct TFichaPostgres {
  const TFichaLeida* ficha = nullptr;  // with the record database's bytes
  QStringList faltantes;               // the missing-information report
  QString fecha;                       // the file's modification time, ISO 8601 in UTC
};

// A record table on the server.
struct TTablaPostgres {
  QString nombre;
  QStringList columnas;  // as the record declares them
  QStringList tipos;     // the server's types
};

class TEsquemaPostgres {
 public:
  // The record tables as the record's schema declares them; `esquema` must
  // be valid (ProblemaEsquemaPostgres).
  explicit TEsquemaPostgres(const QString& esquema);

  // Creates what is missing: the schema, the tables, their indexes, the views.
  void Preparar(TConexionPostgres& conexion) const;

  // Loads one file in one transaction. A failure of the connection throws
  // EPostgres (nothing of the file stays); a file the server refuses comes
  // back as a problem, which is also kept in "Problemas". With `recargarAntes`
  // (a server time), a file loaded before then has its rows replaced; one
  // loaded since (the same bytes earlier in this run) is not loaded again.
  TCargaPostgres Cargar(TConexionPostgres& conexion, TFichaPostgres& ficha, const QString& recargarAntes) const;

  // Keeps a file that could not be read in "Problemas" (replacing an earlier reason).
  void RegistrarProblema(TConexionPostgres& conexion, const QString& archivo, const QString& motivo) const;

 private:
  QString T(const QString& tabla) const;  // the schema-qualified, quoted name

  QString esquema_;
  std::vector<TTablaPostgres> tablas_;
};
