/*
 * Holds the actions of two visitors. The remove visitor detaches each component from its
 * composite. The add visitor builds a new component and places it either beside the visited
 * component or at the end of the first member of the topmost composite.
 */
#include "TVisitantes.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "EedfError.h"
#include "IComponentes.h"
#include "TEntorno.h"
#include "TipoComponente.h"

void TEliminarVisitante::VisitarComponente(const PComponente& componente) {
  TComponenteVisitante::VisitarComponente(componente);
  try {
    // A component with no Padre stays where it is, but the subject still notifies below.
    if (auto padre = componente->ObtenerPadre()) padre->Quitar(componente);
  } catch (...) {
    // Observers are told before the error leaves, so they see whatever was already removed.
    Sujeto().Notificar();
    throw EedfError(QStringLiteral("No se pudo eliminar la selección debido a un problema desconocido."), 6151,
                    QStringLiteral("edfClasses.TEliminarVisitante.VisitarComponente"));
  }
  Sujeto().Notificar();
}

namespace {

// 0..12311, from a generator seeded by the clock just before the draw.
int SufijoAleatorio() {
  // Draws made within the same clock tick get the same seed and so the same suffix.
  std::mt19937 generador(Entorno::Reloj().Tick());
  return std::uniform_int_distribution<int>(0, 12311)(generador);
}

}  // namespace

void TAgregarVisitante::VisitarComponente(const PComponente& componente) {
  TComponenteVisitante::VisitarComponente(componente);
  // Offset 0 inserts at the visited component's own index, so the new one comes before it; offset
  // 1 inserts after it. For example, a component at index 2 gets the new one at 2 or at 3.
  const int desplazamiento = antes_ ? 0 : 1;
  auto nuevo = CrearComponente(tipo_);
  // Kind 11 is rejected only after it has been created; an out-of-range kind gives null and is
  // rejected the same way.
  if (!nuevo || tipo_ == 11) throw std::invalid_argument("TAgregarVisitante: tipo de componente no válido");

  // Leaves and self-building composites get a sibling; anything else is taken as a composite and
  // climbed through Padre to the top.
  const bool junto = Soporta<IItemPuntoHoja>(componente) || Soporta<IComponenteCompuesto>(componente);
  PCompuesto superior;
  if (!junto) {
    superior = Como<IItemPuntoCompuesto>(componente);
    while (auto padre = Como<IItemPuntoComponente>(superior)->ObtenerPadre()) superior = padre;
  }

  nuevo->FijarLinea(ContadorLineas::Siguiente());
  Como<IItemPuntoPropiedades>(nuevo)->FijarNombre(PrefijoComponente(tipo_) +
                                                   QString::number(nuevo->ObtenerLinea() + SufijoAleatorio()));
  // A self-building composite creates its members before it is placed.
  if (auto compuesto = Soporta<IComponenteCompuesto>(nuevo)) compuesto->CrearMiembros();

  if (junto) {
    // A component outside any composite has no place to receive a sibling.
    auto padre = componente->ObtenerPadre();
    // The new component is then dropped unplaced.
    if (!padre) return;
    const auto& miembros = padre->ObtenerMiembros();
    // The visited component is a member of its Padre, so its index is found.
    const int posicion = int(std::find(miembros.begin(), miembros.end(), componente) - miembros.begin());
    padre->Insertar(posicion + desplazamiento, nuevo);
  } else {
    // ObtenerMiembro(0) throws EIndiceLista when the topmost composite has no members.
    Como<IItemPuntoCompuesto>(superior->ObtenerMiembro(0))->Agregar(nuevo);
  }
}
