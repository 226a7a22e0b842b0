// Outputs of a laid-out report: PDF (text kept as text, fonts embedded), HTML
// (one positioned block per page), the printer, and e-mail (the PDF handed to
// whoever sends it). Files are written to a temporary file beside the target
// and renamed, so an interrupted export leaves no half file; failures throw
// EReporte.
#pragma once

#include <QString>
#include <functional>

#include "TDocumentoReporte.h"

class QPrinter;

void ExportarPdf(const TDocumentoReporte& documento, const QString& ruta, const QString& titulo = {});
void ExportarHtml(const TDocumentoReporte& documento, const QString& ruta, const QString& titulo = {});
QString DocumentoHtml(const TDocumentoReporte& documento, const QString& titulo = {});
// Prints the pages `desde` to `hasta` (from 1; 0 for all) on a set-up printer.
void ImprimirDocumento(const TDocumentoReporte& documento, QPrinter& impresora, int desde = 0, int hasta = 0);

// Hands a finished PDF to the mail: it gets the file's path and may throw.
using TEnvioCorreo = std::function<void(const QString& rutaPdf)>;
// Writes the PDF as `nombre`.pdf in `carpeta` and hands it to `enviar`.
void ExportarCorreo(const TDocumentoReporte& documento, const QString& carpeta, const QString& nombre,
                    const TEnvioCorreo& enviar);
