/*
 * Line-based lookups over an opened definition: a point or subpoint is matched by a window of
 * lines around it, a sibling by its position in the parent's member list, and a member by handing
 * the line to its group.
 */
#include "BusquedasEDF.h"

#include <algorithm>

namespace {

bool Contiene(const IPunto& punto, int linea) {
  const long long desde = punto.ObtenerLinea() - 4LL;
  const long long hasta = 0LL + punto.ObtenerLinea() + punto.ObtenerLineas();
  return desde <= linea && linea <= hasta;
}

}  // namespace

PPunto PuntoDeComponente(int linea, const IArchivoEDF& archivo) {
  for (int i = 0; i < archivo.CantidadPuntos(); ++i) {
    const PPunto punto = archivo.ObtenerPunto(i);
    if (!Contiene(*punto, linea)) continue;
    if (punto->ObtenerSiempreActivado()) return punto;
    for (int s = 0; s < punto->CantidadSubpuntos(); ++s) {
      const PPunto sub = punto->ObtenerSubpunto(s);
      if (Contiene(*sub, linea)) return sub;
    }
    return punto;
  }
  return nullptr;
}

PComponente HermanoAnterior(const PComponente& componente) {
  if (!componente) return nullptr;
  const PCompuesto padre = componente->ObtenerPadre();
  if (!padre) return nullptr;
  const auto& miembros = padre->ObtenerMiembros();
  const auto it = std::find(miembros.begin(), miembros.end(), componente);
  if (it == miembros.end() || it == miembros.begin()) return nullptr;
  return *(it - 1);
}

PComponente MiembroPorLinea(const PCompuesto& grupo, int linea) {
  return grupo ? grupo->BuscarPorLinea(linea) : nullptr;
}
