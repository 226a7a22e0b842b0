/*
 * Tests the attribute-value layer of a definition line. ValorEDF escapes and unescapes text and
 * parses integers, TAtributosLinea reads named attributes from one item line, and
 * TEscritorAtributos builds such a line. A malformed value must throw EValorEDF rather than
 * quietly become a default. A missing attribute yields an empty or default value instead.
 */
#include <gtest/gtest.h>

#include "TAtributosEDF.h"

namespace {

// Only an ampersand directly before a hash is escaped, so a lone & stays. In "&&#" the first & is
// kept and only the second, which precedes #, becomes &#38;.
TEST(TAtributosEDFTest, EscapesQuotesAnglesAndLineBreaksAndAnAmpersandBeforeHash) {
  struct TCaso {
    QString texto, escrito;
  } casos[] = {
      {QStringLiteral("sin cambios & más"), QStringLiteral("sin cambios & más")},
      {QStringLiteral("a \"b\" <c>"), QStringLiteral("a &#34;b&#34; &#60;c&#62;")},
      {QStringLiteral("l1\r\nl2"), QStringLiteral("l1&#13;&#10;l2")},
      {QStringLiteral("&#65;"), QStringLiteral("&#38;#65;")},
      {QStringLiteral("&&#"), QStringLiteral("&&#38;#")},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ValorEDF::Escapar(c.texto), c.escrito);
    // Unescaping the escaped form must return the input exactly. That is why a literal "&#" in the
    // text has to be protected when written.
    EXPECT_EQ(ValorEDF::Desescapar(ValorEDF::Escapar(c.texto)), c.texto);
  }
}

// Codes are read as Windows-1252 bytes, not Unicode code points. So 150 yields an en dash, while
// 233 happens to coincide with é. &#0; still produces one character, and a bare & not followed by
// # is left alone.
TEST(TAtributosEDFTest, UnescapesCodesAsWindows1252) {
  EXPECT_EQ(ValorEDF::Desescapar(u"&#65;"), QStringLiteral("A"));
  EXPECT_EQ(ValorEDF::Desescapar(u"x&#150;y&#233;"), QStringLiteral("x–yé"));
  EXPECT_EQ(ValorEDF::Desescapar(u"&#0;").size(), 1);
  EXPECT_EQ(ValorEDF::Desescapar(u"a & b"), QStringLiteral("a & b"));
}

TEST(TAtributosEDFTest, BrokenEscapesCannotBeRead) {
  // These cases fail in turn for a missing semicolon, no digits, the hex form, a truncated escape,
  // a code above 255, digits too long for any integer, and a blank among the digits.
  for (QStringView valor : {u"&#65", u"&#;", u"&#x41;", u"a&#", u"&#256;", u"&#99999999999999;", u"&#6 5;"})
    EXPECT_THROW(ValorEDF::Desescapar(valor), EValorEDF) << valor.toString().toStdString();
}

TEST(TAtributosEDFTest, IntegersAreDecimalWithinThirtyTwoBits) {
  // An empty value reads as 0. A leading blank, a fraction, a lone sign or anything outside the
  // 32-bit signed range throws.
  EXPECT_EQ(ValorEDF::Entero(u""), 0);
  EXPECT_EQ(ValorEDF::Entero(u"42"), 42);
  EXPECT_EQ(ValorEDF::Entero(u"-7"), -7);
  EXPECT_EQ(ValorEDF::Entero(u"2147483647"), 2147483647);
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int before it is
  // negated.
  EXPECT_EQ(ValorEDF::Entero(u"-2147483648"), -2147483647 - 1);
  for (QStringView valor : {u"abc", u"1x", u"-", u" 1", u"2147483648", u"1.5", u"99999999999999999999"})
    EXPECT_THROW(ValorEDF::Entero(valor), EValorEDF) << valor.toString().toStdString();
}

TEST(TAtributosEDFTest, FindsEachAttributeByBlankNameEqualsQuote) {
  const TAtributosLinea a(QStringLiteral(
      "<Item Nombre=\"n1\" MostrarPunto=\"1\" Punto=\"5\" Vacio=\"\" Lista=\"a&#13;&#10;b\" Nombre=\"otro\">"));
  EXPECT_EQ(a.Texto(u"Nombre"), QStringLiteral("n1"));  // the first one counts
  EXPECT_EQ(a.Entero(u"Punto"), 5);                    // not the tail of MostrarPunto
  EXPECT_TRUE(a.Booleano(u"MostrarPunto", false));
  EXPECT_EQ(a.Entero(u"Vacio"), 0);
  // The value is unescaped and split at the CR LF pair into two entries. An empty value gives an
  // empty list, not a list holding one empty string.
  EXPECT_EQ(a.Lista(u"Lista"), (QStringList{"a", "b"}));
  EXPECT_EQ(a.Lista(u"Vacio"), QStringList());
  EXPECT_FALSE(a.Contiene(u"nombre"));  // names are case-sensitive
  EXPECT_EQ(a.Texto(u"Falta"), QString());
  EXPECT_EQ(a.Entero(u"Falta"), 0);
  // A missing attribute gives the caller's default for Booleano, but 0 and an empty string for
  // Entero and Texto.
  EXPECT_TRUE(a.Booleano(u"Falta", true));
  EXPECT_FALSE(a.Booleano(u"Lista", true));  // any value but "1" is false
}

TEST(TAtributosEDFTest, ATextEndingLikeAnAttributeDoesNotHideTheNextOne) {
  TEscritorAtributos e(QStringLiteral("<Item"));
  e.Texto(u"Nombre", u"x Tipo=");
  e.Entero(u"Tipo", 3);
  // The written line holds ` Tipo="` inside Nombre's value, because the closing quote follows the
  // equals sign. A plain search of the raw line would land there, so the reader has to step over
  // quoted values.
  const TAtributosLinea a(e.Terminar());
  EXPECT_EQ(a.Texto(u"Nombre"), QStringLiteral("x Tipo="));
  EXPECT_EQ(a.Entero(u"Tipo"), 3);
}

TEST(TAtributosEDFTest, AValueWithoutItsClosingQuoteCannotBeRead) {
  // Alto is still readable because only the requested attribute is parsed. The error appears when
  // Nombre's value runs to the end of the line without a closing quote.
  const TAtributosLinea a(QStringLiteral("<Item Alto=\"3\" Nombre=\"abc>"));
  EXPECT_EQ(a.Entero(u"Alto"), 3);
  EXPECT_THROW(a.Texto(u"Nombre"), EValorEDF);
}

TEST(TAtributosEDFTest, BytesAreIntegersFrom0To255) {
  // Byte parses the value as an integer and then rejects anything outside 0..255, in either
  // direction.
  const TAtributosLinea a(QStringLiteral("<Item A=\"255\" B=\"256\" C=\"-1\">"));
  EXPECT_EQ(a.Byte(u"A"), 255);
  EXPECT_THROW(a.Byte(u"B"), EValorEDF);
  EXPECT_THROW(a.Byte(u"C"), EValorEDF);
}

}  // namespace
