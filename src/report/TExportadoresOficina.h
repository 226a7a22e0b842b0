// Outputs for office programs: a spreadsheet (.xlsx) and a word-processor
// document (.odt, OpenDocument Text, which LibreOffice and Word open). Both
// read the laid-out pages back as rows: the printed objects that share a
// line of the page make one row, left to right, so a label and its value
// sit side by side and every printed line of a grid is one row of cells.
// Like the other outputs they write beside the target and rename.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "TDocumentoReporte.h"

// One row of the printed report: the texts of its objects, left to right,
// with the left edge of each (report units, from the page's edge).
struct TFilaReporte {
  QStringList Celdas;
  std::vector<double> Izquierdas;
};

// Every page's rows in reading order. A memo's lines join into one cell; a
// check box is "X" when ticked and empty otherwise.
std::vector<TFilaReporte> FilasDocumento(const TDocumentoReporte& documento);

void ExportarXlsx(const TDocumentoReporte& documento, const QString& ruta, const QString& titulo = {});
void ExportarOdt(const TDocumentoReporte& documento, const QString& ruta, const QString& titulo = {});

// The export formats the preview offers and the record-file tool writes, in
// menu order: extension, file-dialog filter and menu caption.
struct TFormatoExportacion {
  const char* Extension;
  const char* Filtro;
  const char* Accion;
};
const std::vector<TFormatoExportacion>& FormatosExportacion();
// The format whose extension `ruta` has (".htm" is HTML); null for none.
const TFormatoExportacion* FormatoDeRuta(const QString& ruta);
// Writes the document in the format of `ruta`'s extension; throws EReporte
// when the extension is none of them.
void ExportarPorExtension(const TDocumentoReporte& documento, const QString& ruta, const QString& titulo = {});
