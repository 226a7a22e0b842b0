// What reading a definition leaves out. The reader is line based and
// tolerant: it never reads a line it does not expect where it stands (a
// comment, an indented item, a component outside a point), and of the lines
// it reads it keeps only the attributes it knows, each up to its closing
// quote. All of that is lost when the program's writer rewrites the
// definition. RevisarLectura lists it, line by line, without changing what
// the reader loads.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "IArchivoEDF.h"

// One finding about a definition, worded for the people who write them.
struct TObservacionEDF {
  int Linea = -1;      // zero-based index of the line; -1 for the whole file
  QString Elemento;    // "componente NOMBRE", "punto NOMBRE", "encabezado" or empty
  QString Atributo;    // empty when the finding is about the whole line
  QString Problema;    // what is wrong
  QString Permitido;   // what is allowed instead; may be empty
  bool Error = true;   // false: a warning
};

namespace LineaElementoEDF {

struct TAtributoLeido {
  QString Nombre;
  QString Crudo;  // the value as written, still escaped
};

struct TTextoSobrante {
  QString Texto;     // what stands outside every attribute
  QString Anterior;  // the attribute it follows; empty at the start
};

// A line read strictly by the syntax the writer produces: `inicio`, then
// every ` Nombre="valor"`, then '>'. What does not fit is collected as
// sobrante, each piece ending where the next attribute begins (where the
// program's reader finds it too).
struct TLineaLeida {
  std::vector<TAtributoLeido> Atributos;
  std::vector<TTextoSobrante> Sobrantes;
  QString SinCerrar;  // the attribute whose value has no closing quote
  bool Terminada = false;  // ends with '>'
};

TLineaLeida Leer(const QString& linea, QStringView inicio);

}  // namespace LineaElementoEDF

namespace RevisionEDF {

// The attributes of a point line and of the header line.
QStringList AtributosPunto();
QStringList AtributosEncabezado();

// The name closest to `nombre` among `conocidos` (same letters in another
// case, or at most two letters apart); empty when none is that close.
QString Parecido(const QString& nombre, const QStringList& conocidos);

// "componente NOMBRE" for an item line, "componente sin nombre" without one.
QString NombreComponente(const QString& lineaItem);

// The indexes of the item lines the program reads components from: those
// that begin with "<Item" among each point's own lines and each subpoint's,
// whatever their visibility.
std::vector<int> LineasItem(IArchivoEDF& archivo);

// Everything the reader skips or drops. Runs on a parsed definition (after
// Analizar); reads only its lines and its points.
std::vector<TObservacionEDF> RevisarLectura(IArchivoEDF& archivo);

}  // namespace RevisionEDF
