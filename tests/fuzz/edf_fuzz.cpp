// libFuzzer target: arbitrary bytes as a definition file. They are read as
// the program reads a file, parsed, loaded as the whole record, and then, in
// design mode, every point and subpoint is loaded, written back and parsed
// again. Any crash, hang, sanitizer report or unbalanced change counter is a
// finding; the program's own messages are not.
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "EAbortoSilencioso.h"
#include "ExpandirAnio.h"
#include "ModoDiseno.h"
#include "TArchivoEDF.h"
#include "TItemPuntoCompuesto.h"
#include "TLineasEDF.h"
#include "TRaizCompuesta.h"
#include "TInteraccionMuda.h"
#include "TServicioInteraccion.h"
#include "TSujeto.h"

namespace {

// Points beyond these are not walked one by one: enough to reach every path.
constexpr int maximoPuntos = 32;
constexpr int maximoSubpuntos = 32;

template <class F>
void Intentar(F&& f) {
  try {
    f();
  } catch (const EAbortoSilencioso&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FijarInteraccion(std::make_unique<TInteraccionMuda>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  auto archivo = TArchivoEDF::Crear();
  archivo->ObtenerLineas() = LineasEDF::Leer(QByteArray(reinterpret_cast<const char*>(datos), qsizetype(largo)));
  auto raiz = std::make_shared<TItemPuntoCompuesto>();
  TRaizCompuesta vaciar(raiz);
  archivo->FijarModelo(raiz);

  Intentar([&] {
    archivo->Analizar();
    Intentar([&] { archivo->SeleccionarPunto(-1, -1); });
    raiz->Limpiar(true);

    ModoDiseno = true;
    for (int p = 0; p < std::min(archivo->CantidadPuntos(), maximoPuntos); ++p) {
      for (int s = -1; p < archivo->CantidadPuntos() && s < std::min(archivo->ObtenerPunto(p)->CantidadSubpuntos(),
                                                                       maximoSubpuntos);
           ++s) {
        Intentar([&] {
          archivo->SeleccionarPunto(p, s);
          archivo->EscribirComponentes();
          archivo->Analizar();
        });
        raiz->Limpiar(true);
      }
    }
  });
  ModoDiseno = false;

  const QStringList& lineas = archivo->ObtenerLineas();
  for (int i = 0; i < std::min<int>(int(lineas.size()), 16); ++i) ExpandirAnio(lineas[i], 2006);

  if (CambioGlobal != 0) std::abort();
  return 0;
}
