// Loading the selections of a definition one by one, as the tool's commands
// do: into a fresh root each time, in design mode where asked.
#pragma once

#include <functional>

#include "IComponentes.h"
#include "TArchivoEDF.h"

// Design mode for the length of a scope.
class TModoDiseno {
 public:
  TModoDiseno();
  ~TModoDiseno();
  TModoDiseno(const TModoDiseno&) = delete;
  TModoDiseno& operator=(const TModoDiseno&) = delete;

 private:
  bool anterior_;
};

// Loads a selection into a fresh root, hands the components read to `usar`
// and empties the root again.
void CargarSeleccion(TArchivoEDF& archivo, int punto, int subpunto,
                     const std::function<void(const TListaComponentes&)>& usar);

// Every selection of the definition in file order: each point, then each of
// its subpoints.
void CadaSeleccion(TArchivoEDF& archivo, const std::function<void(int, int)>& hacer);
