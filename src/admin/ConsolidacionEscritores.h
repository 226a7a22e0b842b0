// The writers of a consolidation. Each writes to the temporary path it is
// given; the caller renames the finished output over the destination.
//
// Sheets are declared first, then rows are appended to any sheet in any
// interleaving (each sheet's rows in order), then Cerrar finishes the output.
// Any failure throws EControlador with the reason in Spanish.
#pragma once

#include <memory>
#include <vector>

#include "ConsolidacionTipos.h"

struct TEncabezadoConsolidado {
  QString etiqueta;
  QString seccion;  // second header row of the sheet; empty on sheets without sections
};

class IEscritorHojas {
 public:
  virtual ~IEscritorHojas() = default;
  // Gives the sheet's number for Fila.
  virtual int Hoja(const QString& nombre, const std::vector<TEncabezadoConsolidado>& columnas) = 0;
  virtual void Fila(int hoja, const TFilaConsolidada& fila) = 0;
  virtual void Cerrar() = 0;
};

// An Excel workbook: per sheet a header (the sections as a first row when
// the sheet has them), header rows frozen, an autofilter, columns sized to
// their contents; dates as dates, amounts in the currency format, Yes/No as
// "Sí"/"No". Rows go to disk as they come (constant memory).
std::unique_ptr<IEscritorHojas> CrearEscritorXlsx(const QString& temporal);

// One CSV file per sheet ("<sheet>.csv") in the folder `temporal` (created):
// UTF-8 with a byte-order mark, ";" between fields, CR LF line ends, quoting
// as RFC 4180; dates dd/mm/yyyy, decimal comma. Labels repeated in a sheet
// carry their section in parentheses.
std::unique_ptr<IEscritorHojas> CrearEscritorCsv(const QString& temporal);

// The text a value shows as (dates dd/mm/yyyy, decimal comma, "Sí"/"No").
QString TextoValor(const TValorConsolidado& valor);
