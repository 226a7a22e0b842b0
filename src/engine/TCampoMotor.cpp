/*
 * Maps a column's declared SQL type to a TTipoCampo, plus a width for string types. The type is
 * matched by substring in a fixed order, and the first match wins. So "DATETIME" is tested before
 * "DATE", which it contains. "BIGINT" gives Entero, and "VARCHAR( 40 )" gives Cadena with width
 * 40.
 */
#include "TCampoMotor.h"

#include <QByteArray>

bool TCampoMotor::DesdeTipoDeclarado(const char* declarado, TTipoCampo& tipo, int& tamano) {
  tamano = 0;
  if (!declarado || !*declarado) return false;
  const QByteArray d = QByteArray(declarado).toUpper();
  const auto contiene = [&d](const char* parte) { return d.contains(parte); };
  if (contiene("BOOL")) {
    tipo = TTipoCampo::Booleano;
  } else if (contiene("DATETIME") || contiene("TIMESTAMP")) {
    tipo = TTipoCampo::FechaHora;
  } else if (contiene("DATE")) {
    tipo = TTipoCampo::Fecha;
  } else if (contiene("CURRENCY") || contiene("MONEY")) {
    tipo = TTipoCampo::Moneda;
  } else if (contiene("INT")) {
    tipo = TTipoCampo::Entero;
  } else if (contiene("CHAR") || contiene("TEXT") || contiene("CLOB") || contiene("STRING")) {
    tipo = TTipoCampo::Cadena;
    const int abre = d.indexOf('(');
    const int cierra = d.indexOf(')', abre + 1);
    // The width is the text between the first "(" and the next ")". "TEXT" has no parentheses and
    // a non-number gives 0 from toInt, so both mean no limit.
    if (abre >= 0 && cierra > abre) tamano = d.mid(abre + 1, cierra - abre - 1).trimmed().toInt();
  } else if (contiene("BLOB")) {
    tipo = TTipoCampo::Binario;
  } else if (contiene("REAL") || contiene("FLOA") || contiene("DOUB") || contiene("NUMERIC") ||
             contiene("DECIMAL")) {
    tipo = TTipoCampo::Flotante;
  } else {
    return false;
  }
  return true;
}
