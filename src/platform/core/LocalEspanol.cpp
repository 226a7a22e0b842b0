/*
 * Switches the default locale to Spanish (Argentina) when needed.
 */
#include "LocalEspanol.h"

#include <QLocale>

void AsegurarLocalEspanol() {
  if (QLocale().language() != QLocale::Spanish) QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
}
