// vedav-edf over the structural test definitions: counts, messages, rewriting, dumping, usage.
#include "PruebaHerramientaEDF.h"

namespace {

using HerramientaEDFTest = TPruebaHerramientaEDF;

// Exit code 1 together with a summary on standard output shows that the checker's errors fail the
// run even when the file loads.
TEST_F(HerramientaEDFTest, VerifiesADefinitionAndCountsWhatItHolds) {
  // Every kind loads; its controls are not bound to the record, which the
  // checker names as errors.
  const QString ruta = Fixture(QStringLiteral("completa.edf"));
  EXPECT_EQ(Ejecutar({"verificar", ruta}), 1);
  // Only the start is compared, so further output after the counts does not matter.
  EXPECT_TRUE(salida_.startsWith(ruta + QStringLiteral(": 3 puntos, 2 subpuntos, 18 componentes\n")))
      << salida_.toStdString();
  // Each error is reported as path, line, component name, attribute and message, joined by colons.
  EXPECT_TRUE(errores_.contains(ruta + QStringLiteral(":42: componente lookup1: atributo TablaLookup: «ndsTipos» no es una fuente de datos de la ficha")))
      << errores_.toStdString();
  // Nothing went to the test's own interaction service.
  EXPECT_TRUE(interaccion_->Registros().empty());
}

TEST_F(HerramientaEDFTest, ReportsEveryProblemNotOnlyTheFirst) {
  const QString ruta = Fixture(QStringLiteral("propiedad_no_valida.edf"));
  EXPECT_EQ(Ejecutar({"verificar", ruta}), 1);
  // Splitting with SkipEmptyParts drops the empty entry after the final newline, and contains()
  // makes the check independent of the order of the messages.
  const QStringList lineas = errores_.split(u'\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(lineas.contains(ruta + QStringLiteral(":6: componente mal: atributo Ancho: «ancho» no es un número entero; "
                                                   "un número entero")))
      << errores_.toStdString();
  EXPECT_TRUE(lineas.contains(ruta + QStringLiteral(":4: componente bien: atributo Tabla: vacío: el control no queda "
                                                   "enlazado a ningún dato; el nombre de una fuente de datos de la ficha, como "
                                                   "ndsActividadesInvestigacion (vea la guía de definiciones)")))
      << errores_.toStdString();
  // The program's own messages add nothing to what is already named.
  EXPECT_FALSE(errores_.contains(CargaFallida(QStringLiteral("propiedad_no_valida.edf"))));
  // The summary counts both errors and warnings, including ones these checks do not name.
  EXPECT_EQ(salida_, ruta + QStringLiteral(": 3 errores, 3 advertencias\n"));

  // A missing file also exits with 1, with only the access message on the error stream.
  EXPECT_EQ(Ejecutar({"verificar", Ruta() + QStringLiteral("no.edf")}), 1);
  EXPECT_EQ(errores_, QStringLiteral("No se pudo acceder al archivo de sistema no.edf. Si el problema persiste, "
                                     "contáctese con el administrador.\n"));

  // A file holding nothing but CR LF cannot be dumped and is reported with kNoValido.
  EscribirArchivo(QStringLiteral("vacio.edf"), "\r\n");
  EXPECT_EQ(Ejecutar({"volcar", Ruta() + QStringLiteral("vacio.edf")}), 1);
  EXPECT_EQ(errores_, kNoValido + u'\n');
}

TEST_F(HerramientaEDFTest, RewritesWhatTheWriterProducedByteForByte) {
  const QString salida = Ruta() + QStringLiteral("salida.edf");
  const QString completa = Fixture(QStringLiteral("completa.edf"));
  EXPECT_EQ(Ejecutar({"reescribir", completa, salida}), 0);
  // completa.edf is itself in the writer's form, so rewriting it must leave every byte unchanged.
  EXPECT_EQ(Bytes(salida), Bytes(completa));
  // A definition written by hand (short lines, a lower-case subpoint,
  // Windows-1252 accents) comes out as the writer writes it.
  EXPECT_EQ(Ejecutar({"reescribir", Fixture(QStringLiteral("escrita_a_mano.edf")), salida}), 0);
  // The hand-written file differs in layout only, so it must normalise to exactly the bytes of
  // completa.edf.
  EXPECT_EQ(Bytes(salida), Bytes(completa));
}

TEST_F(HerramientaEDFTest, DumpsTheOutlineAndTheComponentsThatDifferFromAbsent) {
  EXPECT_EQ(Ejecutar({"volcar", Fixture(QStringLiteral("completa.edf"))}), 0);
  // No empty parts are skipped here, so indexes follow the output lines; the ASSERT_GT guards the
  // indexed reads below.
  const QStringList lineas = salida_.split(u'\n');
  ASSERT_GT(lineas.size(), 10);
  EXPECT_EQ(lineas[0], QStringLiteral("Ficha Nombre=\"Vedav de prueba\" Resumen=\"Definición de prueba – todas las "
                                      "clases\" Titulo=\"VP\" Detalle=\"Año $A\""));
  EXPECT_EQ(lineas[1], QStringLiteral("Punto 0 Linea=3 Lineas=24 Visible=1 Nombre=\"1\" Titulo=\"Investigación\""));
  // Components are indented under their point and show their kind number and name; quotes inside
  // values appear as &#34;.
  EXPECT_EQ(lineas[2], QStringLiteral("  Tipo=0 título Linea=4 Nombre=\"titulo1\" Titulo=\"Información general "
                                      "&#34;básica&#34;\""));
  EXPECT_TRUE(lineas.contains(
      QStringLiteral("  Subpunto 0.1 Linea=20 Lineas=6 Visible=0 Nombre=\"1.2\" Titulo=\"Oculto\"")));
  // Members of a composite, one level further in.
  EXPECT_TRUE(lineas.contains(QStringLiteral(
      "      Tipo=0 título Linea=17 Nombre=\"\" Ancho=\"200\" Margen=\"10\" Alineacion=\"1\" Titulo=\"Monto\"")));
  // Only attributes that differ from their absent values are printed, so sep1 shows AnclaDerecha
  // alone.
  EXPECT_TRUE(lineas.contains(QStringLiteral("  Tipo=14 separador Linea=36 Nombre=\"sep1\" AnclaDerecha=\"1\"")));
}

TEST_F(HerramientaEDFTest, AWrongCommandLineShowsTheUsage) {
  // Exit code 2 marks a usage error: a missing command or file, an extra argument, or an unknown
  // option.
  EXPECT_EQ(Ejecutar({}), 2);
  EXPECT_EQ(Ejecutar({"verificar"}), 2);
  EXPECT_EQ(Ejecutar({"reescribir"}), 2);
  EXPECT_EQ(Ejecutar({"reescribir", "a", "b", "c"}), 2);
  EXPECT_EQ(Ejecutar({"volcar", "--forzar", "a"}), 2);
  // Only the last call's error stream is checked; it must begin with the usage text.
  EXPECT_TRUE(errores_.startsWith(u"Uso: vedav-edf verificar [--aplicacion CARPETA] ARCHIVO"));
}

}  // namespace
