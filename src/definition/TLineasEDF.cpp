/*
 * Converts between Windows-1252 bytes and QChar text, and between whole texts and lists of lines.
 * Decoding gives one character per byte. Encoding gives one byte per character, or per surrogate
 * pair. Dividir splits text on CR, LF or CR LF. Unir ends every line, including the last, with CR
 * LF and encodes it. Text that Unir produced splits back into the same lines.
 */
#include "TLineasEDF.h"

#include <array>

namespace LineasEDF {

namespace {

// Bytes 0x80..0x9F; every other byte is the character of the same number.
constexpr std::array<char16_t, 32> tabla80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

QChar Caracter1252(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return QChar(tabla80[byte - 0x80]);
  return QChar(byte);
}

char Byte1252(QChar caracter) {
  const char16_t u = caracter.unicode();
  // Characters below 0x80 and from 0xA0 to 0xFF are their own bytes. Anything else is looked up in
  // the table, and a character the table does not hold becomes '?'.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
  for (size_t i = 0; i < tabla80.size(); ++i)
    if (tabla80[i] == u) return char(0x80 + i);
  return '?';
}

QString Decodificar1252(const QByteArray& bytes) {
  QString texto(bytes.size(), Qt::Uninitialized);
  QChar* destino = texto.data();
  const auto* origen = reinterpret_cast<const unsigned char*>(bytes.constData());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const unsigned char b = origen[i];
    destino[i] = b < 0x80 ? QChar(b) : Caracter1252(b);
  }
  return texto;
}

QByteArray Codificar1252(QStringView texto) {
  QByteArray bytes;
  bytes.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    // A surrogate pair is consumed whole and written as the single byte Byte1252 gives its high
    // surrogate, which is '?'.
    if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ++i;
    bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : Byte1252(c));
  }
  return bytes;
}

QStringList Dividir(const QString& texto) {
  QStringList lineas;
  const QChar* datos = texto.constData();
  const qsizetype n = texto.size();
  qsizetype inicio = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = datos[i].unicode();
    if (c != u'\r' && c != u'\n') continue;
    lineas.append(texto.mid(inicio, i - inicio));
    // A CR followed by LF ends one line, not two. "a\r\nb" gives "a","b", but "a\r\rb" gives
    // "a","","b".
    if (c == u'\r' && i + 1 < n && datos[i + 1] == u'\n') ++i;
    inicio = i + 1;
  }
  // Text after the last line break becomes a final line. A break at the very end adds no empty
  // line.
  if (inicio < n) lineas.append(texto.mid(inicio));
  return lineas;
}

QByteArray Unir(const QStringList& lineas) {
  qsizetype total = 0;
  // Each character encodes to one byte, or a pair to one, so this total is at least the size of
  // the result.
  for (const QString& linea : lineas) total += linea.size() + 2;
  QByteArray bytes;
  bytes.reserve(total);
  for (const QString& linea : lineas) {
    bytes.append(Codificar1252(linea));
    bytes.append("\r\n", 2);
  }
  return bytes;
}

}  // namespace LineasEDF
