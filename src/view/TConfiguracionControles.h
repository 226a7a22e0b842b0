// The configuration of a component's control by kind: once the form view has
// created a control and placed it in its container, one of these finishes it
// from the component's properties (binding, read-only state and colours,
// font, entries, columns, image, its own height and its container's). The
// same call runs again when a cached container is re-used, so each sets every
// property both ways.
//
// Data sources are looked up by name through a TBuscarFuente; a name that is
// not found leaves the control unbound, without a message.
#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

#include "IComponentes.h"
#include "TModeloConjuntoDatos.h"

class QLabel;
class QPushButton;
class QWidget;
class TCasillaDatos;
class TComboDatos;
class TConjuntoDatos;
class TEdicionBotonDatos;
class TEdicionDatos;
class TFechaDatos;
class TFuenteDatos;
class TGrillaDatos;
class TGrupoOpcionesDatos;
class TLookupDatos;
class TMemoDatos;
class TLineaSeparadora;

using TBuscarFuente = std::function<TFuenteDatos*(const QString& nombre)>;

// A column list that cannot be read (a width that is no number, fewer titles
// or widths than fields).
class EColumnasGrilla : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The caption of the add button of an add/modify/delete grid in a read-only form.
inline const char* const kTituloVerFila = "&Ver formulario de la fila actual";

void ConfigurarTitulo(QLabel& etiqueta, const PComponente& componente, bool ajustarTitulos);
// Single-line edit, as high as its font needs; also the edit of a cell (the
// component belongs to a grid of components): then it is 1 x 1 pixel and its
// container is left alone. With `ampliarAlturas` a box whose Alto is over 25
// keeps the (tripled) height the view gave it.
void ConfigurarCuadro(TEdicionDatos& edicion, const PComponente& componente, const TBuscarFuente& fuentes,
                      bool ampliarAlturas = false);
void ConfigurarCuadroSeleccion(TEdicionBotonDatos& edicion, const PComponente& componente,
                               const TBuscarFuente& fuentes);
void ConfigurarMemo(TMemoDatos& memo, const PComponente& componente, const TBuscarFuente& fuentes,
                    bool ampliarAlturas);
void ConfigurarListaDesplegable(TComboDatos& combo, const PComponente& componente, const TBuscarFuente& fuentes);
void ConfigurarListaDesplegable(TFechaDatos& fecha, const PComponente& componente, const TBuscarFuente& fuentes);
void ConfigurarLookup(TLookupDatos& lookup, const PComponente& componente, const TBuscarFuente& fuentes);
// Bound when the Tabla source is found; otherwise a plain check box that
// starts as Marcada says.
void ConfigurarCasilla(TCasillaDatos& casilla, const PComponente& componente, const TBuscarFuente& fuentes);
void ConfigurarOpciones(TGrupoOpcionesDatos& grupo, const PComponente& componente, const TBuscarFuente& fuentes);
// Throws EColumnasGrilla (leaving the grid without columns) on a malformed
// column list.
void ConfigurarGrilla(TGrillaDatos& grilla, const PComponente& componente, const TBuscarFuente& fuentes,
                      bool ampliarAlturas);
// The columns of a grid component: captions with the year expanded, widths,
// fields and footer summaries; string fields of `conjunto` are multi-line.
std::vector<TColumnaGrilla> CrearColumnas(const PComponente& componente, const TConjuntoDatos* conjunto);
void ConfigurarBoton(QPushButton& boton, const PComponente& componente);
// The column of buttons beside the grid of an add/modify/delete grid, each
// grown to its own caption, takes the widest one's width (right edges kept;
// the grid gives up the room).
void IgualarBotonesGrilla(QWidget& contenedor);
// A button's hint: what the quick-help balloon shows. It is not a tool tip:
// the hint of other buttons names their datasets, which is no text for users.
QString AyudaBoton(const QPushButton& boton);
void ConfigurarSeparador(TLineaSeparadora& separador, const PComponente& componente);

// Puts on the form's canvas the font most controls are given (the
// template's, else the Tahoma 8 a component has by default) before the
// controls are made: they inherit it, and only a control whose font differs
// is given one of its own. What a control is given does not change.
void FijarFuenteComun(QWidget& lienzo);
// The font a control's own settings start from: its container's, where a
// container that only inherits the common font stands for the font the
// canvas had before it, so that nothing depends on the common font.
QFont FuenteNatural(const QWidget& control);
// The font size the configuration asked for (0 when it was left to the
// control, which then keeps the size it inherits).
int TamanoFuenteConfigurado(const QWidget& control);
// Height of a single-line edit in a font: twice the character height in
// pixels, less one.
int AltoTexto(const QWidget& control);
// How much wider than the definition says a component is laid out: the
// definition's widths are measured for the component's own font size, so
// when the template's larger font takes its place they grow with it (1 when
// the font is the component's own or smaller).
double EscalaAncho(const PComponente& componente);
