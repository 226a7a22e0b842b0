/*
 * Stores a leaf's table name and uses it as the description while no description is set.
 */
#include "TItemPuntoHoja.h"

void TItemPuntoHoja::FijarTabla(const QString& tabla) {
  tabla_ = tabla;
  if (descripcion_.isEmpty()) descripcion_ = tabla;
}
