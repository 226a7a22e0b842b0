// A typed field of a dataset. The field holds no value of its own: it reads
// and writes the dataset's current row (or its edit buffer while the dataset is
// editing or inserting). An invalid QVariant is NULL; every stored value has
// the canonical Qt type of its field type (see TTipoDato).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

#include "TImporte.h"

class TConjuntoDatos;

// Field types and the QVariant type their values are stored as.
enum class TTipoDato {
  Entero,       // int, 32 bits
  EnteroCorto,  // int, -32768..32767
  EnteroLargo,  // qlonglong
  Cadena,       // QString of at most Tamano characters
  Moneda,       // TImporte (exact, four decimals)
  Flotante,     // double
  Fecha,        // QDate
  FechaHora,    // QDateTime
  Logico,       // bool
};

class TCampo {
 public:
  TCampo(TConjuntoDatos& conjunto, const QString& nombre, TTipoDato tipo, int tamano, int indice);
  TCampo(const TCampo&) = delete;
  TCampo& operator=(const TCampo&) = delete;

  const QString& Nombre() const { return nombre_; }
  TTipoDato Tipo() const { return tipo_; }
  // Width of a string field in characters; 0 for every other type.
  int Tamano() const { return tamano_; }
  // Position among the dataset's fields, from 0.
  int Indice() const { return indice_; }
  TConjuntoDatos& Conjunto() const { return conjunto_; }
  bool EsEntero() const;   // Entero, EnteroCorto or EnteroLargo
  bool EsNumerico() const; // an integer type, Moneda or Flotante

  // Current value: the edit buffer while the dataset edits or inserts, else
  // the current row's stored value; NULL on an empty or closed dataset.
  QVariant Valor() const;
  // The value as loaded: the current row's value at the last checkpoint of its
  // table (see TTablaMemoria); NULL for a row being inserted.
  QVariant ValorAnterior() const;
  bool EsNulo() const { return !Valor().isValid(); }

  // Setters need the dataset in edit or insert state and a field that is not
  // read-only; they convert the value to the field's type (Convertir) and
  // throw EConjuntoDatos when that fails. A string longer than the field is
  // cut to its width.
  void FijarValor(const QVariant& valor);
  void Limpiar() { FijarValor(QVariant()); }
  // A text typed by the user: numbers are read with the separators of the
  // user's locale (QLocale()), so with Spanish settings "1.500" is 1500 and
  // "1.500,25" is 1500.25; a text that is not a number there throws
  // EValorNoValido. Other types are read as Convertir reads texts.
  void FijarComoTexto(const QString& texto);
  void FijarComoEntero(qint64 valor) { FijarValor(QVariant::fromValue<qlonglong>(valor)); }
  void FijarComoFlotante(double valor) { FijarValor(valor); }
  void FijarComoMoneda(TImporte valor) { FijarValor(QVariant::fromValue(valor)); }
  void FijarComoLogico(bool valor) { FijarValor(valor); }
  void FijarComoFecha(const QDate& valor) { FijarValor(valor); }
  void FijarComoFechaHora(const QDateTime& valor) { FijarValor(valor); }

  // Getters: NULL reads as "", 0, false or an invalid date; a value that
  // cannot be read as the asked type throws EConjuntoDatos.
  QString ComoTexto() const { return Texto(Valor()); }
  qint64 ComoEntero() const;
  double ComoFlotante() const;
  TImporte ComoMoneda() const;
  bool ComoLogico() const;
  QDate ComoFecha() const;
  QDateTime ComoFechaHora() const;
  // Text shown by controls; the same as ComoTexto.
  QString TextoMostrado() const { return ComoTexto(); }

  // A value in this field's stored form. Texts are the program's own (engine
  // values, scripts): numbers with a decimal point, or a decimal comma when
  // there is no point, whatever the user's locale; an empty text is NULL for
  // every type but Cadena.
  QVariant Convertir(const QVariant& valor) const;
  // The text of a value of this field: integers in decimal, floats and money
  // with a decimal comma, dates "dd/MM/yyyy", date-times "dd/MM/yyyy HH:mm:ss",
  // Booleans "Verdadero"/"Falso"; "" for NULL.
  QString Texto(const QVariant& valor) const;

  // Default value given to the field of a new row by its table (NULL: none).
  const QVariant& ValorPredeterminado() const { return predeterminado_; }
  void FijarValorPredeterminado(const QVariant& valor) { predeterminado_ = valor; }
  bool Requerido() const { return requerido_; }
  void FijarRequerido(bool requerido) { requerido_ = requerido; }
  bool SoloLectura() const { return soloLectura_; }
  void FijarSoloLectura(bool soloLectura) { soloLectura_ = soloLectura; }
  // Caption for grids and reports; the name when not set.
  QString Titulo() const { return titulo_.isEmpty() ? nombre_ : titulo_; }
  void FijarTitulo(const QString& titulo) { titulo_ = titulo; }

  // Raised after the field's value was set.
  std::function<void(TCampo&)> AlCambiar;

 private:
  QVariant LeerTextoLocal(const QString& texto) const;

  TConjuntoDatos& conjunto_;
  QString nombre_;
  TTipoDato tipo_;
  int tamano_;
  int indice_;
  QVariant predeterminado_;
  bool requerido_ = false;
  bool soloLectura_ = false;
  QString titulo_;
};
