// The small Tahoma the program's own dialogs are drawn in, grown with the
// desktop's large text: a dialog with a font of its own would otherwise stay
// small while everything around it follows the application's font.
#pragma once

#include <QFont>

// `puntos` at the desktop's usual text size, and as many points more as the
// application's font is above that size.
QFont FuenteDialogo(qreal puntos = 8);
// A width laid out for the 8-point dialog font, grown in proportion to `fuente`.
int AnchoDialogo(int ancho, const QFont& fuente);
