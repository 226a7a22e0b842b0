// vedav-edf verificar, reescribir and volcar over the guide's example
// definition and over that example with one author's mistake at a time.
#include <QSet>

#include "PruebaHerramientaEDF.h"
#include "TLineasEDF.h"

namespace {

// Tests read salida_ and errores_ after each Ejecutar call. Every case edits a fresh copy of the
// guide's example, so no mistake carries over to the next case.
class VerificadorEDFTest : public TPruebaHerramientaEDF {
 protected:
  // The guide's example, as lines (counted from 0 here, from 1 in messages).
  static QStringList Ejemplo() { return LineasEDF::Leer(Bytes(Fixture(QStringLiteral("guia_ejemplo.edf")))); }
  // Returns the full path of the written file, which is also the prefix expected at the start of
  // every message about it.
  QString Escribir(const QString& nombre, const QByteArray& bytes) {
    EscribirArchivo(nombre, bytes);
    return Ruta() + nombre;
  }
};

// A clean check answers 0, leaves errores_ empty and prints a summary starting with the path. No
// interaction is recorded for any of the three files.
TEST_F(VerificadorEDFTest, TheGuidesExamplesAreClean) {
  for (const QString& nombre :
       {QStringLiteral("guia_minima.edf"), QStringLiteral("guia_ejemplo.edf"), QStringLiteral("guia_tipos.edf")}) {
    const QString ruta = Fixture(nombre);
    EXPECT_EQ(Ejecutar({QStringLiteral("verificar"), ruta}), 0) << errores_.toStdString();
    EXPECT_EQ(errores_, QString());
    EXPECT_TRUE(salida_.startsWith(ruta + QStringLiteral(": "))) << salida_.toStdString();
  }
  EXPECT_TRUE(interaccion_->Registros().empty());
}

// Collects every line of the three checked definitions, then requires each line inside an edf
// fence of the guide to appear verbatim among them.
TEST_F(VerificadorEDFTest, EveryExampleOfTheGuideIsALineOfItsCheckedDefinitions) {
  QSet<QString> lineas;
  for (const char* nombre : {"guia_minima.edf", "guia_ejemplo.edf", "guia_tipos.edf"})
    for (const QString& l : LineasEDF::Leer(Bytes(Fixture(QString::fromLatin1(nombre))))) lineas.insert(l);
  const QStringList guia =
      QString::fromUtf8(Bytes(RutaFuentes() + QStringLiteral("/docs/definiciones.md"))).split(u'\n');
  int ejemplos = 0;
  bool dentro = false;
  for (const QString& l : guia) {
    if (l.startsWith(u"```")) {
      // Every fence line switches state: an opening ```edf turns collection on, while a closing
      // ``` or a fence for another language turns it off.
      dentro = l == u"```edf";
      continue;
    }
    if (!dentro) continue;
    ++ejemplos;
    EXPECT_TRUE(lineas.contains(l)) << l.toStdString();
  }
  // Requires a real number of examples, so a scan that matched no fence at all cannot pass
  // unnoticed.
  EXPECT_GT(ejemplos, 20);
}

// Each mistake: the example's line `linea` (from 1) with `cambiar` replaced
// by `por` (a whole line when cambiar is empty; inserted before it when
// insertar); the message must start with file, line, component and attribute.
struct TErrorAutor {
  const char* caso;
  int linea;
  const char* cambiar;
  const char* por;
  bool insertar;
  // This can differ from linea. For a point never closed, the closing tag is removed at 44 but the
  // message points at 37.
  int lineaMensaje;
  // An empty elemento or atributo means the expected prefix has no such part after the line
  // number.
  const char* elemento;
  const char* atributo;
};

// Each entry changes one thing in the example. Replacements name text that must already be on that
// line. The last entry substitutes the closing tag with nothing, leaving an empty line in its
// place.
const TErrorAutor errores[] = {
    {"misspelt attribute", 8, " Campo=\"Actividad\"", " Cmapo=\"Actividad\"", false, 8, "componente actividad", "Cmapo"},
    {"unknown data source", 8, "Tabla=\"ndsActividadesInvestigacion\"", "Tabla=\"ndsActividades\"", false, 8,
     "componente actividad", "Tabla"},
    {"unknown field", 10, "Campo=\"Objetivos\"", "Campo=\"Objetivo\"", false, 10, "componente objetivos", "Campo"},
    {"unbound control", 10, "Tabla=\"ndsActividadesInvestigacion\"", "Tabla=\"\"", false, 10, "componente objetivos",
     "Tabla"},
    {"point that does not exist", 30, "Punto=\"2\"", "Punto=\"7\"", false, 30, "componente investigadores", "Punto"},
    {"action value of 300", 16, "v:1|2", "v:300|2", false, 16, "componente carrera", "Acciones"},
    {"action target without component", 16, "v:1|2", "v:1|9", false, 16, "componente carrera", "Acciones"},
    {"duplicated name", 25, "Nombre=\"directorNombre\"", "Nombre=\"directorApellido\"", false, 25,
     "componente directorApellido", "Nombre"},
    {"condition on a missing field", 29, "idCarreras=1", "idCarrera=1", false, 29, "punto 2", "Condicion"},
    {"condition on a missing data source", 29, "ndsActividadesInvestigacion.", "ndsActividad.", false, 29, "punto 2",
     "Condicion"},
    {"unescaped quote in a caption", 6, "Titulo=\"Actividad de", "Titulo=\"Actividad \"de\"", false, 6,
     "componente titulo", "Titulo"},
    {"fewer widths than columns", 30, "Medidas=\"150&#13;&#10;150\"", "Medidas=\"150\"", false, 30,
     "componente investigadores", "Medidas"},
    {"fewer titles than columns", 32, "Titulos=\"Producto&#13;&#10;Descripción\"", "Titulos=\"Producto\"", false, 32,
     "componente productos", "Titulos"},
    {"width that is not a number", 30, "Medidas=\"150&#13;&#10;150\"", "Medidas=\"150&#13;&#10;ancho\"", false, 30,
     "componente investigadores", "Medidas"},
    {"options without values", 16, "Valores=\"1&#13;&#10;2\"", "Valores=\"1\"", false, 16, "componente carrera",
     "Valores"},
    {"kind 19", 20, "Tipo=\"14\"", "Tipo=\"19\"", false, 20, "componente separador", "Tipo"},
    {"integer with letters", 10, "Ancho=\"400\"", "Ancho=\"cuatrocientos\"", false, 10, "componente objetivos",
     "Ancho"},
    {"byte out of range", 10, "Alineacion=\"1\"", "Alineacion=\"300\"", false, 10, "componente objetivos",
     "Alineacion"},
    {"lookup list field", 18, "CampoLookup=\"TipoInstitucionFinanciadora\"", "CampoLookup=\"Tipo\"", false, 18,
     "componente tipoInstitucion", "CampoLookup"},
    {"detail data source of a grid", 30, "TablaABM=\"ndsInvestigadoresParticipantesCarrera\"", "TablaABM=\"ndsOtra\"",
     false, 30, "componente investigadores", "TablaABM"},
    {"indented item", 10, "<Item", "  <Item", false, 10, "componente objetivos", ""},
    {"comment between items", 10, "", "<!-- los objetivos -->", true, 10, "", ""},
    {"closing point without its point", 37, "", "</Punto>", true, 37, "", ""},
    {"point never closed", 44, "</Punto>", "", false, 37, "", ""},
};

// Each edited example must make verificar answer 1. Some error line must also start with the
// expected prefix and contain a semicolon, and the summary must still report its error count.
TEST_F(VerificadorEDFTest, NamesEachMistakeWithItsLineComponentAndAttribute) {
  for (const TErrorAutor& e : errores) {
    SCOPED_TRACE(e.caso);
    QStringList lineas = Ejemplo();
    const int i = e.linea - 1;
    ASSERT_LT(i, lineas.size());
    // There are three kinds of edit: insert before linea, replace the whole line when cambiar is
    // empty, or substitute within the line. The presence of cambiar is asserted first, so an edit
    // that changes nothing fails instead of silently testing the unchanged example.
    if (e.insertar) {
      lineas.insert(i, QString::fromUtf8(e.por));
    } else if (!*e.cambiar) {
      lineas[i] = QString::fromUtf8(e.por);
    } else {
      ASSERT_TRUE(lineas[i].contains(QString::fromUtf8(e.cambiar))) << lineas[i].toStdString();
      lineas[i].replace(QString::fromUtf8(e.cambiar), QString::fromUtf8(e.por));
    }
    const QString ruta = Escribir(QStringLiteral("error.edf"), LineasEDF::Unir(lineas));
    EXPECT_EQ(Ejecutar({QStringLiteral("verificar"), ruta}), 1);

    // For the misspelt attribute, this builds "path:8: componente actividad: atributo Cmapo: ".
    QString inicio = QStringLiteral("%1:%2: ").arg(ruta).arg(e.lineaMensaje);
    if (*e.elemento) inicio += QString::fromUtf8(e.elemento) + QStringLiteral(": ");
    if (*e.atributo) inicio += QStringLiteral("atributo ") + QString::fromUtf8(e.atributo) + QStringLiteral(": ");
    bool encontrado = false;
    for (const QString& mensaje : errores_.split(u'\n'))
      encontrado = encontrado || (mensaje.startsWith(inicio) && mensaje.contains(u';'));
    EXPECT_TRUE(encontrado) << "expected a line starting with " << inicio.toStdString() << "\n"
                            << errores_.toStdString();
    // The program's own "could not be processed" text never follows a
    // message that already names the problem.
    EXPECT_FALSE(errores_.contains(QStringLiteral("no pudo ser procesado"))) << errores_.toStdString();
    EXPECT_TRUE(salida_.contains(QStringLiteral(" errores, "))) << salida_.toStdString();
  }
}

TEST_F(VerificadorEDFTest, RecognisesAFileSavedAsUtf8) {
  // Reading the Windows-1252 fixture as Latin-1 and saving it as UTF-8 turns each accented letter
  // into two bytes. The checker must name the encoding at the first line that shows it, with the
  // accent as read in each encoding.
  QString texto = QString::fromLatin1(Bytes(Fixture(QStringLiteral("guia_ejemplo.edf"))));
  const QString ruta = Escribir(QStringLiteral("utf8.edf"), texto.toUtf8());
  EXPECT_EQ(Ejecutar({QStringLiteral("verificar"), ruta}), 1);
  // The header (line 2) holds the first accent.
  EXPECT_TRUE(errores_.startsWith(ruta + QStringLiteral(":2: el archivo está guardado como UTF-8: «ó» se vería «Ã³»; ")))
      << errores_.toStdString();
}

TEST_F(VerificadorEDFTest, WarningsAloneAnswerZero) {
  QStringList lineas = Ejemplo();
  lineas[19].replace(QStringLiteral("AnclaDerecha=\"1\""), QStringLiteral("AnclaDerecha=\"si\""));
  const QString ruta = Escribir(QStringLiteral("aviso.edf"), LineasEDF::Unir(lineas));
  EXPECT_EQ(Ejecutar({QStringLiteral("verificar"), ruta}), 0);
  EXPECT_EQ(errores_, ruta + QStringLiteral(":20: advertencia: componente separador: atributo AnclaDerecha: «si» se lee "
                                            "como 0 (no); valores 1 (sí) o 0 (no)\n"));
}

// Without --forzar, reescribir must leave the file byte for byte, answer 1 and name what it would
// drop. With --forzar it rewrites in place and reports each loss after "descartado:".
TEST_F(VerificadorEDFTest, RewriteRefusesToDropWhatItDoesNotRead) {
  struct TCaso {
    const char* caso;
    int linea;
    const char* linea_nueva;
    bool insertar;
    const char* descartado;
  };
  const TCaso casos[] = {
      {"indented item", 10, nullptr, false, ":10: componente objetivos: línea sangrada"},
      {"comment between items", 10, "<!-- los objetivos -->", true, ":10: comentario"},
      {"misspelt attribute", 8, nullptr, false, ":8: componente actividad: atributo Cmapo: atributo desconocido"},
      {"text after a closing quote", 6, nullptr, false, ":6: componente titulo: atributo Titulo: texto después"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.caso);
    QStringList lineas = Ejemplo();
    const int i = c.linea - 1;
    if (c.insertar)
      lineas.insert(i, QString::fromUtf8(c.linea_nueva));
    else if (c.linea == 10)
      lineas[i].prepend(QStringLiteral("  "));
    else if (c.linea == 8)
      lineas[i].replace(QStringLiteral(" Campo="), QStringLiteral(" Cmapo="));
    else
      lineas[i].replace(QStringLiteral("Titulo=\"Actividad de"), QStringLiteral("Titulo=\"Actividad \"de\""));
    const QByteArray bytes = LineasEDF::Unir(lineas);
    const QString ruta = Escribir(QStringLiteral("mano.edf"), bytes);

    EXPECT_EQ(Ejecutar({QStringLiteral("reescribir"), ruta}), 1);
    EXPECT_EQ(Bytes(ruta), bytes);
    EXPECT_TRUE(errores_.contains(ruta + QString::fromUtf8(c.descartado))) << errores_.toStdString();
    const QString otra = Ruta() + QStringLiteral("otra.edf");
    // With an explicit output path the refusal is the same, and the output file is never created.
    EXPECT_EQ(Ejecutar({QStringLiteral("reescribir"), ruta, otra}), 1);
    EXPECT_FALSE(QFile::exists(otra));

    // Forcing changes the file's bytes, because the dropped content is gone from the rewritten
    // copy.
    EXPECT_EQ(Ejecutar({QStringLiteral("reescribir"), QStringLiteral("--forzar"), ruta}), 0) << errores_.toStdString();
    EXPECT_NE(Bytes(ruta), bytes);
    EXPECT_TRUE(salida_.contains(QStringLiteral("descartado: ") + ruta + QString::fromUtf8(c.descartado)))
        << salida_.toStdString();
  }
}

TEST_F(VerificadorEDFTest, DumpCountsLinesFromOneNamesKindsAndMarksWhatDoesNotResolve) {
  QStringList lineas = Ejemplo();
  lineas[9].replace(QStringLiteral("Campo=\"Objetivos\""), QStringLiteral("Campo=\"Objetivo\""));
  const QString ruta = Escribir(QStringLiteral("volcar.edf"), LineasEDF::Unir(lineas));
  EXPECT_EQ(Ejecutar({QStringLiteral("volcar"), ruta}), 0) << errores_.toStdString();
  const QStringList salida = salida_.split(u'\n');
  // Point lines give the starting line counted from 1 and the number of lines. Point 0 starts at 3
  // and spans 26 lines, so point 1 starts right after, at 29.
  EXPECT_TRUE(salida.contains(QStringLiteral("Punto 0 Linea=3 Lineas=26 Visible=1 Nombre=\"1\" "
                                             "Titulo=\"Actividad de investigación\"")))
      << salida_.toStdString();
  EXPECT_TRUE(salida.contains(QStringLiteral("Punto 1 Linea=29 Lineas=8 Visible=1 Nombre=\"2\" Titulo=\"Investigadores\" "
                                             "Condicion=[ndsActividadesInvestigacion.idCarreras=1]")));
  bool objetivos = false, opciones = false;
  for (const QString& l : salida) {
    // Component lines are indented by two blanks and give the kind number with its name. Only the
    // unresolved field is marked "(no existe)", not its valid Tabla.
    if (l.startsWith(QStringLiteral("  Tipo=1 cuadro de texto Linea=10 Nombre=\"objetivos\"")))
      objetivos = l.contains(QStringLiteral(" Campo=\"Objetivo\" (no existe)")) &&
                  !l.contains(QStringLiteral("Tabla=\"ndsActividadesInvestigacion\" (no existe)"));
    if (l.startsWith(QStringLiteral("  Tipo=9 lista de opciones con título Linea=16 Nombre=\"carrera\"")))
      opciones = l.contains(QStringLiteral(" Items=[Doctorado | Maestría] Valores=[1 | 2]"));
  }
  EXPECT_TRUE(objetivos) << salida_.toStdString();
  EXPECT_TRUE(opciones) << salida_.toStdString();
}

}  // namespace
