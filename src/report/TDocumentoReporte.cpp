/*
 * Paints laid-out pages through a QPainter and supplies the font measurement that layout and
 * painting share. PintarPagina scales report units to device pixels and visits each element with
 * TPintorElemento. Text sizes are corrected by the device's dpi so that after scaling a font keeps
 * the size it was measured at on the 96-per-inch image. Justified lines are split into word
 * positions by PalabrasJustificadas, which both painting and Desplazamiento use, so painted words
 * and computed offsets agree.
 */
#include "TDocumentoReporte.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace {

const QImage& Dispositivo96() {
  // Built once on first use and shared by every measurement.
  static const QImage imagen = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(3780);  // 96 per inch
    i.setDotsPerMeterY(3780);
    return i;
  }();
  return imagen;
}

struct TPintorElemento {
  QPainter& p;
  double dpi;

  void operator()(const TRellenoPagina& r) const { p.fillRect(r.Caja, r.Color); }

  void operator()(const TTextoPagina& t) const {
    QFont f = t.Fuente;
    // Worked example: on a 1200 dpi device a 10 pt font becomes 0.8 pt; the painter's 12.5 scale
    // brings it back to the 13.33 report units that 10 pt spans at 96 dpi.
    f.setPointSizeF(t.Fuente.pointSizeF() * 96.0 / dpi);
    p.setFont(f);
    p.setPen(t.Color);
    if (!t.Justificar) {
      p.drawText(QPointF(t.Izquierda, t.Arriba + t.Base), t.Texto);
      return;
    }
    for (const auto& [x, palabra] : MetricasReporte::PalabrasJustificadas(t))
      p.drawText(QPointF(t.Izquierda + x, t.Arriba + t.Base), palabra);
  }

  void operator()(const TLineaPagina& l) const {
    p.setPen(QPen(Qt::black, l.Grosor, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(l.Linea);
  }

  void operator()(const TMarcaPagina& m) const {
    if (!m.Marcada) return;
    // The mark is inset by a fifth of the box on every side.
    const QRectF c = m.Caja.adjusted(m.Caja.width() * 0.2, m.Caja.height() * 0.2, -m.Caja.width() * 0.2,
                                     -m.Caja.height() * 0.2);
    // The stroke is a tenth of the box width, but never thinner than one unit.
    p.setPen(QPen(Qt::black, std::max(1.0, m.Caja.width() / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (m.Estilo == TEstiloMarca::Cruz) {
      p.drawLine(c.topLeft(), c.bottomRight());
      p.drawLine(c.topRight(), c.bottomLeft());
      return;
    }
    QPainterPath tilde;
    // The tick runs from the left edge at 55% of the height, down to 40% of the width on the
    // bottom edge, then up to the top-right corner.
    tilde.moveTo(c.left(), c.top() + c.height() * 0.55);
    tilde.lineTo(c.left() + c.width() * 0.4, c.bottom());
    tilde.lineTo(c.right(), c.top());
    p.drawPath(tilde);
  }
};

}  // namespace

QString TDocumentoReporte::TextoPagina(int pagina) const {
  QStringList lineas;
  // at() throws std::out_of_range for a page number outside the document; only text elements
  // contribute.
  for (const TElementoPagina& e : Paginas.at(std::size_t(pagina)).Elementos)
    if (const auto* t = std::get_if<TTextoPagina>(&e)) lineas << t->Texto;
  return lineas.join(QLatin1Char('\n'));
}

QFont MetricasReporte::Preparar(const QFont& fuente) {
  QFont f = fuente;
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferOutline);
  return f;
}

QPaintDevice* MetricasReporte::Dispositivo() { return const_cast<QImage*>(&Dispositivo96()); }

QFontMetricsF MetricasReporte::Metricas(const QFont& fuente) {
  return QFontMetricsF(fuente, &Dispositivo96());
}

std::vector<std::pair<double, QString>> MetricasReporte::PalabrasJustificadas(const TTextoPagina& t) {
  const QFontMetricsF m = Metricas(t.Fuente);
  const QStringList palabras = t.Texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  std::vector<std::pair<double, QString>> resultado;
  double ocupado = 0;
  for (const QString& w : palabras) ocupado += m.horizontalAdvance(w);
  // The spare width is shared evenly between words, but never below one space. Example: Ancho 100
  // and three words 20 wide each give a gap of 20 and starts 0, 40, 80. An overfull line therefore
  // runs past Ancho; a single word gets no gap.
  const double hueco = palabras.size() > 1 ? std::max(m.horizontalAdvance(QLatin1Char(' ')),
                                                      (t.Ancho - ocupado) / double(palabras.size() - 1))
                                           : 0;
  double x = 0;
  for (const QString& w : palabras) {
    resultado.emplace_back(x, w);
    x += m.horizontalAdvance(w) + hueco;
  }
  return resultado;
}

double MetricasReporte::Desplazamiento(const TTextoPagina& t, int indice) {
  const QFontMetricsF m = Metricas(t.Fuente);
  if (!t.Justificar) return m.horizontalAdvance(t.Texto.left(indice));
  // Find the word holding the index and measure within it.
  int inicio = 0;
  for (const auto& [x, palabra] : PalabrasJustificadas(t)) {
    // Each word is found in the original text after the previous one, so runs of spaces count
    // toward character positions.
    const int pos = int(t.Texto.indexOf(palabra, inicio));
    // An index inside or just after a word measures its prefix; an index in the spaces before a
    // word clamps to that word's start.
    if (indice <= pos + palabra.size()) return x + m.horizontalAdvance(palabra.left(std::max(0, indice - pos)));
    inicio = pos + int(palabra.size());
  }
  // Indexes beyond the last word sit at the right edge of the line.
  return t.Ancho;
}

void PintarPagina(QPainter& pintor, const TPaginaReporte& pagina, double escala) {
  // Saving and restoring keeps the scale and render hints from leaking to the caller's painter.
  pintor.save();
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setRenderHint(QPainter::TextAntialiasing);
  pintor.scale(escala, escala);
  const TPintorElemento pintar{pintor, double(pintor.device()->logicalDpiY())};
  for (const TElementoPagina& e : pagina.Elementos) std::visit(pintar, e);
  pintor.restore();
}
