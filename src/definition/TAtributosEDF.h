// The attribute syntax of definition lines: values, escapes, and the reading
// and writing of the attributes of one element line.
//
// An attribute is written as a blank, its name, '="', its value and '"'. Texts
// are escaped: CR, LF, '"', '<' and '>' become "&#" + decimal code + ";" and
// so does an '&' that stands before a '#', so that a text that holds "&#"
// reads back unchanged. Integers are decimal; Booleans "1" and "0"; lists are
// their lines joined with CR LF, then escaped.
//
// Reading never reads outside the line; a value that cannot be read throws
// EValorEDF, and the caller decides which message that is.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

class EValorEDF : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace ValorEDF {

QString Escapar(QStringView texto);
// Replaces every "&#" digits ";" by the Windows-1252 character of that code.
// Throws EValorEDF for an "&#" not followed by digits and ";" within the
// value, or a code above 255.
QString Desescapar(QStringView valor);
// Optional sign and decimal digits within 32 bits; empty is 0. Throws
// EValorEDF otherwise.
int Entero(QStringView valor);
// Empty is the empty list; otherwise the lines between CR LF pairs.
QStringList DividirLista(const QString& texto);

}  // namespace ValorEDF

// The attributes of one line, indexed once. An attribute is found as the
// first place where the line holds a blank, its name and '="' (names are
// case-sensitive); its value runs to the next '"'.
class TAtributosLinea {
 public:
  explicit TAtributosLinea(const QString& linea);

  // The raw value, or nothing when the attribute is absent. Throws EValorEDF
  // when the value has no closing '"'.
  std::optional<QStringView> Crudo(QStringView nombre) const;
  bool Contiene(QStringView nombre) const { return Buscar(nombre) != nullptr; }

  // Absent values: empty text, 0, the given Boolean, the empty list.
  QString Texto(QStringView nombre) const;
  int Entero(QStringView nombre) const;
  // An integer 0..255.
  std::uint8_t Byte(QStringView nombre) const;
  // "1" is true, any other value false.
  bool Booleano(QStringView nombre, bool ausente) const;
  QStringList Lista(QStringView nombre) const;

 private:
  struct TEntrada {
    qsizetype nombre, largoNombre, valor, largoValor;
    bool cerrado;
  };
  const TEntrada* Buscar(QStringView nombre) const;

  QString linea_;
  std::vector<TEntrada> entradas_;
  // Attributes are usually asked for in written order: the search starts
  // after the last one found.
  mutable size_t proxima_ = 0;
};

// Builds an element line: the start ("<Item"), the attributes, then ">".
class TEscritorAtributos {
 public:
  explicit TEscritorAtributos(const QString& inicio) : linea_(inicio) { linea_.reserve(512); }

  void Texto(QStringView nombre, QStringView valor);
  void Entero(QStringView nombre, int valor);
  void Booleano(QStringView nombre, bool valor);
  void Lista(QStringView nombre, const QStringList& lineas);
  QString Terminar() const { return linea_ + u'>'; }

 private:
  void Crudo(QStringView nombre, QStringView valor);
  QString linea_;
};
