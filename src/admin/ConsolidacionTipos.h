// The pieces a consolidation of record files passes around: a value read
// from a record, the columns of a sheet, and what was read from one file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// One value of a record, typed by the column's declared type in the record.
struct TValorConsolidado {
  enum class Tipo : std::uint8_t { Nulo, Entero, Real, Texto, Fecha, Importe, Booleano };
  Tipo tipo = Tipo::Nulo;
  std::int64_t entero = 0;  // Entero, Booleano (0/1), Importe (ten-thousandths)
  double real = 0;
  QString texto;  // Texto, Fecha ("YYYY-MM-DD")
};
using TFilaConsolidada = std::vector<TValorConsolidado>;

// A column of a sheet: what the reader selects and what the writers head it with.
struct TColumnaConsolidada {
  QString etiqueta;   // the form's label
  QString seccion;    // the form's section (second header row)
  QString origen;     // the data source or table it comes from
  QString campo;      // the field's name
  // Lookup fields show the looked-up text: the lookup table's name and the
  // text of each key.
  QString tablaLookup;
  std::shared_ptr<const std::vector<std::pair<std::int64_t, QString>>> lookup;
};

// A sheet of record rows: the activities or one grid.
struct THojaConsolidada {
  QString nombre;        // sheet name
  QString fuente;        // the form's data source (e.g. "ndsActividadesInvestigacion")
  QString desde;         // FROM and WHERE of the select, over the record's tables
  QString clave;         // the row's own key expression
  QString padre;         // the parent activity's key expression; empty for the activities
  std::vector<QString> expresiones;  // one select expression per column
  std::vector<TColumnaConsolidada> columnas;
};

// What the reading of one record file gave.
struct TFichaLeida {
  QString ruta;      // absolute path
  QString nombre;    // as shown: relative to the input it was found under
  QByteArray sha256; // hex
  QString problema;  // empty when the file was read
  QByteArray base;   // the record database's bytes (kept only when asked for)
  int actividades = 0;
  QStringList directores;          // "Apellido, Nombre", distinct, sorted
  QString firma;                   // the activities' keys and directors, for duplicates
  std::vector<std::vector<TFilaConsolidada>> filas;  // per sheet
};
