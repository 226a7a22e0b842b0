/*
 * Maps engine column types to dataset field types through one switch. MismaClase builds on that
 * map and widens only Entero to all three integer widths, so Binario matches no field type.
 */
#include "TiposMotor.h"

std::optional<TTipoDato> TipoDatoDeMotor(TTipoCampo tipo) {
  switch (tipo) {
    case TTipoCampo::Entero:
      return TTipoDato::Entero;
    case TTipoCampo::Cadena:
      return TTipoDato::Cadena;
    case TTipoCampo::Moneda:
      return TTipoDato::Moneda;
    case TTipoCampo::Flotante:
      return TTipoDato::Flotante;
    case TTipoCampo::Fecha:
      return TTipoDato::Fecha;
    case TTipoCampo::FechaHora:
      return TTipoDato::FechaHora;
    case TTipoCampo::Booleano:
      return TTipoDato::Logico;
    case TTipoCampo::Binario:
      return std::nullopt;
  }
  // Reached only for a value outside the listed enumerators.
  return std::nullopt;
}

bool MismaClase(TTipoCampo motor, TTipoDato campo) {
  if (motor == TTipoCampo::Entero)
    return campo == TTipoDato::Entero || campo == TTipoDato::EnteroCorto || campo == TTipoDato::EnteroLargo;
  return TipoDatoDeMotor(motor) == campo;
}
