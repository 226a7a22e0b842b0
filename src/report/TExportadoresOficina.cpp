/*
 * Turns a laid-out report back into rows of text and writes them as a spreadsheet or a
 * word-processor document, and picks an exporter from a file's extension. Celdas merges the text
 * pieces of one printed object into a single cell and takes check marks as cells; FilasDocumento
 * sorts those cells top to bottom and groups the ones that overlap vertically into rows read left
 * to right. ExportarXlsx writes the rows through a temporary file that is renamed onto the target,
 * while ExportarOdt builds a QTextDocument and saves it through QSaveFile. FormatosExportacion is
 * the fixed list that FormatoDeRuta searches and ExportarPorExtension dispatches on.
 */
#include "TExportadoresOficina.h"

#include <xlsxwriter.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <algorithm>
#include <cstdio>
#include <map>

#include "EReporte.h"
#include "TExportadores.h"

namespace {

// A cell's box (left, top, bottom in report units) and its text, built from one or more page
// elements.
struct TCelda {
  double Izquierda = 0, Arriba = 0, Abajo = 0;
  QString Texto;
};

// Text pieces that carry the same non-negative Objeto number are the lines of one memo: they merge
// into one cell whose box is the union of theirs and whose text joins them with single spaces, in
// page order. A piece with a negative Objeto always starts a cell of its own.
std::vector<TCelda> Celdas(const TPaginaReporte& pagina) {
  std::vector<TCelda> celdas;
  std::map<int, std::size_t> porObjeto;
  for (const TElementoPagina& e : pagina.Elementos) {
    if (const auto* t = std::get_if<TTextoPagina>(&e)) {
      // Only non-negative numbers are looked up or recorded, so pieces with Objeto -1 never merge
      // with each other.
      const auto hallado = t->Objeto >= 0 ? porObjeto.find(t->Objeto) : porObjeto.end();
      if (hallado == porObjeto.end()) {
        if (t->Objeto >= 0) porObjeto[t->Objeto] = celdas.size();
        celdas.push_back({t->Izquierda, t->Arriba, t->Arriba + t->Alto, t->Texto});
        continue;
      }
      TCelda& c = celdas[hallado->second];
      c.Izquierda = std::min(c.Izquierda, t->Izquierda);
      c.Arriba = std::min(c.Arriba, t->Arriba);
      c.Abajo = std::max(c.Abajo, t->Arriba + t->Alto);
      c.Texto += QLatin1Char(' ') + t->Texto;
    } else if (const auto* m = std::get_if<TMarcaPagina>(&e)) {
      // A check mark becomes a cell holding "X" when ticked and empty text otherwise, placed by
      // its box.
      celdas.push_back({m->Caja.left(), m->Caja.top(), m->Caja.bottom(), m->Marcada ? QStringLiteral("X") : QString()});
    }
  }
  return celdas;
}

// Writes through a temporary file beside the target, renamed when complete.
template <class Escribir>
void EscribirArchivo(const QString& ruta, Escribir escribir) {
  // The temporary lies in the target's directory, so the final std::rename stays on one file
  // system; if `escribir` throws, QTemporaryFile removes the file when it goes out of scope.
  QTemporaryFile temporal(QFileInfo(ruta).absoluteDir().filePath(QStringLiteral(".vedav-XXXXXX.tmp")));
  if (!temporal.open())
    throw EReporte(QStringLiteral("No se pudo crear el archivo \"%1\": %2").arg(ruta, temporal.errorString()));
  const QString nombre = temporal.fileName();
  // Closed so the writer can open the path by name; QTemporaryFile still owns the name and deletes
  // it on destruction unless the rename has already moved it.
  temporal.close();
  escribir(nombre);
  // QTemporaryFile creates its file readable only by its owner; this widens it to what an ordinary
  // saved file gets.
  QFile::setPermissions(nombre, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
  if (std::rename(QFile::encodeName(nombre).constData(), QFile::encodeName(ruta).constData()) != 0)
    throw EReporte(QStringLiteral("No se pudo escribir el archivo \"%1\".").arg(ruta));
}

}  // namespace

// Cells are sorted by top, then left, and a cell joins the current row while its top lies above
// the row's lowest bottom minus one unit. Example: a label spanning 10–22 and a value spanning
// 10–40 give bajo 40; a cell at top 30 (< 39) joins them, one at top 40 (>= 39) starts a new row.
// Each row is then ordered by left edge. Rows never span two pages.
std::vector<TFilaReporte> FilasDocumento(const TDocumentoReporte& documento) {
  std::vector<TFilaReporte> filas;
  for (const TPaginaReporte& pagina : documento.Paginas) {
    std::vector<TCelda> celdas = Celdas(pagina);
    std::stable_sort(celdas.begin(), celdas.end(), [](const TCelda& a, const TCelda& b) {
      return a.Arriba < b.Arriba || (a.Arriba == b.Arriba && a.Izquierda < b.Izquierda);
    });
    std::vector<const TCelda*> fila;
    double bajo = 0;
    const auto cerrar = [&] {
      if (fila.empty()) return;
      std::stable_sort(fila.begin(), fila.end(), [](const TCelda* a, const TCelda* b) { return a->Izquierda < b->Izquierda; });
      TFilaReporte f;
      for (const TCelda* c : fila) {
        f.Celdas << c->Texto;
        f.Izquierdas.push_back(c->Izquierda);
      }
      filas.push_back(std::move(f));
      fila.clear();
    };
    for (const TCelda& c : celdas) {
      // An object that starts above the lowest edge of the row shares it.
      if (!fila.empty() && c.Arriba >= bajo - 1) cerrar();
      // A new row's bottom is its first cell's bottom; later cells can only lower it.
      bajo = fila.empty() ? c.Abajo : std::max(bajo, c.Abajo);
      fila.push_back(&c);
    }
    // Flushes the page's last row before the next page starts from an empty row.
    cerrar();
  }
  return filas;
}

// Row r becomes worksheet row r and each cell's position in its row becomes its column; the
// recorded left edges are not used for columns.
void ExportarXlsx(const TDocumentoReporte& documento, const QString& ruta, const QString& titulo) {
  const std::vector<TFilaReporte> filas = FilasDocumento(documento);
  EscribirArchivo(ruta, [&](const QString& temporal) {
    lxw_workbook* libro = workbook_new(QFile::encodeName(temporal).constData());
    if (!libro) throw EReporte(QStringLiteral("No se pudo crear el libro \"%1\".").arg(ruta));
    const QByteArray tituloUtf8 = titulo.toUtf8();
    lxw_doc_properties propiedades{};
    propiedades.title = const_cast<char*>(tituloUtf8.constData());  // the library only reads it
    workbook_set_properties(libro, &propiedades);
    lxw_worksheet* hoja = workbook_add_worksheet(libro, "Reporte");
    lxw_format* ajuste = workbook_add_format(libro);
    format_set_text_wrap(ajuste);
    format_set_align(ajuste, LXW_ALIGN_VERTICAL_TOP);
    int columnas = 1;
    for (std::size_t r = 0; r < filas.size(); ++r) {
      columnas = std::max(columnas, int(filas[r].Celdas.size()));
      for (int c = 0; c < filas[r].Celdas.size(); ++c) {
        // Empty cells are left unwritten rather than written as empty strings.
        if (filas[r].Celdas[c].isEmpty()) continue;
        worksheet_write_string(hoja, lxw_row_t(r), lxw_col_t(c), filas[r].Celdas[c].toUtf8().constData(), ajuste);
      }
    }
    // `columnas` starts at 1 so the column range stays valid even when the document has no rows;
    // every used column gets width 32 and the wrapping format.
    worksheet_set_column(hoja, 0, lxw_col_t(columnas - 1), 32, ajuste);
    // workbook_close is where the file is actually written, so its error is the one that reports a
    // failed write.
    if (const lxw_error error = workbook_close(libro); error != LXW_NO_ERROR)
      throw EReporte(QStringLiteral("No se pudo escribir el libro \"%1\": %2")
                         .arg(ruta, QString::fromUtf8(lxw_strerror(error))));
  });
}

// Rows with zero or one cell become plain paragraphs (value(0) yields empty text for zero cells);
// each run of consecutive rows with the same count of two or more cells becomes one table of that
// many columns.
void ExportarOdt(const TDocumentoReporte& documento, const QString& ruta, const QString& titulo) {
  const std::vector<TFilaReporte> filas = FilasDocumento(documento);
  QTextDocument texto;
  texto.setMetaInformation(QTextDocument::DocumentTitle, titulo);
  QTextCursor cursor(&texto);
  QTextTableFormat formatoTabla;
  formatoTabla.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  formatoTabla.setCellPadding(2);
  formatoTabla.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  bool primero = true;
  for (std::size_t i = 0; i < filas.size();) {
    const int columnas = int(filas[i].Celdas.size());
    if (columnas <= 1) {
      // `primero` keeps the document from opening with an empty block before its first paragraph
      // or table.
      if (!primero) cursor.insertBlock();
      cursor.insertText(filas[i].Celdas.value(0));
      primero = false;
      ++i;
      continue;
    }
    // Consecutive rows of as many cells make one table.
    std::size_t fin = i;
    while (fin < filas.size() && int(filas[fin].Celdas.size()) == columnas) ++fin;
    if (!primero) cursor.insertBlock();
    QTextTable* tabla = cursor.insertTable(int(fin - i), columnas, formatoTabla);
    for (std::size_t r = i; r < fin; ++r)
      for (int c = 0; c < columnas; ++c) tabla->cellAt(int(r - i), c).firstCursorPosition().insertText(filas[r].Celdas[c]);
    // insertTable leaves the cursor inside the table; moving to the end puts the next block after
    // it.
    cursor.movePosition(QTextCursor::End);
    primero = false;
    i = fin;
  }
  // The ODF writer closes its device, which a QSaveFile must not be.
  QBuffer paquete;
  paquete.open(QIODevice::WriteOnly);
  QTextDocumentWriter escritor(&paquete, "odf");
  if (!escritor.write(&texto)) throw EReporte(QStringLiteral("No se pudo crear el documento \"%1\".").arg(ruta));
  // QSaveFile writes to a temporary of its own and replaces the target only on commit.
  QSaveFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly))
    throw EReporte(QStringLiteral("No se pudo crear el archivo \"%1\": %2").arg(ruta, archivo.errorString()));
  archivo.write(paquete.data());
  if (!archivo.commit())
    throw EReporte(QStringLiteral("No se pudo escribir el archivo \"%1\": %2").arg(ruta, archivo.errorString()));
}

