/*
 * Builds the engine layer's exception and maps SQLite result codes to the program's codes, taking
 * the message from the connection when one is given.
 */
#include "EErrorBaseDatos.h"

#include <sqlite3.h>

EErrorBaseDatos::EErrorBaseDatos(int codigo, const QString& mensaje, int codigoMotor)
    : Codigo(codigo), Mensaje(mensaje), CodigoMotor(codigoMotor), texto_(mensaje.toStdString()) {}

int EErrorBaseDatos::CodigoDe(int resultado, const QString& mensajeMotor) {
  switch (resultado) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return ClaveDuplicada;
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
      return CarpetaNoConectable;
    default:
      break;
  }
  // A missing table is a plain SQLITE_ERROR at prepare time; only the text
  // tells it apart from a syntax error.
  if ((resultado & 0xff) == SQLITE_ERROR && mensajeMotor.startsWith(QLatin1String("no such table")))
    return TablaInexistente;
  if ((resultado & 0xff) == SQLITE_CANTOPEN) return CarpetaNoConectable;
  return BaseMotor + resultado;
}

EErrorBaseDatos EErrorBaseDatos::DesdeMotor(sqlite3* conexion, int resultado, const QString& contexto) {
  // Without a connection only the generic text for the code is available.
  const QString motor = conexion ? QString::fromUtf8(sqlite3_errmsg(conexion))
                                 : QString::fromUtf8(sqlite3_errstr(resultado));
  const QString mensaje = contexto.isEmpty() ? motor : contexto + QStringLiteral(": ") + motor;
  return EErrorBaseDatos(CodigoDe(resultado, motor), mensaje, resultado);
}
