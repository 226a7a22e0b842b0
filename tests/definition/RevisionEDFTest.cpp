// What the reader skips or drops, line by line, and the strict reading of an
// element line it rests on.
#include "PruebaEDF.h"
#include "RevisionEDF.h"

namespace {

// Each case reads one line as an "<Item" element. It gives the attribute names taken, each
// leftover text keyed by the attribute before it (empty before the first), the attribute whose
// quoted value never closes, and whether ">" was reached. In the second case the quote before hola
// ends Titulo's value, so `hola" y"` is left over. In the last case nothing separates Nombre's
// value from Tipo, so Tipo is left over instead of read.
TEST(LineaElementoEDFTest, ReadsAttributesAndWhatStandsOutsideThem) {
  struct TCaso {
    const char* linea;
    QStringList nombres;
    QStringList sobrantes;  // "after:text"
    const char* sinCerrar;
    bool terminada;
  };
  const TCaso casos[] = {
      {"<Item Nombre=\"a\" Tipo=\"1\">", {"Nombre", "Tipo"}, {}, "", true},
      {"<Item Titulo=\"Dijo \"hola\" y\" Tipo=\"0\">", {"Titulo", "Tipo"}, {"Titulo:hola\" y\""}, "", true},
      {"<Item xx Nombre=\"a\">", {"Nombre"}, {":xx"}, "", true},
      {"<Item Nombre=\"a\" Tipo=\"1\" >", {"Nombre", "Tipo"}, {}, "", true},
      {"<Item Nombre=\"a\"", {"Nombre"}, {}, "", false},
      {"<Item Nombre=\"a", {"Nombre"}, {}, "Nombre", false},
      {"<Item Nombre=\"a\"Tipo=\"1\">", {"Nombre"}, {"Nombre:Tipo=\"1\""}, "", true},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.linea);
    const auto leida = LineaElementoEDF::Leer(QString::fromUtf8(c.linea), u"<Item");
    QStringList nombres, sobrantes;
    for (const auto& a : leida.Atributos) nombres << a.Nombre;
    for (const auto& s : leida.Sobrantes) sobrantes << s.Anterior + u':' + s.Texto;
    EXPECT_EQ(nombres, c.nombres);
    EXPECT_EQ(sobrantes, c.sobrantes);
    EXPECT_EQ(leida.SinCerrar, QString::fromUtf8(c.sinCerrar));
    EXPECT_EQ(leida.Terminada, c.terminada);
  }
}

class RevisionEDFTest : public TPruebaEDF {
 protected:
  // Every finding as "line:element:attribute:problem" (line from 0).
  QStringList Revisar(const QStringList& cuerpo) {
    auto archivo = Analizada(cuerpo);
    QStringList textos;
    // Only the text of Problema before its first colon is kept, so findings compare by kind and
    // not by detail.
    for (const auto& o : RevisionEDF::RevisarLectura(*archivo))
      textos << QStringLiteral("%1:%2:%3:%4").arg(o.Linea).arg(o.Elemento, o.Atributo, o.Problema.section(u':', 0, 0));
    return textos;
  }
};

TEST_F(RevisionEDFTest, NamesEveryLineAndAttributeTheReaderLeavesOut) {
  const QString punto = QStringLiteral("<Punto Nombre=\"1\" Visible=\"1\">");
  const QString item = QStringLiteral("<Item Nombre=\"c\" Tipo=\"1\" Ancho=\"10\">");
  // What the writer writes, a subpoint in lower case and blank lines: nothing.
  EXPECT_EQ(Revisar({punto, item, "</Item>", "", "<punto Nombre=\"1.1\" Visible=\"1\">", item, "</Item>", "</Punto>",
                     "</Punto>"}),
            QStringList());

  // The comment line sits between the item and its closing line. So besides the comment at 4, the
  // closing line at 5 is found without its opening line.
  EXPECT_EQ(Revisar({punto, item, "<!-- nota -->", "</Item>", "</Punto>"}),
            (QStringList{"4:::comentario", "5:::</Item> sin su línea <Item"}));
  // A component after the last subpoint is not read with the form.
  EXPECT_EQ(Revisar({punto, "<Punto Nombre=\"1.1\">", "</Punto>", item, "</Item>", "</Punto>"}),
            (QStringList{"5:componente c::componente"}));
  // A misspelt attribute is named as unknown, together with the point that carries it.
  EXPECT_EQ(Revisar({QStringLiteral("<Punto Nombre=\"1\" Visible=\"1\" Vsible=\"0\">"), "</Punto>"}),
            (QStringList{"2:punto 1:Vsible:atributo desconocido"}));
  EXPECT_EQ(Revisar({punto, QStringLiteral("<Item Nombre=\"c\" Tipo=\"1\" Tipo=\"2\">"), "</Item>", "</Punto>"}),
            (QStringList{"3:componente c:Tipo:atributo repetido"}));
  EXPECT_EQ(Revisar({punto, QStringLiteral("<Item Nombre=\"g\" Tipo=\"11\">"), "</Punto>"}),
            (QStringList{"3:componente g:Tipo:11 no es un tipo de componente"}));
  // The stray closing line before any point is found at 2, and the point after it is still read
  // without a finding.
  EXPECT_EQ(Revisar({"</Punto>", punto, "</Punto>"}), (QStringList{"2:::</Punto> que no cierra ningún punto"}));
}

}  // namespace
