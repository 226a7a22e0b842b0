/*
 * Splits a SQL script into named sections. A line starting "-- @" ends the current section and
 * names the next one, and the lines in between are kept as they are. Trailing blank lines of each
 * section are dropped, and the section is stored only when it has a name. Lines before the first
 * marker are therefore discarded. With a repeated name, the later section replaces the earlier
 * one.
 */
#include "TGuionSecciones.h"

#include <QFile>
#include <QStringList>

#include "EErrorBaseDatos.h"

namespace GuionSecciones {

QHash<QString, QString> Leer(const QString& texto) {
  static const QString marca = QStringLiteral("-- @");
  QHash<QString, QString> secciones;
  QString nombre;
  QStringList lineas;
  const auto cerrar = [&] {
    while (!lineas.isEmpty() && lineas.last().trimmed().isEmpty()) lineas.removeLast();
    if (!nombre.isEmpty()) secciones.insert(nombre, lineas.join(QLatin1Char('\n')));
    lineas.clear();
  };
  QString normal = texto;
  // Normalizing CRLF keeps stray carriage returns out of line ends and out of section names.
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const QString& linea : normal.split(QLatin1Char('\n'))) {
    // The marker must start the line; an indented one is an ordinary line.
    if (linea.startsWith(marca)) {
      cerrar();
      nombre = linea.mid(marca.size()).trimmed();
      continue;
    }
    lineas.append(linea);
  }
  cerrar();
  return secciones;
}

QHash<QString, QString> LeerArchivo(const QString& archivo) {
  QFile guion(archivo);
  if (!guion.open(QIODevice::ReadOnly))
    throw EErrorBaseDatos(EErrorBaseDatos::ArchivoInvalido,
                          QStringLiteral("No se pudo leer el guion \"%1\": %2").arg(archivo, guion.errorString()));
  // The file is decoded as UTF-8.
  return Leer(QString::fromUtf8(guion.readAll()));
}

}  // namespace GuionSecciones
