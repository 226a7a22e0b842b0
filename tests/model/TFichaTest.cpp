// The header and point objects of a definition's outline.
#include "PruebaModelo.h"

using TFichaTest = TModeloPrueba;

TEST_F(TFichaTest, UnPuntoNuevoYSusTextos) {
  auto archivo = std::make_shared<TArchivoEDFPrueba>();
  auto punto = std::make_shared<TPunto>(archivo);
  // Joining the four texts checks that all of them are empty with a single comparison.
  EXPECT_EQ(punto->ObtenerNombre() + punto->ObtenerResumen() + punto->ObtenerTitulo() + punto->ObtenerDetalle(),
            QString());
  EXPECT_EQ(punto->ObtenerLinea(), 0);
  EXPECT_EQ(punto->ObtenerLineas(), 0);
  EXPECT_EQ(punto->ObtenerCondicion(), QString());
  EXPECT_FALSE(punto->ObtenerOperadorOR());
  EXPECT_TRUE(punto->ObtenerVisible());
  EXPECT_FALSE(punto->ObtenerSiempreActivado());
  EXPECT_FALSE(punto->ObtenerFondoEstatico());
  EXPECT_EQ(punto->ObtenerModulos()->Cantidad(), 0);
  EXPECT_EQ(punto->CantidadSubpuntos(), 0);
  EXPECT_EQ(punto->ObtenerArchivoEDF(), archivo);

  // The header is used through IFicha. Setting the name and the detail leaves the summary empty.
  std::shared_ptr<IFicha> ficha = std::make_shared<TFicha>();
  ficha->FijarNombre(QStringLiteral("Sin título"));
  ficha->FijarDetalle(QStringLiteral("Vedav sin título"));
  EXPECT_EQ(ficha->ObtenerNombre(), QStringLiteral("Sin título"));
  EXPECT_EQ(ficha->ObtenerDetalle(), QStringLiteral("Vedav sin título"));
  EXPECT_EQ(ficha->ObtenerResumen(), QString());
}

TEST_F(TFichaTest, AgregarSubpuntoLoPoneEnLaLineaDeCierreYHaceEscribirLosEncabezados) {
  auto archivo = std::make_shared<TArchivoEDFPrueba>();
  auto punto = std::make_shared<TPunto>(archivo);
  punto->FijarLinea(10);
  punto->FijarLineas(5);
  auto primero = std::make_shared<TPunto>();
  punto->AgregarSubpunto(primero);
  EXPECT_EQ(primero->ObtenerLinea(), 14);
  EXPECT_EQ(primero->ObtenerLineas(), 1);
  ASSERT_EQ(punto->CantidadSubpuntos(), 1);
  EXPECT_EQ(punto->ObtenerSubpunto(0), primero);
  punto->AgregarSubpunto(std::make_shared<TPunto>());
  // Each addition first tells the file which subpoint is current, by its index in the list (0,
  // then 1). It then asks the file to write the headers, and the log records this in that order.
  EXPECT_EQ(archivo->llamadas, std::vector<QString>({"FijarSubpuntoActual 0", "EscribirEncabezados",
                                                     "FijarSubpuntoActual 1", "EscribirEncabezados"}));
}

TEST_F(TFichaTest, LosSubpuntosFueraDeRangoSonErrorYQuitarSoloSueltaLaReferencia) {
  auto punto = std::make_shared<TPunto>();
  auto sub = std::make_shared<TPunto>();
  // A point built without a file still accepts subpoints.
  punto->AgregarSubpunto(sub);  // no definition file: nothing to write
  // Both an index past the last subpoint and a negative index throw EIndiceLista, and neither
  // changes the count.
  EXPECT_THROW(punto->ObtenerSubpunto(1), EIndiceLista);
  EXPECT_THROW(punto->EliminarSubpunto(-1), EIndiceLista);
  EXPECT_EQ(punto->CantidadSubpuntos(), 1);
  std::weak_ptr<TPunto> debil = sub;
  // EliminarSubpunto only drops the point's reference. The subpoint stays alive while the test
  // holds sub and expires once that is reset.
  punto->EliminarSubpunto(0);
  EXPECT_FALSE(debil.expired());
  sub.reset();
  EXPECT_TRUE(debil.expired());
  punto->AgregarSubpunto(std::make_shared<TPunto>());
  punto->LimpiarSubpuntos();
  EXPECT_EQ(punto->CantidadSubpuntos(), 0);
}

TEST_F(TFichaTest, ElPuntoNoMantieneVivoASuArchivo) {
  auto archivo = std::make_shared<TArchivoEDFPrueba>();
  // The point holds its file weakly. Releasing the test's only shared pointer destroys the file,
  // and ObtenerArchivoEDF then returns an empty pointer.
  auto punto = std::make_shared<TPunto>(archivo);
  std::weak_ptr<IArchivoEDF> debil = archivo;
  archivo.reset();
  EXPECT_TRUE(debil.expired());
  EXPECT_FALSE(punto->ObtenerArchivoEDF());
}
