/*
 * Escapes, unescapes and parses attribute values, and reads and writes the attributes of one
 * element line. TAtributosLinea finds every name once in its constructor, so later lookups only
 * scan that index. TEscritorAtributos appends attributes to a line being built. Reading goes
 * Crudo, then Desescapar or ValorEDF::Entero; writing goes Texto, Escapar, then Crudo. A text
 * written by Texto reads back unchanged through TAtributosLinea::Texto, because Escapar only makes
 * codes below 128 that Desescapar maps back to the same characters.
 */
#include "TAtributosEDF.h"

#include <limits>

#include "TLineasEDF.h"

namespace ValorEDF {

namespace {

bool EsDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// 13 and 10 are CR and LF; escaping them keeps a value on one line, and escaping the quote and
// angle brackets keeps it from closing the attribute or element.
bool Escapado(char16_t c) { return c == 13 || c == 10 || c == u'"' || c == u'<' || c == u'>'; }

void AgregarCodigo(QString& destino, int codigo) {
  destino += u"&#";
  destino += QString::number(codigo);
  destino += u';';
}

}  // namespace

QString Escapar(QStringView texto) {
  QString resultado;
  resultado.reserve(texto.size() + 8);
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const char16_t c = texto[i].unicode();
    // Example: "a&#b" becomes "a&#38;#b", while a lone '&' as in "a&b" stays as it is.
    if (Escapado(c))
      AgregarCodigo(resultado, c);
    else if (c == u'&' && i + 1 < texto.size() && texto[i + 1] == u'#')
      AgregarCodigo(resultado, c);
    else
      resultado += QChar(c);
  }
  return resultado;
}

QString Desescapar(QStringView valor) {
  // A value without '&' has nothing to unescape and is returned as a copy without scanning
  // further.
  const qsizetype primero = valor.indexOf(u'&');
  if (primero < 0) return valor.toString();
  QString resultado;
  resultado.reserve(valor.size());
  resultado += valor.left(primero);
  for (qsizetype i = primero; i < valor.size(); ++i) {
    const QChar c = valor[i];
    // An '&' that is not followed by '#' is ordinary text and is copied as it is.
    if (c != u'&' || i + 1 >= valor.size() || valor[i + 1] != u'#') {
      resultado += c;
      continue;
    }
    qsizetype j = i + 2;
    int codigo = 0;
    while (j < valor.size() && EsDigito(valor[j])) {
      codigo = codigo * 10 + (valor[j].unicode() - u'0');
      // The check runs after every digit, so a long run of digits throws before the int can
      // overflow.
      if (codigo > 255) throw EValorEDF("código de carácter mayor que 255");
      ++j;
    }
    // No digits, as in "&#;", or digits that reach the end of the value without a ';' both throw.
    if (j == i + 2 || j >= valor.size() || valor[j] != u';') throw EValorEDF("secuencia &# sin cerrar");
    resultado += LineasEDF::Caracter1252(static_cast<unsigned char>(codigo));
    // j stands on the ';', so the loop's ++i continues after the sequence.
    i = j;
  }
  return resultado;
}

int Entero(QStringView valor) {
  if (valor.isEmpty()) return 0;
  qsizetype i = 0;
  bool negativo = false;
  if (valor[0] == u'-' || valor[0] == u'+') {
    negativo = valor[0] == u'-';
    i = 1;
  }
  if (i >= valor.size()) throw EValorEDF("entero vacío");
  long long n = 0;
  for (; i < valor.size(); ++i) {
    if (!EsDigito(valor[i])) throw EValorEDF("entero no válido");
    n = n * 10 + (valor[i].unicode() - u'0');
    // The limit is one above the int maximum so that "-2147483648" is accepted. The positive case
    // is checked after the sign is applied: "+2147483648" throws there.
    if (n > std::numeric_limits<int>::max() + 1LL) throw EValorEDF("entero fuera de rango");
  }
  if (negativo) n = -n;
  if (n > std::numeric_limits<int>::max()) throw EValorEDF("entero fuera de rango");
  return int(n);
}

QStringList DividirLista(const QString& texto) {
  if (texto.isEmpty()) return {};
  return texto.split(QStringLiteral("\r\n"));
}

}  // namespace ValorEDF

