/*
 * Sets a button's default size and keeps its table list seeded with its Tabla.
 */
#include "TBoton.h"

TBoton::TBoton() {
  alto_ = 24;
  ancho_ = 80;
}

void TBoton::FijarPunto(int punto) {
  punto_ = punto;
  CompletarTablaABM();
}

void TBoton::FijarTabla(const QString& tabla) {
  TItemPuntoHoja::FijarTabla(tabla);
  CompletarTablaABM();
}

void TBoton::CompletarTablaABM() {
  // Only an empty list takes Tabla; later changes leave it.
  if (tablaABM_->Vacia()) tablaABM_->Agregar(ObtenerTabla());
}
