/*
 * Keeps the log lines in a QStringList and calls the listener after each change.
 */
#include "TBitacora.h"

void TBitacora::Agregar(const QString& linea) {
  lineas_.append(linea);
  if (lineas_.size() > kCapacidad) lineas_.removeFirst();
  if (alCambiar_) alCambiar_();
}

void TBitacora::Vaciar() {
  lineas_.clear();
  if (alCambiar_) alCambiar_();
}

QString TBitacora::UltimasEntradas(int n) const {
  if (lineas_.isEmpty()) return {};  // nothing logged yet: nothing to give
  QString texto = lineas_.last();
  // With 5 lines and n 3, the text is the last line, then the lines at index 3 and 2.
  for (int k = 2; k <= n && k <= lineas_.size(); ++k) texto += QStringLiteral("\r\n") + lineas_.at(lineas_.size() - k);
  return texto;
}
