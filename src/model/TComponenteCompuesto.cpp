/*
 * Spreads height, line and table settings from a built composite to its members.
 */
#include "TComponenteCompuesto.h"

void TComponenteCompuesto::FijarAlto(int alto) {
  TItemPuntoCompuesto::FijarAlto(alto);
  if (CantidadMiembros() >= 2) {
    FijarEnMiembro(0, &IItemPuntoPropiedades::FijarAlto, alto);
    FijarEnMiembro(1, &IItemPuntoPropiedades::FijarAlto, alto);
  }
}

void TComponenteCompuesto::FijarLinea(int linea) {
  TItemPuntoCompuesto::FijarLinea(linea);
  for (const auto& miembro : ObtenerMiembros()) miembro->FijarLinea(linea);
}

void TComponenteCompuesto::FijarTabla(const QString& v) {
  Escribir(&H::FijarTabla, v);
  // Kept apart so TablaPropia answers the value even when no member takes it.
  tabla_ = v;
}
