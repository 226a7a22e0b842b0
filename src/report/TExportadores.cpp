/*
 * Writes a laid-out document as PDF, HTML, printed pages, or a PDF handed to a mail callback. PDF
 * and printing paint each page with PintarPagina at device resolution over 96. Before each newPage
 * they set that page's own paper and orientation with zero margins, so mixed page sizes survive.
 * HTML places every element absolutely, in CSS pixels that equal report units. Files go through
 * QSaveFile: Abrir opens, Confirmar commits, and failures are raised as EReporte; a file that is
 * never committed leaves any existing target untouched.
 */
#include "TExportadores.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "EReporte.h"

namespace {

// Margins are zero because element coordinates are measured from the paper's corner, not from a
// printable area.
QPageLayout SinMargenes(const TPaginaReporte& pagina) {
  return QPageLayout(pagina.Disposicion.pageSize(), pagina.Disposicion.orientation(), QMarginsF(0, 0, 0, 0));
}

void Confirmar(QSaveFile& archivo, const QString& ruta) {
  if (!archivo.commit())
    throw EReporte(QStringLiteral("No se pudo escribir el archivo \"%1\": %2").arg(ruta, archivo.errorString()));
}

void Abrir(QSaveFile& archivo, const QString& ruta) {
  if (!archivo.open(QIODevice::WriteOnly))
    throw EReporte(QStringLiteral("No se pudo crear el archivo \"%1\": %2").arg(ruta, archivo.errorString()));
}

// CSS pixels are defined at 96 per inch, so report units are written unchanged, to two decimals.
QString Px(double v) { return QString::number(v, 'f', 2) + QStringLiteral("px"); }

QString Color(const QColor& c) { return c.name(QColor::HexRgb); }

QString EstiloFuente(const QFont& f) {
  QString s = QStringLiteral("font-family:'%1';font-size:%2pt;").arg(f.family().toHtmlEscaped()).arg(f.pointSizeF());
  if (f.bold()) s += QStringLiteral("font-weight:bold;");
  if (f.italic()) s += QStringLiteral("font-style:italic;");
  if (f.underline()) s += QStringLiteral("text-decoration:underline;");
  return s;
}

struct THtmlElemento {
  QString& html;

  void operator()(const TRellenoPagina& r) const {
    html += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;background:%5\"></div>\n")
                .arg(Px(r.Caja.left()), Px(r.Caja.top()), Px(r.Caja.width()), Px(r.Caja.height()), Color(r.Color));
  }
  void operator()(const TTextoPagina& t) const {
    // white-space:pre keeps inner spaces; a justified line switches to normal wrapping with a
    // fixed width and text-align-last so its single line stretches across Ancho.
    QString estilo = QStringLiteral("left:%1;top:%2;height:%3;line-height:%3;color:%4;white-space:pre;")
                         .arg(Px(t.Izquierda), Px(t.Arriba), Px(t.Alto), Color(t.Color));
    if (t.Justificar)
      estilo += QStringLiteral("width:%1;white-space:normal;text-align:justify;text-align-last:justify;").arg(Px(t.Ancho));
    html += QStringLiteral("<div style=\"%1%2\">%3</div>\n").arg(estilo, EstiloFuente(t.Fuente), t.Texto.toHtmlEscaped());
  }
  void operator()(const TLineaPagina& l) const {
    // A line becomes a filled box along its longer extent, with its thickness centred on it.
    // Example: (10,50) to (110,50) with Grosor 2 gives left 10, top 49, width 100, height 2.
    const QRectF c = QRectF(l.Linea.p1(), l.Linea.p2()).normalized();
    const bool horizontal = c.height() < c.width();
    html += QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:%4;background:#000\"></div>\n")
                .arg(Px(c.left() - (horizontal ? 0 : l.Grosor / 2)), Px(c.top() - (horizontal ? l.Grosor / 2 : 0)),
                     Px(horizontal ? c.width() : l.Grosor), Px(horizontal ? l.Grosor : c.height()));
  }
  void operator()(const TMarcaPagina& m) const {
    // Unmarked boxes emit nothing, as in painting.
    if (!m.Marcada) return;
    // The check or cross glyph is 80% of the box height, centred by the marca class.
    html += QStringLiteral("<div class=\"marca\" style=\"left:%1;top:%2;width:%3;height:%4;line-height:%4;font-size:%5\">%6</div>\n")
                .arg(Px(m.Caja.left()), Px(m.Caja.top()), Px(m.Caja.width()), Px(m.Caja.height()),
                     Px(m.Caja.height() * 0.8), m.Estilo == TEstiloMarca::Cruz ? QStringLiteral("&#x2717;") : QStringLiteral("&#x2713;"));
  }
};

}  // namespace

