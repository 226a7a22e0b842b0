/*
 * Finds what the loader skips or drops in a definition's lines. Leer splits an element line
 * strictly into quoted attributes and leftover text, and RevisarElemento turns one split line into
 * findings against a list of known names; RevisarItem takes those names from the item's kind.
 * RevisarLectura first marks the lines the outline accounts for: each point's and subpoint's
 * opening and closing lines, plus the component lines between them from LineasDeComponentes. It
 * checks those elements, then explains every other non-blank line through LineaNoLeida. The file's
 * lines and points are only read.
 */
#include "RevisionEDF.h"

#include <algorithm>
#include <set>

#include "PropiedadesEDF.h"
#include "TAtributosEDF.h"

namespace LineaElementoEDF {

namespace {

// Only ASCII letters form a name, so a name with a digit, accent or underscore is not an attribute
// and becomes leftover text.
bool EsLetra(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// The length of the attribute name that starts at `p` (after its blank) when
// a `="` follows it; 0 otherwise.
qsizetype NombreEn(const QString& linea, qsizetype p) {
  qsizetype q = p;
  while (q < linea.size() && EsLetra(linea[q])) ++q;
  // The name must be followed at once by `="`, so `Nombre = "x"` or `Nombre='x'` give 0 and are
  // read as leftover.
  if (q == p || q + 1 >= linea.size() || linea[q] != u'=' || linea[q + 1] != u'"') return 0;
  return q - p;
}

// Where the next attribute begins at or after `desde`: a blank followed by a
// name and `="`.
qsizetype ProximoAtributo(const QString& linea, qsizetype desde) {
  for (qsizetype p = desde; p < linea.size(); ++p)
    if (linea[p] == u' ' && NombreEn(linea, p + 1) > 0) return p;
  return -1;
}

}  // namespace

TLineaLeida Leer(const QString& linea, QStringView inicio) {
  TLineaLeida leida;
  // The start tag is matched in any case and anywhere in the line. Without it, the whole line is
  // one leftover piece with no preceding attribute.
  qsizetype p = linea.indexOf(inicio, 0, Qt::CaseInsensitive);
  if (p < 0) {
    leida.Sobrantes.push_back({linea, QString()});
    return leida;
  }
  // Text before the start tag is kept as leftover at the start of the line.
  if (!linea.left(p).trimmed().isEmpty()) leida.Sobrantes.push_back({linea.left(p).trimmed(), QString()});
  p += inicio.size();
  // The element's end: a '>' closing the line, after the last attribute.
  const qsizetype fin = linea.endsWith(u'>') ? linea.size() - 1 : linea.size();
  // This records only the final '>'. An unclosed value below clears it again.
  leida.Terminada = fin < linea.size();
  QString anterior;
  while (p < fin) {
    // An attribute starts only at a blank followed by a name and `="`; anything else at p is
    // leftover.
    const qsizetype largo = linea[p] == u' ' ? NombreEn(linea, p + 1) : 0;
    if (largo == 0) {
      const qsizetype proximo = ProximoAtributo(linea, p);
      // The piece runs to the next place an attribute could begin, or to the end. Since p itself
      // was rejected, hasta is past p and the loop always advances. Example: in `<Item Nombre="a"
      // x Tipo="1">` the piece after Nombre's quote is ` x`, kept as «x» with Anterior Nombre.
      const qsizetype hasta = proximo < 0 || proximo > fin ? fin : proximo;
      const QString texto = linea.mid(p, hasta - p);
      if (!texto.trimmed().isEmpty()) leida.Sobrantes.push_back({texto.trimmed(), anterior});
      p = hasta;
      continue;
    }
    const QString nombre = linea.mid(p + 1, largo);
    // The value starts after the blank, the name, '=' and the opening quote.
    const qsizetype valor = p + 1 + largo + 2;
    // The first quote after the opening one closes the value; nothing is unescaped here.
    const qsizetype cierre = linea.indexOf(u'"', valor);
    if (cierre < 0) {
      // An unclosed value takes the rest of the line, '>' included, and ends the reading.
      leida.SinCerrar = nombre;
      leida.Atributos.push_back({nombre, linea.mid(valor)});
      leida.Terminada = false;
      return leida;
    }
    leida.Atributos.push_back({nombre, linea.mid(valor, cierre - valor)});
    // This lets leftover text after this quote name the attribute it follows.
    anterior = nombre;
    p = cierre + 1;
  }
  return leida;
}

}  // namespace LineaElementoEDF

namespace RevisionEDF {

namespace {

using LineaElementoEDF::TLineaLeida;

// Case-insensitive edit distance, where each insertion, deletion or substitution costs 1, kept in
// two rows of b's length plus one. Example: «Nombr» against «nombre» costs 1, and «Titulo» against
// «titulo» costs 0.
int Distancia(const QString& a, const QString& b) {
  std::vector<int> previa(size_t(b.size()) + 1), actual(size_t(b.size()) + 1);
  for (size_t j = 0; j < previa.size(); ++j) previa[j] = int(j);
  for (qsizetype i = 1; i <= a.size(); ++i) {
    actual[0] = int(i);
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const int cambio = a[i - 1].toLower() == b[j - 1].toLower() ? 0 : 1;
      actual[size_t(j)] = std::min({previa[size_t(j)] + 1, actual[size_t(j - 1)] + 1, previa[size_t(j - 1)] + cambio});
    }
    std::swap(previa, actual);
  }
  return previa[size_t(b.size())];
}

QString PermitidoAtributo(const QString& nombre, const QStringList& conocidos) {
  const QString parecido = Parecido(nombre, conocidos);
  // A close name becomes a question; otherwise the full list of known names is given.
  if (!parecido.isEmpty()) return QStringLiteral("¿quiso decir %1?").arg(parecido);
  return QStringLiteral("los nombres válidos aquí son %1").arg(conocidos.join(QStringLiteral(", ")));
}

// The findings of one element line: text outside the attributes, a value
// without its closing quote, unknown and repeated attributes.
void RevisarElemento(const TLineaLeida& leida, int linea, const QString& elemento, const QStringList& conocidos,
                     std::vector<TObservacionEDF>& observaciones) {
  for (const auto& s : leida.Sobrantes) {
    // Leftover with no preceding attribute stands before the first attribute or in place of one.
    // Leftover after an attribute stands past its closing quote.
    if (s.Anterior.isEmpty())
      observaciones.push_back({linea, elemento, QString(),
                               QStringLiteral("texto fuera de los atributos: «%1» se descarta").arg(s.Texto),
                               QStringLiteral("cada atributo se escribe Nombre=\"valor\", separado por un espacio")});
    else
      observaciones.push_back(
          {linea, elemento, s.Anterior,
           QStringLiteral("texto después de las comillas de cierre: «%1» se descarta").arg(s.Texto),
           QStringLiteral("dentro de un valor las comillas se escriben &#34;, < y > como &#60; y &#62;")});
  }
  // An unclosed value also leaves the line unterminated. Only the unclosed value is reported, so
  // the line gets one finding rather than two.
  if (!leida.SinCerrar.isEmpty())
    observaciones.push_back({linea, elemento, leida.SinCerrar, QStringLiteral("el valor no tiene comillas de cierre"),
                             QStringLiteral("cada valor termina con \" en la misma línea")});
  else if (!leida.Terminada)
    observaciones.push_back({linea, elemento, QString(), QStringLiteral("la línea no termina con >"),
                             QStringLiteral("el último atributo va seguido de >")});
  std::set<QString> vistos;
  for (const auto& a : leida.Atributos) {
    // Names are compared exactly, case included. A repeat is reported as such and is not checked
    // against the known names again.
    if (!vistos.insert(a.Nombre).second) {
      observaciones.push_back({linea, elemento, a.Nombre,
                               QStringLiteral("atributo repetido: solo se lee el primero, este se descarta"),
                               QStringLiteral("cada atributo una vez por línea")});
      continue;
    }
    if (!conocidos.contains(a.Nombre))
      observaciones.push_back({linea, elemento, a.Nombre, QStringLiteral("atributo desconocido: su valor se descarta"),
                               PermitidoAtributo(a.Nombre, conocidos)});
  }
}

// Returns the first attribute of that exact name, unescaped. A value that fails to unescape is
// returned as written, and an absent attribute reads as empty, like an empty one.
QString Valor(const TLineaLeida& leida, QStringView nombre) {
  for (const auto& a : leida.Atributos)
    if (a.Nombre == nombre) {
      try {
        return ValorEDF::Desescapar(a.Crudo);
      } catch (const EValorEDF&) {
        return a.Crudo;
      }
    }
  return QString();
}

QString NombreElemento(const TLineaLeida& leida, const QString& clase) {
  const QString nombre = Valor(leida, u"Nombre");
  return nombre.isEmpty() ? clase + QStringLiteral(" sin nombre") : clase + u' ' + nombre;
}

void RevisarItem(const QString& texto, int linea, std::vector<TObservacionEDF>& observaciones) {
  const TLineaLeida leida = LineaElementoEDF::Leer(texto, u"<Item");
  const QString elemento = NombreElemento(leida, QStringLiteral("componente"));
  int tipo = 0;
  try {
    tipo = ValorEDF::Entero(Valor(leida, u"Tipo"));
  } catch (const EValorEDF&) {
    // The kind cannot be read: only the syntax is looked at here.
    RevisarElemento(leida, linea, elemento, {}, observaciones);
    return;
  }
  const auto atributos = PropiedadesEDF::AtributosTipo(tipo);
  // AtributosTipo is empty for the plain group too. The line then gets one finding on Tipo, and
  // its other attributes are not checked.
  if (atributos.empty()) {
    observaciones.push_back({linea, elemento, QStringLiteral("Tipo"),
                             QStringLiteral("%1 no es un tipo de componente: el componente se descarta").arg(tipo),
                             QStringLiteral("tipos de 0 a 10 y de 12 a 18")});
    return;
  }
  QStringList conocidos;
  // The known names are those a new component of this kind writes, so the check follows
  // PropiedadesEDF's groups.
  for (const auto& a : atributos) conocidos << a.Nombre;
  RevisarElemento(leida, linea, elemento, conocidos, observaciones);
}

// The lines the program reads components from: each point's own lines and
// each subpoint's, whatever their visibility.
std::vector<char> LineasDeComponentes(IArchivoEDF& archivo, int total) {
  std::vector<char> leidas(size_t(total), 0);
  // Bounds are clamped and computed in long long, so stale or negative outline numbers neither
  // index outside the vector nor overflow.
  auto marcar = [&](long long desde, long long hasta) {
    for (long long i = std::max(desde, 0LL); i <= std::min(hasta, total - 1LL); ++i) leidas[size_t(i)] = 1;
  };
  for (int p = 0; p < archivo.CantidadPuntos(); ++p) {
    const PPunto punto = archivo.ObtenerPunto(p);
    const long long linea = punto->ObtenerLinea();
    if (punto->CantidadSubpuntos() == 0) {
      marcar(linea + 1, linea + punto->ObtenerLineas() - 2);
      continue;
    }
    // With subpoints, these are only the parent's lines before its first subpoint plus each
    // subpoint's inner lines. Lines between the last subpoint and the parent's close stay
    // unmarked.
    marcar(linea + 1, punto->ObtenerSubpunto(0)->ObtenerLinea() - 1LL);
    for (int s = 0; s < punto->CantidadSubpuntos(); ++s) {
      const PPunto sub = punto->ObtenerSubpunto(s);
      marcar(sub->ObtenerLinea() + 1LL, 0LL + sub->ObtenerLinea() + sub->ObtenerLineas() - 2);
    }
  }
  return leidas;
}

// Why a line the reader does not read is there.
TObservacionEDF LineaNoLeida(const QString& texto, int linea, bool enComponentes) {
  const QString limpio = texto.trimmed();
  const QString donde = enComponentes ? QStringLiteral("el programa no la lee y al reescribir se pierde")
                                      : QStringLiteral("está fuera de los componentes de un punto y el programa no la lee");
  if (limpio.startsWith(u"<!--"))
    return {linea, QString(), QString(), QStringLiteral("comentario: ") + donde,
            QStringLiteral("el formato no admite comentarios; use el atributo Detalle del punto")};
  // The tests run in order. The indented item test comes before the plain one, since only the
  // untrimmed text tells them apart.
  if (limpio.startsWith(u"<Item") && limpio != texto)
    return {linea, RevisionEDF::NombreComponente(limpio), QString(),
            QStringLiteral("línea sangrada: ") + donde, QStringLiteral("cada línea empieza en la primera columna")};
  if (limpio.startsWith(u"<Item"))
    return {linea, RevisionEDF::NombreComponente(limpio), QString(), QStringLiteral("componente: ") + donde,
            QStringLiteral("los componentes van entre la línea de su punto y la de su primer subpunto, o dentro de un "
                           "subpunto")};
  if (limpio.startsWith(u"</Item>"))
    return {linea, QString(), QString(), QStringLiteral("</Item> sin su línea <Item: ") + donde,
            QStringLiteral("cada componente ocupa una línea <Item ...> seguida de </Item>")};
  // </Punto> is matched in any case; the other prefixes only as written.
  if (limpio.startsWith(u"</Punto>", Qt::CaseInsensitive))
    return {linea, QString(), QString(), QStringLiteral("</Punto> que no cierra ningún punto"),
            QStringLiteral("un </Punto> por cada línea <Punto")};
  // Only the first 60 characters of an unrecognised line are quoted.
  return {linea, QString(), QString(), QStringLiteral("línea no reconocida: «%1»: ").arg(limpio.left(60)) + donde,
          QStringLiteral("líneas <Punto ...>, <Item ...>, </Item> y </Punto>")};
}

}  // namespace

std::vector<int> LineasItem(IArchivoEDF& archivo) {
  const QStringList& lineas = archivo.ObtenerLineas();
  const std::vector<char> componentes = LineasDeComponentes(archivo, int(lineas.size()));
  std::vector<int> items;
  for (int i = 0; i < int(lineas.size()); ++i)
    if (componentes[size_t(i)] && lineas[i].startsWith(u"<Item")) items.push_back(i);
  return items;
}

// These are the ten names LeerAtributosPunto reads and LineaPunto writes; any other name on a
// point line is reported as unknown.
QStringList AtributosPunto() {
  return {QStringLiteral("Nombre"),        QStringLiteral("Resumen"),         QStringLiteral("Titulo"),
          QStringLiteral("Detalle"),       QStringLiteral("FondoEstatico"),   QStringLiteral("Visible"),
          QStringLiteral("SiempreActivado"), QStringLiteral("Condicion"),    QStringLiteral("OperadorOR"),
          QStringLiteral("Modulos")};
}

QStringList AtributosEncabezado() {
  return {QStringLiteral("Nombre"), QStringLiteral("Resumen"), QStringLiteral("Titulo"), QStringLiteral("Detalle")};
}

QString Parecido(const QString& nombre, const QStringList& conocidos) {
  QString mejor;
  // Starting at 3 with a strict comparison admits distances 0 to 2. On a tie, the earlier name in
  // the list wins.
  int distancia = 3;
  for (const QString& c : conocidos) {
    const int d = Distancia(nombre, c);
    if (d < distancia) {
      distancia = d;
      mejor = c;
    }
  }
  return mejor;
}

QString NombreComponente(const QString& lineaItem) {
  return NombreElemento(LineaElementoEDF::Leer(lineaItem, u"<Item"), QStringLiteral("componente"));
}

std::vector<TObservacionEDF> RevisarLectura(IArchivoEDF& archivo) {
  std::vector<TObservacionEDF> observaciones;
  const QStringList& lineas = archivo.ObtenerLineas();
  const int total = int(lineas.size());
  const std::vector<char> componentes = LineasDeComponentes(archivo, total);

  std::vector<char> estructura(size_t(total), 0);
  std::vector<PPunto> puntos;
  for (int p = 0; p < archivo.CantidadPuntos(); ++p) {
    const PPunto punto = archivo.ObtenerPunto(p);
    puntos.push_back(punto);
    // Points and subpoints go into one list, so their opening and closing lines are handled alike.
    for (int s = 0; s < punto->CantidadSubpuntos(); ++s) puntos.push_back(punto->ObtenerSubpunto(s));
  }
  for (const PPunto& punto : puntos) {
    const int linea = punto->ObtenerLinea();
    const int cierre = linea + punto->ObtenerLineas() - 1;
    // Outline numbers outside the lines are skipped rather than indexed. A closing line is only
    // marked, not checked.
    if (linea >= 0 && linea < total) {
      estructura[size_t(linea)] = 1;
      const TLineaLeida leida = LineaElementoEDF::Leer(lineas[linea], u"<Punto");
      RevisarElemento(leida, linea, NombreElemento(leida, QStringLiteral("punto")), AtributosPunto(), observaciones);
    }
    if (cierre >= 0 && cierre < total) estructura[size_t(cierre)] = 1;
  }

  for (int i = 0; i < total; ++i) {
    const QString& texto = lineas[i];
    if (estructura[size_t(i)] || texto.trimmed().isEmpty()) continue;
    if (i == 0 && texto.contains(u"<?xml", Qt::CaseInsensitive)) continue;
    if (i == 1 && texto.startsWith(u"<Vedav")) {
      RevisarElemento(LineaElementoEDF::Leer(texto, u"<Vedav"), i, QStringLiteral("encabezado"),
                      AtributosEncabezado(), observaciones);
      continue;
    }
    if (texto.trimmed() == u"</Vedav>") continue;
    // An item line is checked only where the loader reads items. The same text elsewhere is
    // explained by LineaNoLeida.
    if (componentes[size_t(i)] && texto.startsWith(u"<Item")) {
      RevisarItem(texto, i, observaciones);
      continue;
    }
    // The closing line of an item, right after it: the item line answers
    // for both.
    if (texto.trimmed() == u"</Item>" && i > 0 && lineas[i - 1].trimmed().startsWith(u"<Item")) continue;
    observaciones.push_back(LineaNoLeida(texto, i, componentes[size_t(i)] != 0));
  }
  // Point findings were added before the line pass. The stable sort orders everything by line and
  // keeps each line's findings in the order found.
  std::stable_sort(observaciones.begin(), observaciones.end(),
                   [](const TObservacionEDF& a, const TObservacionEDF& b) { return a.Linea < b.Linea; });
  return observaciones;
}

}  // namespace RevisionEDF
