/*
 * Implements the two sheet writers and the display text of a value. Each writer keeps its sheets
 * in a vector whose index Hoja returns and Fila takes. The Excel writer streams rows through
 * libxlsxwriter, tracking each column's widest content as rows arrive, and applies the widths and
 * the autofilter only in Cerrar. If Cerrar never runs, its destructor deletes the half-written
 * file. The CSV writer keeps one open file per sheet and flushes and closes them all in Cerrar.
 */
#include "ConsolidacionEscritores.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>

#include "FControlador.h"

namespace {

using Tipo = TValorConsolidado::Tipo;

const QString kNoSeEscribio = QStringLiteral("No se pudo escribir el destino \"%1\" (%2).");

// Only the first ten characters are read, as yyyy-mm-dd: "2021-03-05T10:00" gives 2021, 3 and 5.
// The checks are year 1900 or later, month 1 to 12 and day 1 to 31.
bool FechaValida(const QString& texto, int& anio, int& mes, int& dia) {
  if (texto.size() < 10 || texto[4] != u'-' || texto[7] != u'-') return false;
  bool a = false, m = false, d = false;
  anio = texto.left(4).toInt(&a);
  mes = texto.mid(5, 2).toInt(&m);
  dia = texto.mid(8, 2).toInt(&d);
  return a && m && d && anio >= 1900 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31;
}

// The amount is in ten-thousandths, and trailing zeros are dropped down to two decimals: 1234500
// gives "123,45", 1234567 gives "123,4567", 50000 gives "5,00".
QString Importe(std::int64_t diezmilesimos) {
  const bool negativo = diezmilesimos < 0;
  // Negating in unsigned arithmetic keeps the most negative int64 from overflowing.
  const std::uint64_t absoluto = negativo ? std::uint64_t(0) - std::uint64_t(diezmilesimos) : std::uint64_t(diezmilesimos);
  QString decimales = QStringLiteral("%1").arg(absoluto % 10000, 4, 10, QLatin1Char('0'));
  while (decimales.size() > 2 && decimales.endsWith(u'0')) decimales.chop(1);
  return (negativo ? QStringLiteral("-") : QString()) + QString::number(absoluto / 10000) + u',' + decimales;
}

// ---- Excel

class TEscritorXlsx : public IEscritorHojas {
 public:
  explicit TEscritorXlsx(const QString& temporal) : ruta_(temporal) {
    lxw_workbook_options opciones{};
    // In constant-memory mode each sheet's rows must be written in increasing order, which Fila
    // keeps by taking the row from siguiente.
    opciones.constant_memory = LXW_TRUE;
    const QByteArray nombre = QFile::encodeName(temporal);
    libro_ = workbook_new_opt(nombre.constData(), &opciones);
    if (!libro_) throw EControlador(kNoSeEscribio.arg(temporal, QStringLiteral("no se pudo crear el libro")));
    encabezado_ = workbook_add_format(libro_);
    format_set_bold(encabezado_);
    format_set_bg_color(encabezado_, 0xDDE4EE);
    format_set_text_wrap(encabezado_);
    format_set_align(encabezado_, LXW_ALIGN_VERTICAL_TOP);
    fecha_ = workbook_add_format(libro_);
    format_set_num_format(fecha_, "dd/mm/yyyy");
    importe_ = workbook_add_format(libro_);
    format_set_num_format(importe_, "\"$\" #,##0.00");
  }
  ~TEscritorXlsx() override {
    // Not closed: nothing of it must be left behind.
    if (libro_) {
      // workbook_close runs even though the file is deleted next, so the library's workbook is
      // released.
      workbook_close(libro_);
      QFile::remove(ruta_);
    }
  }

  // Widths start at 8 and grow to the label plus 2, capped at 30: a 24-character label gives 26.
  // With sections the header takes rows 0 and 1, and both are frozen.
  int Hoja(const QString& nombre, const std::vector<TEncabezadoConsolidado>& columnas) override {
    const QByteArray texto = nombre.toUtf8();
    THoja hoja;
    hoja.hoja = workbook_add_worksheet(libro_, texto.constData());
    if (!hoja.hoja) throw EControlador(kNoSeEscribio.arg(ruta_, QStringLiteral("hoja \"%1\"").arg(nombre)));
    const bool secciones = std::any_of(columnas.begin(), columnas.end(), [](const auto& c) { return !c.seccion.isEmpty(); });
    hoja.anchos.assign(columnas.size(), 8);
    hoja.columnas = lxw_col_t(columnas.size());
    lxw_row_t fila = 0;
    if (secciones) {
      QString anterior;
      for (size_t c = 0; c < columnas.size(); ++c) {
        // Each section is named once, over its first column.
        if (columnas[c].seccion != anterior) Escribir(hoja.hoja, fila, lxw_col_t(c), columnas[c].seccion, encabezado_);
        else worksheet_write_blank(hoja.hoja, fila, lxw_col_t(c), encabezado_);
        anterior = columnas[c].seccion;
      }
      ++fila;
    }
    for (size_t c = 0; c < columnas.size(); ++c) {
      Escribir(hoja.hoja, fila, lxw_col_t(c), columnas[c].etiqueta, encabezado_);
      hoja.anchos[c] = std::max(hoja.anchos[c], std::min(30, int(columnas[c].etiqueta.size()) + 2));
    }
    hoja.encabezado = fila;
    hoja.siguiente = fila + 1;
    worksheet_freeze_panes(hoja.hoja, hoja.siguiente, 0);
    hojas_.push_back(std::move(hoja));
    return int(hojas_.size()) - 1;
  }

