// Texts of field values in the user's locale, for controls: shown with
// QLocale() (decimal and group separators, the short date order with a
// four-digit year) and read back in the same way. Integers are shown
// without group separators (years and keys read better so).
#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

class TCampo;

namespace ValorLocal {

// The text of a stored value of the field; "" for NULL.
QString Texto(const TCampo& campo, const QVariant& valor, const QLocale& local = QLocale());
// The stored form of a typed text: numbers, money and dates read in the
// locale (the field's own reading is tried after, so "1500.25" and
// "dd/MM/yyyy" still read); strings as given; an empty text is NULL for
// every type but strings. Throws EConjuntoDatos when the text is no value
// of the field.
QVariant Leer(const TCampo& campo, const QString& texto, const QLocale& local = QLocale());
// A text without the field: numbers and dates in the locale, other values as text.
QString TextoLibre(const QVariant& valor, const QLocale& local = QLocale());
// The locale's short date format with a four-digit year ("dd/MM/yyyy").
QString FormatoFecha(const QLocale& local = QLocale());
// A date typed in the locale's order, with one-or-two-digit day and month
// and a two- or four-digit year; invalid when it is no date.
QDate LeerFecha(const QString& texto, const QLocale& local = QLocale());

}  // namespace ValorLocal
