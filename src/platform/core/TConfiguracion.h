// The per-user settings store: named sections, each holding named values.
// Backed by an INI file at Entorno::ArchivoConfiguracion() (by default
// <XDG config>/sisORVALEN/Vedav/RudoZuzez.ini); a section is an INI group.
// Integers and Booleans are stored as integers (a Boolean as 0 or 1), strings
// as text.
//
// A value missing from the user's store is read from the system-wide file an
// organisation edits (Entorno::ArchivoConfiguracionSistema()); writes go only
// to the user's store, and ExisteValor looks only there.
//
// Every call opens the store afresh, so a test that moves the settings file
// is followed at once. Reading never fails: a missing value, or one that is
// not of the asked type, gives the default. Writes are saved through a
// temporary file, so an interrupted write never leaves a broken store.
#pragma once

#include <QString>

class TConfiguracion {
 public:
  int LeerEntero(const QString& seccion, const QString& identificador, int defecto) const;
  bool LeerBooleano(const QString& seccion, const QString& identificador, bool defecto) const;
  QString LeerCadena(const QString& seccion, const QString& identificador, const QString& defecto) const;

  // Write a value, creating its section when needed; false when the store
  // could not be saved.
  bool EscribirEntero(const QString& seccion, const QString& identificador, int valor);
  bool EscribirBooleano(const QString& seccion, const QString& identificador, bool valor);
  bool EscribirCadena(const QString& seccion, const QString& identificador, const QString& valor);

  // True when the section holds a value of that name.
  bool ExisteValor(const QString& seccion, const QString& identificador) const;
};