  // Values beyond the declared columns are ignored. Each width grows to the content plus 1, capped
  // at 60.
  void Fila(int numero, const TFilaConsolidada& fila) override {
    THoja& hoja = hojas_.at(size_t(numero));
    const lxw_row_t r = hoja.siguiente++;
    for (size_t c = 0; c < fila.size() && c < hoja.anchos.size(); ++c) {
      const TValorConsolidado& v = fila[c];
      const lxw_col_t col = lxw_col_t(c);
      int ancho = 0;
      int anio = 0, mes = 0, dia = 0;
      switch (v.tipo) {
        case Tipo::Nulo:
          break;
        case Tipo::Entero:
          worksheet_write_number(hoja.hoja, r, col, double(v.entero), nullptr);
          ancho = int(QString::number(v.entero).size());
          break;
        case Tipo::Real:
          worksheet_write_number(hoja.hoja, r, col, v.real, nullptr);
          ancho = 12;
          break;
        case Tipo::Importe:
          // Excel gets the amount in whole units, 1234500 as 123.45. The width is measured on its
          // text form.
          worksheet_write_number(hoja.hoja, r, col, double(v.entero) / 10000.0, importe_);
          ancho = int(Importe(v.entero).size()) + 5;
          break;
        case Tipo::Fecha:
          if (FechaValida(v.texto, anio, mes, dia)) {
            lxw_datetime fecha{anio, mes, dia, 0, 0, 0};
            worksheet_write_datetime(hoja.hoja, r, col, &fecha, fecha_);
            ancho = 11;
          } else {
            ancho = Escribir(hoja.hoja, r, col, v.texto, nullptr);
          }
          break;
        case Tipo::Booleano:
        case Tipo::Texto:
          ancho = Escribir(hoja.hoja, r, col, TextoValor(v), nullptr);
          break;
      }
      hoja.anchos[c] = std::max(hoja.anchos[c], std::min(60, ancho + 1));
    }
  }

  void Cerrar() override {
    for (THoja& hoja : hojas_) {
      for (size_t c = 0; c < hoja.anchos.size(); ++c)
        worksheet_set_column(hoja.hoja, lxw_col_t(c), lxw_col_t(c), hoja.anchos[c], nullptr);
      // The std::max keeps the filter range valid when a sheet got no rows, since siguiente - 1 is
      // then the header row.
      if (hoja.columnas > 0)
        worksheet_autofilter(hoja.hoja, hoja.encabezado, 0, std::max(hoja.encabezado, hoja.siguiente - 1),
                             hoja.columnas - 1);
    }
    const lxw_error error = workbook_close(libro_);
    // libro_ is nulled before any throw, so the destructor neither closes the workbook twice nor
    // runs the removal a second time.
    libro_ = nullptr;
    if (error != LXW_NO_ERROR) {
      QFile::remove(ruta_);
      throw EControlador(kNoSeEscribio.arg(ruta_, QString::fromUtf8(lxw_strerror(error))));
    }
  }

 private:
  struct THoja {
    lxw_worksheet* hoja = nullptr;
    std::vector<int> anchos;
    lxw_row_t encabezado = 0, siguiente = 0;
    lxw_col_t columnas = 0;
  };

  // Writes a text cut to the cell's limit; gives its width in characters.
  static int Escribir(lxw_worksheet* hoja, lxw_row_t r, lxw_col_t c, const QString& texto, lxw_format* formato) {
    // 32767 characters is Excel's limit for one cell.
    constexpr int kLimiteCelda = 32767;
    const QString cortado = texto.size() > kLimiteCelda ? texto.left(kLimiteCelda) : texto;
    worksheet_write_string(hoja, r, c, cortado.toUtf8().constData(), formato);
    int ancho = 0;
    // A multi-line text is as wide as its longest line.
    for (const QStringView linea : QStringView(cortado).split(u'\n')) ancho = std::max(ancho, int(linea.size()));
    return ancho;
  }

