// The bytes of a definition file and its lines. Definitions are single-byte
// Windows-1252 text with CR LF line ends; no UTF-8 is decoded or encoded.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace LineasEDF {

// The character that a Windows-1252 byte stands for. The five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control
// characters of the same number, so they survive a round trip.
QChar Caracter1252(unsigned char byte);

// The Windows-1252 byte of a character, or '?' when the code page has none.
char Byte1252(QChar caracter);

QString Decodificar1252(const QByteArray& bytes);
// A surrogate pair (a character outside the code page anyway) becomes one '?'.
QByteArray Codificar1252(QStringView texto);

// Splits decoded file content into lines at CR LF, at a bare LF or at a bare
// CR. A line break at the very end adds no empty line; empty content has no
// lines.
QStringList Dividir(const QString& texto);

// The bytes of a file: every line encoded and followed by CR LF.
QByteArray Unir(const QStringList& lineas);

// Dividir(Decodificar1252(bytes)).
inline QStringList Leer(const QByteArray& bytes) { return Dividir(Decodificar1252(bytes)); }

}  // namespace LineasEDF
