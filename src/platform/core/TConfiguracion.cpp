/*
 * Reads and writes INI values through QSettings, building a new QSettings on every call so nothing
 * is cached between calls. Every typed reader goes through Leer, which tries the user's file and
 * falls back to the system file only when the user's value is absent, then parses the value's text
 * form. Every writer goes through Escribir, which touches only the user's file, flushes at once
 * and reports the store's status.
 */
#include "TConfiguracion.h"

#include <QSettings>
#include <QVariant>

#include "TEntorno.h"

namespace {

// An invalid QVariant here means the key is absent from that group; callers use it to fall back or
// to return their default.
QVariant LeerDe(const QString& archivo, const QString& seccion, const QString& identificador) {
  QSettings almacen(archivo, QSettings::IniFormat);
  almacen.beginGroup(seccion);
  return almacen.value(identificador);
}

// The user's value, else the organisation's.
QVariant Leer(const QString& seccion, const QString& identificador) {
  const QVariant propio = LeerDe(Entorno::ArchivoConfiguracion(), seccion, identificador);
  if (propio.isValid()) return propio;
  return LeerDe(Entorno::ArchivoConfiguracionSistema(), seccion, identificador);
}

bool Escribir(const QString& seccion, const QString& identificador, const QVariant& valor) {
  QSettings almacen(Entorno::ArchivoConfiguracion(), QSettings::IniFormat);
  almacen.beginGroup(seccion);
  almacen.setValue(identificador, valor);
  almacen.endGroup();
  almacen.sync();
  // sync() comes before status() so that a failure to save the file is reported by this call.
  return almacen.status() == QSettings::NoError;
}

}  // namespace

int TConfiguracion::LeerEntero(const QString& seccion, const QString& identificador, int defecto) const {
  const QVariant valor = Leer(seccion, identificador);
  if (!valor.isValid()) return defecto;
  bool ok = false;
  // The text form is parsed, so " 42 " gives 42, while "4x" or "" fails to parse and gives the
  // default.
  const int entero = valor.toString().trimmed().toInt(&ok);
  return ok ? entero : defecto;
}

bool TConfiguracion::LeerBooleano(const QString& seccion, const QString& identificador, bool defecto) const {
  const QVariant valor = Leer(seccion, identificador);
  if (!valor.isValid()) return defecto;
  const QString texto = valor.toString().trimmed();
  bool ok = false;
  // Any integer counts, not just 0 and 1: "0" is false, while "2" and "-1" are true.
  const int entero = texto.toInt(&ok);
  if (ok) return entero != 0;
  // A hand-edited store may say true or false.
  if (texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (texto.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  return defecto;
}

QString TConfiguracion::LeerCadena(const QString& seccion, const QString& identificador,
                                   const QString& defecto) const {
  const QVariant valor = Leer(seccion, identificador);
  return valor.isValid() ? valor.toString() : defecto;
}

bool TConfiguracion::EscribirEntero(const QString& seccion, const QString& identificador, int valor) {
  return Escribir(seccion, identificador, valor);
}

bool TConfiguracion::EscribirBooleano(const QString& seccion, const QString& identificador, bool valor) {
  // Stored as 1 or 0, so LeerEntero on the same key reads 1 or 0 and LeerBooleano also accepts it.
  return Escribir(seccion, identificador, valor ? 1 : 0);
}

bool TConfiguracion::EscribirCadena(const QString& seccion, const QString& identificador, const QString& valor) {
  return Escribir(seccion, identificador, valor);
}

bool TConfiguracion::ExisteValor(const QString& seccion, const QString& identificador) const {
  // A value present only in the system file gives false here, even though the Leer* methods return
  // it.
  return LeerDe(Entorno::ArchivoConfiguracion(), seccion, identificador).isValid();
}
