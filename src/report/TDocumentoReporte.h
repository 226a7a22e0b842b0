// A laid-out report: pages of simple render objects in report units (pixels at
// 96 per inch, from the paper's top-left corner). The preview, the printer and
// the PDF and HTML writers only walk it, so what is previewed is what prints.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <variant>
#include <vector>

#include "TReporte.h"

class QPainter;
class QFontMetricsF;
class QPaintDevice;

// One line of text; Izquierda/Arriba is its top-left corner, Base the distance
// from the top to the baseline. A justified line spreads its words over Ancho.
struct TTextoPagina {
  double Izquierda = 0, Arriba = 0, Ancho = 0, Alto = 0, Base = 0;
  QString Texto;
  QFont Fuente;
  QColor Color = Qt::black;
  bool Justificar = false;
  int Objeto = -1;  // the lines of one printed memo share this number
};

struct TRellenoPagina {
  QRectF Caja;
  QColor Color;
};

struct TLineaPagina {
  QLineF Linea;
  double Grosor = 1;
};

struct TMarcaPagina {
  QRectF Caja;
  bool Marcada = false;
  TEstiloMarca Estilo = TEstiloMarca::Tilde;
};

using TElementoPagina = std::variant<TRellenoPagina, TTextoPagina, TLineaPagina, TMarcaPagina>;

struct TPaginaReporte {
  QPageLayout Disposicion;  // paper, orientation and margins it was laid out for
  double Ancho = 0, Alto = 0;
  std::vector<TElementoPagina> Elementos;
};

struct TDocumentoReporte {
  std::vector<TPaginaReporte> Paginas;
  bool Completo = true;  // false when the layout was cancelled

  // The text of every page, line by line in order (for searching and tests).
  QString TextoPagina(int pagina) const;
};

// Measuring and painting share one idea of font sizes: a font in points is
// measured at 96 dots per inch, so its metrics are report units.
namespace MetricasReporte {
// The font as laid out: no hinting, so measured widths hold on every device.
QFont Preparar(const QFont& fuente);
QFontMetricsF Metricas(const QFont& fuente);
// The 96-per-inch device fonts are measured on.
QPaintDevice* Dispositivo();
// Positions at which the words of a justified line start.
std::vector<std::pair<double, QString>> PalabrasJustificadas(const TTextoPagina& texto);
// Horizontal offset of the character `indice` in a text line.
double Desplazamiento(const TTextoPagina& texto, int indice);
}  // namespace MetricasReporte

// Paints a page on any device; `escala` is device pixels per report unit.
void PintarPagina(QPainter& pintor, const TPaginaReporte& pagina, double escala);
