// Named statement texts kept together in one SQL file. Each text follows a
// line "-- @<name>" and runs to the next such line or to the end of the file;
// blank lines at its end are dropped and every other line is kept as it is
// (the line layout of a statement text matters to those who run it). Lines
// before the first marker are the file's own comments.
#pragma once

#include <QHash>
#include <QString>

namespace GuionSecciones {

QHash<QString, QString> Leer(const QString& texto);
// The texts of a file (a resource path serves too); EErrorBaseDatos
// (ArchivoInvalido) when it cannot be read.
QHash<QString, QString> LeerArchivo(const QString& archivo);

}  // namespace GuionSecciones
