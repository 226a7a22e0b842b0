// Description of one column of a query's result: its name, its type and, for
// strings, its maximum width. Types come from the column's declared type in
// the schema:
//   BOOLEAN/BOOL          -> Booleano (stored 0/1)
//   DATETIME/TIMESTAMP    -> FechaHora (stored as text "YYYY-MM-DD HH:MM:SS[.zzz]")
//   DATE                  -> Fecha (stored as text "YYYY-MM-DD")
//   CURRENCY/MONEY        -> Moneda (TImporte, stored as the amount in units: a
//                            REAL, or an INTEGER for a whole amount; read back
//                            exact to the ten-thousandth)
//   any type with INT     -> Entero
//   CHAR/VARCHAR(n), TEXT, CLOB, STRING -> Cadena with width n (0 = no limit)
//   BLOB                  -> Binario
//   REAL/FLOAT/DOUBLE/NUMERIC/DECIMAL -> Flotante
// A column without a declared type (an expression, a bound value) takes the
// type of its value in the first row: integer, float, text or blob; a NULL or
// an empty result gives Cadena.
#pragma once

#include <QString>

enum class TTipoCampo { Entero, Cadena, Moneda, Flotante, Fecha, FechaHora, Booleano, Binario };

struct TCampoMotor {
  QString Nombre;
  TTipoCampo Tipo = TTipoCampo::Cadena;
  int Tamano = 0;  // width of Cadena fields, 0 otherwise or when unlimited

  // Type and width from a declared column type; false when the declaration is
  // empty or names no type above.
  static bool DesdeTipoDeclarado(const char* declarado, TTipoCampo& tipo, int& tamano);
};
