// Readable Qt values in the failure messages of every test: texts in quotes,
// lists one quoted item after another, variants with their type, bytes in
// C escapes. Included by TEntornoPrueba.h, so every fixture has them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* salida) { *salida << '"' << texto.toStdString() << '"'; }

inline void PrintTo(const QStringList& lista, std::ostream* salida) {
  *salida << '{';
  for (const QString& texto : lista) *salida << " \"" << texto.toStdString() << '"';
  *salida << " }";
}

inline void PrintTo(const QByteArray& bytes, std::ostream* salida) {
  *salida << '"';
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
      *salida << c;
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      *salida << "\\x" << kHex[b >> 4] << kHex[b & 0xF];
    }
  }
  *salida << '"';
}

inline void PrintTo(const QVariant& valor, std::ostream* salida) {
  if (!valor.isValid()) {
    *salida << "NULL";
    return;
  }
  *salida << valor.typeName() << '(' << valor.toString().toStdString() << ')';
}
