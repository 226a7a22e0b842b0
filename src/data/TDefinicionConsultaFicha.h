// The queries of the record data module as definitions: for each one its
// name after the nxq/nds prefixes, its detail link field, identity field,
// fields in order with the schema's types and widths, and its select, insert,
// update and delete texts in the line layout TnxMemQuery relies on (see
// TnxMemQuery.h). The texts live in data/sql/consultas.sql, built in as
// ":/sql/consultas.sql" and read on first use. The record data module (TdmFicha) builds its queries from
// them; tests build single queries the same way.
#pragma once

#include <QString>
#include <vector>

#include "TCampo.h"

class QObject;
class TBaseDatos;
class TFuenteDatos;
class TnxMemQuery;

struct TDefinicionCampoFicha {
  const char* nombre;
  TTipoDato tipo;
  int tamano;
};

struct TDefinicionConsultaFicha {
  const char* nombre;     // without the prefix
  const char* detalle;    // detail link field; nullptr for the master and the lookup lists
  const char* identidad;  // empty for the lookup lists
  std::vector<TDefinicionCampoFicha> campos;
  QString select = {};  // filled from consultas.sql
  QString insert = {};
  QString update = {};
  QString eliminar = {};
};

// The master query of research activities, its ten details, then the three
// read-only lookup lists (no statement texts), in order of creation.
const std::vector<TDefinicionConsultaFicha>& DefinicionesConsultasFicha();
// The definition of that name (without the prefix); std::out_of_range when
// there is none.
const TDefinicionConsultaFicha& DefinicionConsultaFicha(const QString& nombre);

// Creates the query nxq<nombre> and its data source nds<nombre> (which never
// puts its data set into edit state by itself), both children of `modulo`,
// on `base` and its session. A definition with a detail field becomes a
// detail of `maestra` through idActividadesInvestigacion; a detail field
// named like that master field is left empty, as when the query is created
// from its definition. The query is closed; the source is its first.
TnxMemQuery& CrearConsultaFicha(const TDefinicionConsultaFicha& definicion, QObject& modulo, TBaseDatos* base,
                                TFuenteDatos* maestra);