TAtributosLinea::TAtributosLinea(const QString& linea) : linea_(linea) {
  const QChar* d = linea_.constData();
  const qsizetype n = linea_.size();
  entradas_.reserve(48);
  // q starts at 1 because a name needs at least one character before '='. q + 1 < n leaves room
  // for the quote after it.
  for (qsizetype q = 1; q + 1 < n; ++q) {
    if (d[q] != u'=' || d[q + 1] != u'"') continue;
    // The name is the run of letters before '=', and a blank must stand
    // before it: the same places a search for ` Name="` finds.
    qsizetype p = q;
    while (p > 0 && ((d[p - 1] >= u'A' && d[p - 1] <= u'Z') || (d[p - 1] >= u'a' && d[p - 1] <= u'z'))) --p;
    if (p == q || p == 0 || d[p - 1] != u' ') continue;
    const qsizetype valor = q + 2;
    // A value without a closing quote is kept, running to the end of the line with cerrado false.
    // The error is raised only when Crudo asks for that value.
    const qsizetype cierre = linea_.indexOf(u'"', valor);
    const QStringView nombre(d + p, q - p);
    bool repetido = false;
    for (const auto& e : entradas_)
      if (QStringView(d + e.nombre, e.largoNombre) == nombre) repetido = true;
    // Only the first occurrence of a repeated name is indexed, so lookups always return it.
    if (!repetido)
      entradas_.push_back({p, q - p, valor, cierre < 0 ? n - valor : cierre - valor, cierre >= 0});
    // A value is not searched for names of its own unless the line is broken
    // (no closing quote), where the search may find names inside it.
    if (cierre >= 0) q = cierre;
  }
}

const TAtributosLinea::TEntrada* TAtributosLinea::Buscar(QStringView nombre) const {
  const size_t total = entradas_.size();
  // With no entries the loop does not run, so the modulo is never taken by zero and the result is
  // null.
  for (size_t k = 0; k < total; ++k) {
    const size_t i = (proxima_ + k) % total;
    const TEntrada& e = entradas_[i];
    if (QStringView(linea_.constData() + e.nombre, e.largoNombre) == nombre) {
      // The next search begins after this entry and wraps around, so reading attributes in written
      // order finds each one on its first comparison.
      proxima_ = i + 1;
      return &e;
    }
  }
  return nullptr;
}

std::optional<QStringView> TAtributosLinea::Crudo(QStringView nombre) const {
  const TEntrada* e = Buscar(nombre);
  if (!e) return std::nullopt;
  if (!e->cerrado) throw EValorEDF("valor sin comillas de cierre");
  return QStringView(linea_.constData() + e->valor, e->largoValor);
}

QString TAtributosLinea::Texto(QStringView nombre) const {
  auto crudo = Crudo(nombre);
  return crudo ? ValorEDF::Desescapar(*crudo) : QString();
}

int TAtributosLinea::Entero(QStringView nombre) const {
  auto crudo = Crudo(nombre);
  if (!crudo) return 0;
  // Skipping Desescapar when there is no '&' avoids building a copy for the common plain number.
  if (!crudo->contains(u'&')) return ValorEDF::Entero(*crudo);
  return ValorEDF::Entero(ValorEDF::Desescapar(*crudo));
}

std::uint8_t TAtributosLinea::Byte(QStringView nombre) const {
  const int valor = Entero(nombre);
  if (valor < 0 || valor > 255) throw EValorEDF("byte fuera de rango");
  return std::uint8_t(valor);
}

bool TAtributosLinea::Booleano(QStringView nombre, bool ausente) const {
  auto crudo = Crudo(nombre);
  if (!crudo) return ausente;
  // Only the exact value "1" is true, so "01", "true" or an empty value all read as false.
  if (!crudo->contains(u'&')) return *crudo == u"1";
  return ValorEDF::Desescapar(*crudo) == u"1";
}

QStringList TAtributosLinea::Lista(QStringView nombre) const { return ValorEDF::DividirLista(Texto(nombre)); }

void TEscritorAtributos::Crudo(QStringView nombre, QStringView valor) {
  // The value is appended as given, with no escaping; only Texto and Lista escape it first.
  linea_ += u' ';
  linea_ += nombre;
  linea_ += u"=\"";
  linea_ += valor;
  linea_ += u'"';
}

void TEscritorAtributos::Texto(QStringView nombre, QStringView valor) { Crudo(nombre, ValorEDF::Escapar(valor)); }

void TEscritorAtributos::Entero(QStringView nombre, int valor) { Crudo(nombre, QString::number(valor)); }

void TEscritorAtributos::Booleano(QStringView nombre, bool valor) { Crudo(nombre, valor ? u"1" : u"0"); }

void TEscritorAtributos::Lista(QStringView nombre, const QStringList& lineas) {
  Texto(nombre, lineas.join(QStringLiteral("\r\n")));
}