void ExportarPdf(const TDocumentoReporte& documento, const QString& ruta, const QString& titulo) {
  QSaveFile archivo(ruta);
  Abrir(archivo, ruta);
  {
    // The inner block ends the writer and painter before the commit, so every page has been
    // written to the file when it is confirmed.
    QPdfWriter escritor(&archivo);
    escritor.setCreator(QStringLiteral("Vedav"));
    escritor.setTitle(titulo);
    // At 1200 dpi the scale below is 12.5 device pixels per report unit.
    escritor.setResolution(1200);
    // The first page's layout has to be set before the painter begins; later ones are set just
    // before newPage.
    if (!documento.Paginas.empty()) escritor.setPageLayout(SinMargenes(documento.Paginas.front()));
    QPainter pintor;
    if (!pintor.begin(&escritor)) throw EReporte(QStringLiteral("No se pudo crear el documento PDF \"%1\".").arg(ruta));
    const double escala = escritor.resolution() / 96.0;
    for (std::size_t i = 0; i < documento.Paginas.size(); ++i) {
      if (i > 0) {
        escritor.setPageLayout(SinMargenes(documento.Paginas[i]));
        escritor.newPage();
      }
      PintarPagina(pintor, documento.Paginas[i], escala);
    }
    pintor.end();
  }
  Confirmar(archivo, ruta);
}

QString DocumentoHtml(const TDocumentoReporte& documento, const QString& titulo) {
  // Each page breaks onto its own sheet when printed, and print media drop the grey backdrop and
  // spacing.
  QString html = QStringLiteral(
      "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
      "body{background:#808080;margin:0;padding:10px}\n"
      ".pagina{position:relative;background:#fff;margin:0 auto 10px auto;overflow:hidden;page-break-after:always}\n"
      ".pagina div{position:absolute;margin:0;padding:0}\n"
      ".marca{text-align:center}\n"
      "@media print{body{background:none;padding:0}.pagina{margin:0}}\n"
      "</style>\n</head>\n<body>\n")
                     .arg(titulo.toHtmlEscaped());
  for (const TPaginaReporte& p : documento.Paginas) {
    html += QStringLiteral("<div class=\"pagina\" style=\"width:%1;height:%2\">\n").arg(Px(p.Ancho), Px(p.Alto));
    const THtmlElemento escribir{html};
    for (const TElementoPagina& e : p.Elementos) std::visit(escribir, e);
    html += QStringLiteral("</div>\n");
  }
  html += QStringLiteral("</body>\n</html>\n");
  return html;
}

void ExportarHtml(const TDocumentoReporte& documento, const QString& ruta, const QString& titulo) {
  QSaveFile archivo(ruta);
  Abrir(archivo, ruta);
  archivo.write(DocumentoHtml(documento, titulo).toUtf8());
  Confirmar(archivo, ruta);
}

void ImprimirDocumento(const TDocumentoReporte& documento, QPrinter& impresora, int desde, int hasta) {
  const int total = int(documento.Paginas.size());
  // Pages are numbered from 1, and zero or negative bounds mean the first or last page. Example:
  // with 5 pages, desde 0 and hasta 9 print pages 1 to 5. An empty document returns here, because
  // hasta becomes 0.
  desde = desde <= 0 ? 1 : desde;
  hasta = hasta <= 0 || hasta > total ? total : hasta;
  if (desde > hasta) return;
  // Full-page mode puts the painter's origin at the paper corner, matching the zero margins.
  impresora.setFullPage(true);
  impresora.setPageLayout(SinMargenes(documento.Paginas[std::size_t(desde - 1)]));
  QPainter pintor;
  if (!pintor.begin(&impresora)) throw EReporte(QStringLiteral("No se pudo iniciar la impresión."));
  const double escala = impresora.resolution() / 96.0;
  for (int i = desde; i <= hasta; ++i) {
    if (i > desde) {
      impresora.setPageLayout(SinMargenes(documento.Paginas[std::size_t(i - 1)]));
      impresora.newPage();
    }
    PintarPagina(pintor, documento.Paginas[std::size_t(i - 1)], escala);
  }
  pintor.end();
}

void ExportarCorreo(const TDocumentoReporte& documento, const QString& carpeta, const QString& nombre,
                    const TEnvioCorreo& enviar) {
  // A missing sender fails before any file is written.
  if (!enviar) throw EReporte(QStringLiteral("El envío por correo no está disponible."));
  // The PDF is named after nombre inside carpeta, and nombre is also its title; it stays on disk
  // after being passed to the sender.
  const QString ruta = QDir(carpeta).filePath(nombre + QStringLiteral(".pdf"));
  ExportarPdf(documento, ruta, nombre);
  enviar(ruta);
}
