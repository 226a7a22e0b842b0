// Words wider than their box: printed whole, never cut inside.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "TMaquetador.h"
#include "TReportePrueba.h"

namespace {

std::vector<TTextoPagina> Textos(const TDocumentoReporte& d) {
  std::vector<TTextoPagina> textos;
  for (const auto& e : d.Paginas.at(0).Elementos)
    if (const auto* t = std::get_if<TTextoPagina>(&e)) textos.push_back(*t);
  return textos;
}

}  // namespace

TEST(TPalabrasAnchasTest, AWordWiderThanItsBoxPrintsSmallerAndWholeOtherWordsWrapAtTheirEdges) {
  QFont fuente;
  fuente.setPointSize(16);
  const QFontMetricsF m = MetricasReporte::Metricas(MetricasReporte::Preparar(fuente));
  // A box a little narrower than "Doctorado" at 16 points.
  const double hueco = TMemo().HuecoH;
  const double ancho = m.horizontalAdvance(QStringLiteral("Doctorado")) * 0.85 + 2 * hueco;
  for (const char* texto : {"Doctorado", "Tesis de una y dos", "Doctorado en Ciencias de la Computación"}) {
    SCOPED_TRACE(texto);
    const QString valor = QString::fromUtf8(texto);
    bool esperadoMenor = false;
    for (const QString& palabra : valor.split(QLatin1Char(' ')))
      esperadoMenor = esperadoMenor || m.horizontalAdvance(palabra) > ancho - 2 * hueco;
    TReporte r;
    PapelA4(r);
    TBanda& banda = r.AgregarBanda(TTipoBanda::Maestro);
    banda.Alto = 30;
    banda.Estirar = true;
    TMemo& memo = Memo(banda, 0, 0, ancho, 24, valor);
    memo.Fuente = fuente;
    memo.AjusteLinea = true;
    memo.Estiramiento = TEstiramiento::AlturaReal;

    const auto textos = Textos(TMaquetador(r).Preparar());
    QStringList impresas;
    bool menor = false;
    for (const TTextoPagina& t : textos) {
      impresas << t.Texto;
      EXPECT_LE(MetricasReporte::Metricas(t.Fuente).horizontalAdvance(t.Texto), ancho - 2 * hueco + 0.01)
          << t.Texto.toStdString();
      menor = menor || t.Fuente.pointSizeF() < 16;
    }
    // Lines break between words only, and every word is there.
    EXPECT_EQ(impresas.join(QLatin1Char(' ')), valor);
    EXPECT_EQ(menor, esperadoMenor);
  }
}

// A word far too long for its box is broken where it must: every character
// is printed, in lines that stay inside the box.
TEST(TPalabrasAnchasTest, AWordFarTooLongIsBrokenInsideTheBox) {
  TReporte r;
  PapelA4(r);
  TBanda& banda = r.AgregarBanda(TTipoBanda::Maestro);
  banda.Alto = 30;
  banda.Estirar = true;
  const QString largo(60, QLatin1Char('x'));
  TMemo& memo = Memo(banda, 0, 0, 100, 24, largo);
  memo.AjusteLinea = true;
  memo.Estiramiento = TEstiramiento::AlturaReal;
  const auto textos = Textos(TMaquetador(r).Preparar());
  QString todo;
  for (const TTextoPagina& t : textos) {
    todo += t.Texto;
    EXPECT_LE(t.Ancho, 100 - 2 * memo.HuecoH + 0.01);
  }
  EXPECT_GT(textos.size(), 1u);
  EXPECT_EQ(todo, largo);
}
