/*
 * Keeps a process-wide registry of control factories keyed by the lower-cased class name, so
 * registration, removal, lookup and creation ignore case; CrearPorClase prefixes "T" to the
 * requested type before looking it up.
 */
#include "TFabricaControles.h"

#include <QHash>
#include <QWidget>

namespace {

QHash<QString, TFabricaControl>& Clases() {
  static QHash<QString, TFabricaControl> clases;
  return clases;
}

QString Clave(const QString& nombreClase) { return nombreClase.toLower(); }

}  // namespace

void RegistrarClaseControl(const QString& nombreClase, TFabricaControl fabrica) {
  Clases().insert(Clave(nombreClase), std::move(fabrica));
}

bool QuitarClaseControl(const QString& nombreClase) { return Clases().remove(Clave(nombreClase)) > 0; }

bool ClaseControlRegistrada(const QString& nombreClase) { return Clases().contains(Clave(nombreClase)); }

QWidget* CrearPorClase(const QString& tipo, QWidget* dueno) {
  const auto clase = Clases().constFind(Clave(QStringLiteral("T") + tipo));
  // A registered but empty function counts as no class.
  if (clase == Clases().constEnd() || !*clase) return nullptr;
  QWidget* control = (*clase)(dueno);
  // A factory that did not parent the control inside `dueno` is corrected here.
  if (control && control->parentWidget() != dueno) control->setParent(dueno);
  return control;
}
