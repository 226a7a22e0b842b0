/*
 * Looks up a data module's components by scanning its direct children on every call. Unnamed
 * children are skipped, and the name search ignores case and returns the first match.
 */
#include "TModuloDatos.h"

TModuloDatos::TModuloDatos(QObject* padre) : QObject(padre) {}

TModuloDatos::~TModuloDatos() = default;

QList<QObject*> TModuloDatos::Componentes() const {
  QList<QObject*> componentes;
  for (QObject* hijo : children())
    if (!hijo->objectName().isEmpty()) componentes.append(hijo);
  return componentes;
}

QObject* TModuloDatos::BuscarComponente(const QString& nombre) const {
  if (nombre.isEmpty()) return nullptr;
  for (QObject* hijo : children())
    if (hijo->objectName().compare(nombre, Qt::CaseInsensitive) == 0) return hijo;
  return nullptr;
}
