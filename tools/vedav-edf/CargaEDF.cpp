/*
 * `TModoDiseno` saves the global design flag, sets it, and puts back the saved value on
 * destruction, so nested scopes unwind correctly. `CargarSeleccion` loads each selection into a
 * new root that `TRaizCompuesta` empties when it goes out of scope.
 */
#include "CargaEDF.h"

#include "ModoDiseno.h"
#include "TItemPuntoCompuesto.h"
#include "TRaizCompuesta.h"

TModoDiseno::TModoDiseno() : anterior_(ModoDiseno) { ModoDiseno = true; }

TModoDiseno::~TModoDiseno() { ModoDiseno = anterior_; }

void CargarSeleccion(TArchivoEDF& archivo, int punto, int subpunto,
                     const std::function<void(const TListaComponentes&)>& usar) {
  auto raiz = std::make_shared<TItemPuntoCompuesto>();
  TRaizCompuesta vaciar(raiz);
  archivo.FijarModelo(raiz);
  archivo.SeleccionarPunto(punto, subpunto);
  // The components of the selection are the members of the root's first member. An empty `usar` is
  // never called.
  if (usar) usar(Como<IItemPuntoCompuesto>(raiz->ObtenerMiembro(0))->ObtenerMiembros());
}

void CadaSeleccion(TArchivoEDF& archivo, const std::function<void(int, int)>& hacer) {
  for (int p = 0; p < archivo.CantidadPuntos(); ++p) {
    hacer(p, -1);
    for (int s = 0; s < archivo.ObtenerPunto(p)->CantidadSubpuntos(); ++s) hacer(p, s);
  }
}
