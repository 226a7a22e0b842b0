// Reading a dynamic property without Qt's search of the class's declared
// properties first: QObject::property() compares the name with every
// property of the class chain (a widget has dozens) before it looks at the
// dynamic ones, and the form asks its widgets for its own marks thousands of
// times while it is built, mostly for marks they do not carry.
#pragma once

#include <QObject>
#include <QVariant>

// The dynamic property `nombre` of `objeto`; invalid when it has none.
inline QVariant Propiedad(const QObject& objeto, const char* nombre) {
  const QList<QByteArray> nombres = objeto.dynamicPropertyNames();
  for (const QByteArray& n : nombres)
    if (n == nombre) return objeto.property(nombre);
  return {};
}
