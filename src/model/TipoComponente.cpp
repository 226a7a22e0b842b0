/*
 * Maps kind numbers to factories and name prefixes through one table indexed by number. It also
 * finds an existing component's number by testing marker interfaces in a fixed order, and caches
 * that number per class. A counter hands out line numbers for components created at run time.
 */
#include "TipoComponente.h"

#include <array>
#include <typeindex>
#include <unordered_map>

#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "TCompuestos.h"
#include "TGrillaComponentes.h"
#include "THojas.h"

namespace {

// One kind's factory and its name prefix.
struct TTipo {
  PComponente (*crear)();
  const char* prefijo;
};

template <class T>
PComponente Crear() {
  return std::make_shared<T>();
}

// The position in this table is the kind number, so entries must stay in the header's order, and
// their count must equal CantidadTipos.
const std::array<TTipo, CantidadTipos> tipos = {{
    {Crear<THojaTitulo>, "Titulo"},
    {Crear<THojaCuadro>, "Cuadro"},
    {Crear<THojaListaDesplegable>, "Lista"},
    {Crear<THojaCasillaVerificacion>, "Casilla"},
    {Crear<THojaListaOpciones>, "Opciones"},
    {Crear<THojaGrilla>, "Grilla"},
    {Crear<TTituloCuadroCompuesto>, "tCuadro"},
    {Crear<TTituloListaCompuesto>, "tLista"},
    {Crear<TTituloCasillaCompuesto>, "tCasilla"},
    {Crear<TTituloOpcionesCompuesto>, "tOpciones"},
    {Crear<TGrillaABMCompuesto>, "GrillaABM"},
    {Crear<TItemPuntoCompuesto>, "Compuesto"},
    {Crear<TGrillaComponentes>, "GrillaComp"},
    {Crear<TBoton>, "Boton"},
    {Crear<TSeparador>, "Separador"},
    {Crear<THojaContenedora>, "Contenedor"},
    {Crear<THojaListaDesplegableLookup>, "ListaClave"},
    {Crear<THojaCuadroSeleccion>, "CuadroSeleccion"},
    {Crear<TNavegadorABM>, "NavegadorABM"},
}};

template <class Marcador>
bool Es(const PInterfaz& p) {
  return Soporta<Marcador>(p) != nullptr;
}

}  // namespace

PComponente CrearComponente(int tipo) {
  // An out-of-range number gives null instead of touching the table.
  if (tipo < 0 || tipo >= CantidadTipos) return nullptr;
  return tipos[size_t(tipo)].crear();
}

QString PrefijoComponente(int tipo) {
  if (tipo < 0 || tipo >= CantidadTipos) return {};
  return QString::fromLatin1(tipos[size_t(tipo)].prefijo);
}

namespace {

// A class that answers several markers gets the first match: a selection box that also answers
// IHojaCuadro gets 17, because it is tested before 1.
int TipoComponenteSegunMarcadores(const PInterfaz& c) {
  // First match wins; the order is part of the definition format.
  if (Es<IHojaTitulo>(c)) return 0;
  if (Es<IHojaCuadroSeleccion>(c)) return 17;
  if (Es<IHojaCuadro>(c)) return 1;
  if (Es<IHojaCasillaVerificacion>(c)) return 3;
  if (Es<IHojaListaOpciones>(c)) return 4;
  if (Es<IHojaGrilla>(c)) return 5;
  if (Es<ITituloCuadroCompuesto>(c)) return 6;
  if (Es<ITituloListaCompuesto>(c)) return 7;
  if (Es<ITituloCasillaCompuesto>(c)) return 8;
  if (Es<ITituloOpcionesCompuesto>(c)) return 9;
  if (Es<IGrillaABMCompuesto>(c)) return 10;
  if (Es<IGrillaComponentes>(c)) return 12;
  if (Es<IBoton>(c)) return 13;
  if (Es<ISeparador>(c)) return 14;
  if (Es<IHojaContenedora>(c)) return 15;
  if (Es<IHojaListaDesplegableLookup>(c)) return 16;
  if (Es<INavegadorABM>(c)) return 18;
  // Tested last, so a lookup list that also answers this marker gets 16, not 2.
  if (Es<IHojaListaDesplegable>(c)) return 2;
  return TipoCompuestoSimple;
}

}  // namespace

int TipoComponente(const PInterfaz& c) {
  // Null is not cached and always gives 11.
  if (!c) return TipoCompuestoSimple;
  // The markers are interfaces a class implements, so the kind follows from
  // the object's class: the chain of casts is tried once per class (and
  // thread), since building a form asks for it several times per component.
  thread_local std::unordered_map<std::type_index, int> porClase;
  // typeid on the pointed-to object gives its dynamic class, so every object of one class shares a
  // cache entry.
  const std::type_index clase(typeid(*c));
  const auto hallada = porClase.find(clase);
  if (hallada != porClase.end()) return hallada->second;
  const int tipo = TipoComponenteSegunMarcadores(c);
  // Each thread fills its own cache, so no locking is needed.
  porClase.emplace(clase, tipo);
  return tipo;
}

namespace ContadorLineas {

namespace {
// The first number handed out is 1000001.
int ultima = 1000000;
}

int Siguiente() { return ++ultima; }

}  // namespace ContadorLineas
