// The attributes of a component's item line: which groups each kind reads
// and writes, in which order, with which absent values. One description of
// every group serves reading, writing and listing, so the three cannot drift
// apart.
//
// Groups, in written order: general (Nombre, Tipo, Ancho, Alto, Margen,
// AnclaDerecha, Alineacion, Visible), leaf (every kind but the plain group),
// then the kind's own groups:
//   0 title T; 1 text box C; 2 drop-down L; 3 check box -; 4 options O;
//   5 grid R; 6 T C; 7 T L; 8 T; 9 T O; 10 add/modify/delete grid A;
//   11 plain group -; 12 component grid M; 13 button B; 14 separator -;
//   15 container F; 16 lookup list K (not L); 17 selection box C S;
//   18 navigator N.
// Absent Booleans are false except Visible, BotonAgregar, BotonModificar,
// BotonEliminar and MostrarImagen, which are true.
#pragma once

#include <QString>
#include <vector>

#include "IComponentes.h"
#include "TAtributosEDF.h"

namespace PropiedadesEDF {

// A component grid whose caption counts fall outside its lists, or that would
// build more cells than this, cannot be read.
inline constexpr int MaximoCeldas = 10000;

// The kind number of an item line; 0 (a title) when absent. Throws EValorEDF.
int LeerTipo(const TAtributosLinea& atributos);

// Reads the general group (all but Tipo) and, when the component has the leaf
// record, the leaf group. Throws EValorEDF.
void LeerGenerales(const TAtributosLinea& atributos, const PComponente& componente);

// Reads the kind groups of the component's TipoComponente; a component grid
// then builds its cells, which take the grid's line. Throws EValorEDF.
void LeerAvanzadas(const TAtributosLinea& atributos, const PComponente& componente);

// The item line of a component: "<Item", every attribute of its groups, ">".
// Tipo is its TipoComponente; a composite writes its first member's leaf
// values and none of its members.
QString LineaItem(const PComponente& componente);

struct TAtributoEscrito {
  QString Nombre;
  QString Valor;    // as written (escaped)
  QString Ausente;  // what the value reads as when absent, as it would be written
};
// Every attribute of LineaItem, in written order.
std::vector<TAtributoEscrito> Atributos(const PComponente& componente);

}  // namespace PropiedadesEDF