// Built once on first call; the vector's order is the menu order and the returned pointers stay
// valid for the program's life.
const std::vector<TFormatoExportacion>& FormatosExportacion() {
  static const std::vector<TFormatoExportacion> formatos = {
      {"pdf", "Documento PDF (*.pdf)", "Documento PDF…"},
      {"html", "Página HTML (*.html *.htm)", "Página HTML…"},
      {"xlsx", "Libro de Excel (*.xlsx)", "Libro de Excel…"},
      {"odt", "Documento de texto (*.odt)", "Documento de texto (Writer, Word)…"},
  };
  return formatos;
}

const TFormatoExportacion* FormatoDeRuta(const QString& ruta) {
  QString extension = QFileInfo(ruta).suffix().toLower();
  // ".htm" is folded into "html" so both suffixes match the single html entry.
  if (extension == u"htm") extension = QStringLiteral("html");
  for (const TFormatoExportacion& f : FormatosExportacion())
    if (extension == QLatin1String(f.Extension)) return &f;
  return nullptr;
}

void ExportarPorExtension(const TDocumentoReporte& documento, const QString& ruta, const QString& titulo) {
  const TFormatoExportacion* formato = FormatoDeRuta(ruta);
  if (!formato) throw EReporte(QStringLiteral("El reporte no se puede exportar a \"%1\".").arg(ruta));
  // The list holds four formats, so anything not pdf, html or xlsx here is odt.
  const QLatin1String ext(formato->Extension);
  if (ext == u"pdf")
    ExportarPdf(documento, ruta, titulo);
  else if (ext == u"html")
    ExportarHtml(documento, ruta, titulo);
  else if (ext == u"xlsx")
    ExportarXlsx(documento, ruta, titulo);
  else
    ExportarOdt(documento, ruta, titulo);
}
