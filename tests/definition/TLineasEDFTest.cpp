/*
 * Tests LineasEDF, which converts between Windows-1252 bytes and strings and between text and
 * lines. Leer decodes and splits, and Unir ends every line with CR LF and encodes. So
 * Unir(Leer(bytes)) must reproduce a file already written that way.
 */
#include <gtest/gtest.h>

#include "TLineasEDF.h"

namespace {

TEST(TLineasEDFTest, Windows1252DecodesItsOwnTableAndRoundTripsEveryByte) {
  struct TCaso {
    unsigned char byte;
    char16_t caracter;
  };
  // Undefined positions such as 0x81 and 0x9D map to the control characters of the same value.
  // That mapping is what lets every byte from 0 to 255 survive the round trip below.
  const TCaso casos[] = {
      {0x41, u'A'},    {0xE1, u'á'},    {0xED, u'í'},    {0xF1, u'ñ'},    {0xD1, u'Ñ'},    {0xBA, u'º'},
      {0x80, 0x20AC},  {0x96, 0x2013},  {0x97, 0x2014},  {0x93, 0x201C},  {0x9F, 0x0178},  {0x8A, 0x0160},
      {0x81, 0x0081},  {0x9D, 0x009D},  {0xA0, 0x00A0},  {0xFF, 0x00FF},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(LineasEDF::Caracter1252(c.byte).unicode(), c.caracter) << int(c.byte);
    EXPECT_EQ(static_cast<unsigned char>(LineasEDF::Byte1252(QChar(c.caracter))), c.byte) << int(c.byte);
  }
  QByteArray todos;
  for (int b = 0; b < 256; ++b) todos.append(char(b));
  EXPECT_EQ(LineasEDF::Codificar1252(LineasEDF::Decodificar1252(todos)), todos);
}

TEST(TLineasEDFTest, CharactersOutsideTheCodePageBecomeOneQuestionMark) {
  // Each character outside the code page becomes exactly one '?'. That includes the emoji, which
  // occupies two UTF-16 units.
  EXPECT_EQ(LineasEDF::Codificar1252(QString::fromUtf8("a\u0416b\U0001F600c")), QByteArray("a?b?c"));
}

// A final line break adds no empty line, and CR followed by LF counts as one break. LF followed by
// CR counts as two breaks, giving an empty line between them.
TEST(TLineasEDFTest, SplitsAtCrLfBareLfAndBareCr) {
  struct TCaso {
    QString texto;
    QStringList lineas;
  } casos[] = {
      {QString(), {}},
      {QStringLiteral("a"), {"a"}},
      {QStringLiteral("a\r\nb\r\n"), {"a", "b"}},
      {QStringLiteral("a\nb\n"), {"a", "b"}},
      {QStringLiteral("a\rb"), {"a", "b"}},
      {QStringLiteral("a\r\n\r\nb"), {"a", "", "b"}},
      {QStringLiteral("\r\n"), {""}},
      {QStringLiteral("a\n\rb"), {"a", "", "b"}},
  };
  for (const auto& c : casos) EXPECT_EQ(LineasEDF::Dividir(c.texto), c.lineas) << c.texto.toStdString();
}

TEST(TLineasEDFTest, WritesEveryLineWithCrLfInWindows1252) {
  // Every line, the last one included, gets CR LF, and í, € and the en dash each become a single
  // byte.
  EXPECT_EQ(LineasEDF::Unir({QStringLiteral("Sin título"), QStringLiteral("€ – x")}),
            QByteArray("Sin t\xEDtulo\r\n\x80 \x96 x\r\n"));
  const QByteArray bytes("<a>\r\nT\xEDtulo\r\n</a>\r\n");
  EXPECT_EQ(LineasEDF::Unir(LineasEDF::Leer(bytes)), bytes);
}

}  // namespace
