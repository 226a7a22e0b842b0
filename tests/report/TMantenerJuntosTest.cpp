// A list's titles are never left alone at a page's end.
#include <gtest/gtest.h>

#include "TMaquetador.h"
#include "TReportePrueba.h"

namespace {

// The page on which the text is printed; -1 when it is not.
int Pagina(const TDocumentoReporte& d, const QString& texto) {
  for (int i = 0; i < int(d.Paginas.size()); ++i)
    for (const auto& e : d.Paginas[std::size_t(i)].Elementos)
      if (const auto* t = std::get_if<TTextoPagina>(&e); t && t->Texto == texto) return i;
  return -1;
}

}  // namespace

TEST(TMantenerJuntosTest, TitlesMoveToTheNextPageWhenTheirFirstRowDoesNotFitBelowThem) {
  struct TCaso {
    double hueco;       // room left on the first page below the filler
    bool mantener;      // titles kept with the first row
    int paginaTitulo;   // where the titles print
  };
  // The titles take 40, a row 30.
  const std::vector<TCaso> casos{{60, true, 1}, {60, false, 0}, {80, true, 0}};
  for (const TCaso& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.hueco << " " << caso.mantener);
    TReporte r;
    PapelA4(r);
    TDatosPrueba filas(QStringLiteral("Filas"), {QStringLiteral("Nombre")},
                       {{QStringLiteral("Primera fila")}, {QStringLiteral("Segunda fila")}});
    r.Datos.push_back(&filas);
    TBanda& relleno = r.AgregarBanda(TTipoBanda::Maestro);
    relleno.Alto = r.AltoUtil() - caso.hueco;
    Memo(relleno, 0, 0, 100, 20, QStringLiteral("Relleno"));
    TBanda& titulos = r.AgregarBanda(TTipoBanda::Maestro);
    titulos.Arriba = relleno.Alto;
    titulos.Alto = 40;
    titulos.MantenerConSiguiente = caso.mantener;
    Memo(titulos, 0, 0, 200, 20, QStringLiteral("Investigadores"));
    Memo(titulos, 0, 20, 200, 20, QStringLiteral("Apellido"));
    TBanda& detalle = r.AgregarBanda(TTipoBanda::Detalle);
    detalle.Arriba = titulos.Arriba + titulos.Alto;
    detalle.Alto = 30;
    detalle.Datos = &filas;
    TMemo& dato = Memo(detalle, 0, 0, 200, 30);
    dato.Datos = &filas;
    dato.Campo = QStringLiteral("Nombre");

    const TDocumentoReporte d = TMaquetador(r).Preparar();
    EXPECT_EQ(Pagina(d, QStringLiteral("Relleno")), 0);
    EXPECT_EQ(Pagina(d, QStringLiteral("Investigadores")), caso.paginaTitulo);
    EXPECT_EQ(Pagina(d, QStringLiteral("Apellido")), caso.paginaTitulo);
    if (caso.mantener) {
      EXPECT_EQ(Pagina(d, QStringLiteral("Primera fila")), caso.paginaTitulo);
    }
  }
}
