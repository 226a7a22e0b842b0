// The component kinds by number: which class each number creates, the name
// prefix of components the program creates, and the number of an existing
// component told from its markers. Also the process-wide line counter that
// numbers components created in the running program.
//
//  0 THojaTitulo "Titulo"                    10 TGrillaABMCompuesto "GrillaABM"
//  1 THojaCuadro "Cuadro"                    11 TItemPuntoCompuesto "Compuesto" (plain group)
//  2 THojaListaDesplegable "Lista"           12 TGrillaComponentes "GrillaComp"
//  3 THojaCasillaVerificacion "Casilla"      13 TBoton "Boton"
//  4 THojaListaOpciones "Opciones"           14 TSeparador "Separador"
//  5 THojaGrilla "Grilla"                    15 THojaContenedora "Contenedor"
//  6 TTituloCuadroCompuesto "tCuadro"        16 THojaListaDesplegableLookup "ListaClave"
//  7 TTituloListaCompuesto "tLista"          17 THojaCuadroSeleccion "CuadroSeleccion"
//  8 TTituloCasillaCompuesto "tCasilla"      18 TNavegadorABM "NavegadorABM"
//  9 TTituloOpcionesCompuesto "tOpciones"
#pragma once

#include <QString>
#include <cstdint>

#include "IComponentes.h"

// Number of kinds: valid numbers are 0..CantidadTipos-1.
inline constexpr int CantidadTipos = 19;
// The plain group's number; it is never written and never created by the
// add command.
inline constexpr int TipoCompuestoSimple = 11;

// A new component of that kind, made by its parameterless constructor (a
// self-building composite still without members), or null for a number
// outside 0..18. Number 11 gives an empty plain group.
PComponente CrearComponente(int tipo);

// The name prefix of the kind; empty for a number outside 0..18.
QString PrefijoComponente(int tipo);

// The kind number of a component, told by its markers in a fixed order so
// that derived kinds win over their bases (selection box before text box,
// lookup list before drop-down list). Anything without a kind marker,
// including null, is 11.
int TipoComponente(const PInterfaz& componente);

namespace ContadorLineas {
// The next line number for a component created in the running program. The
// numbers start far above the lines of any definition, so they never match a
// component read from the file.
int Siguiente();
}  // namespace ContadorLineas
