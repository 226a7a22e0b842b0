// Direct reads and writes on an engine database, for fixtures that prepare
// rows or count them behind the program's back. Header only: included by the
// test folders that link the engine.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "TBaseDatos.h"
#include "TConsultaMotor.h"

namespace prueba {

// Runs `sql` with the named values bound; the first column of the first row
// of the last SELECT, or an invalid value when there is none.
inline QVariant Ejecutar(TBaseDatos& base, const QString& sql, const QVariantMap& valores = {}) {
  TConsultaMotor consulta(&base);
  consulta.FijarSQL(sql);
  for (auto v = valores.begin(); v != valores.end(); ++v) consulta.FijarParametro(v.key(), v.value());
  consulta.Abrir();
  return consulta.NumeroCampos() && !consulta.Eof() ? consulta.Valor(0) : QVariant();
}

// Number of rows of `tabla` that meet `condicion` (all rows when empty).
inline qint64 Filas(TBaseDatos& base, const QString& tabla, const QString& condicion = {}) {
  return Ejecutar(base, QStringLiteral("SELECT COUNT(*) FROM ") + tabla +
                            (condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion))
      .toLongLong();
}

}  // namespace prueba
