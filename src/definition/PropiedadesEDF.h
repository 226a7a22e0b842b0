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
#include <QStringList>
#include <cstdint>
#include <vector>

#include "IComponentes.h"
#include "TAtributosEDF.h"

namespace PropiedadesEDF {

// A component grid that would build more cells than this cannot be read
// (caption counts beyond its lists are clamped when its cells are built).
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

// A source of a value for every attribute, by the attribute's type.
class IFuenteValores {
 public:
  virtual ~IFuenteValores() = default;
  virtual QString Texto(QStringView nombre) = 0;
  virtual int Entero(QStringView nombre) = 0;
  virtual std::uint8_t Byte(QStringView nombre) = 0;
  virtual bool Booleano(QStringView nombre) = 0;
  virtual QStringList Lista(QStringView nombre) = 0;
};
// Sets every attribute of the component's groups (those LineaItem writes, but
// Tipo) through the model's setters, with values taken from the source in
// written order. Builds no members: a component grid's cells come from
// CrearCeldas.
void Asignar(const PComponente& componente, IFuenteValores& fuente);

// The value types of the format.
enum class TTipoValor { Texto, Entero, Byte, Booleano, Lista };

struct TAtributoEscrito {
  QString Nombre;
  QString Valor;    // as written (escaped)
  QString Ausente;  // what the value reads as when absent, as it would be written
  TTipoValor Tipo = TTipoValor::Texto;
};
// Every attribute of LineaItem, in written order.
std::vector<TAtributoEscrito> Atributos(const PComponente& componente);

// The attributes of an item line of kind `tipo` (0..18 but 11), as a new
// component of that kind writes them; empty for a number that names no kind.
std::vector<TAtributoEscrito> AtributosTipo(int tipo);

}  // namespace PropiedadesEDF