  QString ruta_;
  lxw_workbook* libro_ = nullptr;
  lxw_format* encabezado_ = nullptr;
  lxw_format* fecha_ = nullptr;
  lxw_format* importe_ = nullptr;
  std::vector<THoja> hojas_;
};

// ---- CSV

QString Campo(const QString& texto) {
  // A field is quoted only when it holds ";", a quote or a line break, and inner quotes are
  // doubled: a"b becomes "a""b".
  if (!texto.contains(u';') && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r'))
    return texto;
  QString citado = texto;
  citado.replace(u'"', QStringLiteral("\"\""));
  return u'"' + citado + u'"';
}

class TEscritorCsv : public IEscritorHojas {
 public:
  explicit TEscritorCsv(const QString& carpeta) : carpeta_(carpeta) {
    if (!QDir().mkpath(carpeta))
      throw EControlador(kNoSeEscribio.arg(carpeta, QStringLiteral("no se pudo crear la carpeta")));
  }

  int Hoja(const QString& nombre, const std::vector<TEncabezadoConsolidado>& columnas) override {
    // The files are held through unique_ptr because QFile cannot be copied or moved, and its
    // address must stay fixed as the vector grows.
    auto archivo = std::make_unique<QFile>(QDir(carpeta_).filePath(nombre + QStringLiteral(".csv")));
    if (!archivo->open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw EControlador(kNoSeEscribio.arg(archivo->fileName(), archivo->errorString()));
    std::map<QString, int> repetidas;
    // A label counts as repeated only within this sheet. Two "Nombre" columns under sections
    // "Director" and "Codirector" become "Nombre (Director)" and "Nombre (Codirector)".
    for (const auto& c : columnas) ++repetidas[c.etiqueta];
    QStringList encabezado;
    for (const auto& c : columnas)
      encabezado << Campo(repetidas[c.etiqueta] > 1 && !c.seccion.isEmpty()
                              ? QStringLiteral("%1 (%2)").arg(c.etiqueta, c.seccion)
                              : c.etiqueta);
    archivos_.push_back(std::move(archivo));
    // The byte-order mark goes only before the header line, at the start of the file.
    Linea(archivos_.back(), QByteArray("\xEF\xBB\xBF") + encabezado.join(u';').toUtf8());
    return int(archivos_.size()) - 1;
  }

  // Unlike the Excel writer, every value of the row is written, whatever the number of columns.
  void Fila(int hoja, const TFilaConsolidada& fila) override {
    QStringList campos;
    for (const TValorConsolidado& v : fila) campos << Campo(TextoValor(v));
    Linea(archivos_.at(size_t(hoja)), campos.join(u';').toUtf8());
  }

  // Any unwritten buffered data surfaces here through flush. The first file that fails throws, and
  // the ones after it are left open.
  void Cerrar() override {
    for (auto& archivo : archivos_) {
      if (!archivo->flush() || archivo->error() != QFileDevice::NoError)
        throw EControlador(kNoSeEscribio.arg(archivo->fileName(), archivo->errorString()));
      archivo->close();
    }
  }

 private:
  void Linea(const std::unique_ptr<QFile>& archivo, const QByteArray& texto) {
    // Each line is ended with CR LF here, so callers pass the line without an ending.
    if (archivo->write(texto + "\r\n") < 0)
      throw EControlador(kNoSeEscribio.arg(archivo->fileName(), archivo->errorString()));
  }

  QString carpeta_;
  std::vector<std::unique_ptr<QFile>> archivos_;
};

}  // namespace

QString TextoValor(const TValorConsolidado& v) {
  int anio = 0, mes = 0, dia = 0;
  switch (v.tipo) {
    case Tipo::Nulo:
      return {};
    case Tipo::Entero:
      return QString::number(v.entero);
    case Tipo::Real:
      // Up to 15 significant digits with the point turned into a comma: 3.5 gives "3,5".
      return QString::number(v.real, 'g', 15).replace(u'.', u',');
    case Tipo::Importe:
      return Importe(v.entero);
    case Tipo::Booleano:
      return v.entero ? QStringLiteral("Sí") : QStringLiteral("No");
    case Tipo::Fecha:
      if (FechaValida(v.texto, anio, mes, dia))
        return QStringLiteral("%1/%2/%3").arg(dia, 2, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')).arg(anio);
      return v.texto;
    case Tipo::Texto:
      return v.texto;
  }
  // Reached only for a tipo outside the enumerators, which falls back to the raw text.
  return v.texto;
}

std::unique_ptr<IEscritorHojas> CrearEscritorXlsx(const QString& temporal) {
  return std::make_unique<TEscritorXlsx>(temporal);
}

// For CSV the path is the folder that receives one file per sheet.
std::unique_ptr<IEscritorHojas> CrearEscritorCsv(const QString& temporal) {
  return std::make_unique<TEscritorCsv>(temporal);
}
