#include "TFicha.h"

#include "IArchivoEDF.h"

PPunto TPunto::ObtenerSubpunto(int i) const {
  if (i < 0 || i >= CantidadSubpuntos()) throw EIndiceLista(i);
  return subpuntos_[size_t(i)];
}

void TPunto::AgregarSubpunto(PPunto subpunto) {
  // The new subpoint takes this point's closing line; writing the headers
  // inserts its <Punto line there and moves the closing line down.
  subpunto->FijarLinea(linea_ + lineas_ - 1);
  subpunto->FijarLineas(1);
  subpuntos_.push_back(std::move(subpunto));
  if (auto archivo = archivo_.lock()) {
    archivo->FijarSubpuntoActual(CantidadSubpuntos() - 1);
    archivo->EscribirEncabezados();
  }
}

void TPunto::EliminarSubpunto(int i) {
  if (i < 0 || i >= CantidadSubpuntos()) throw EIndiceLista(i);
  subpuntos_.erase(subpuntos_.begin() + i);
}
