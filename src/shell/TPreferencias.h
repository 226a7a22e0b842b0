// The user's preferences in the settings store: the sections "General",
// "VentanaPrincipal" and "Formulario", read with their defaults and written
// back as a whole by the options dialog, and AplicarPreferencias, through
// which the main window hands the form settings to itself and to the
// appearance template.
//
// Booleans and integers are stored as integers, the font name as text, and
// colours as integers with red in the lowest byte (their actual RGB values).
#pragma once

#include <QString>

#include "ColoresQt.h"
#include "TPlantillaEDF.h"

class QWidget;

struct TPreferencias {
  static constexpr TColorEDF kFondo = ColorRGB(236, 233, 216);
  static constexpr TColorEDF kFondo2 = ColorRGB(226, 222, 194);

  // "General"
  bool RecordarPosicion = false;  // "VP_RecordarPosicion"
  bool RecordarMenu = false;      // "VP_RecordarMenu"
  bool Transparencias = false;    // "Transparencias"
  int EstiloVisual = 4;           // "E_EstiloVisual", 0..4
  // "VentanaPrincipal"
  TColorEDF Fondo1 = kFondo;   // "E_Fondo1"
  TColorEDF Fondo2 = kFondo2;  // "E_Fondo2"
  // "Formulario"
  QString Fuente = QStringLiteral("Tahoma");  // "Fuente"
  int FuenteSize = 8;                          // "FuenteSize"
  TColorEDF FuenteColor = 0;                   // "FuenteColor"; Leer's default is the window-text colour
  TColorEDF Fondo = kFondo;                    // "Fondo"
  int AlturaCuadro = 46;                       // "AlturaCuadro"

  // Every value from the settings store, the default where one is missing.
  static TPreferencias Leer();
  // Writes every value; false when the store could not be saved.
  bool Escribir() const;
  // The system's window-text colour.
  static TColorEDF ColorTextoVentana();
};

// Sets the program's own template before any preference: help buttons 30 x 26,
// memos 46 high, Tahoma 8, and marks it loaded so its values reach the form.
void ConfigurarPlantillaPrograma(TPlantillaEDF& plantilla);

// Applies "Formulario" of the settings store: "Fondo" becomes the window's
// background colour (when a window is given) and the template's background
// colour; "AlturaCuadro" the template's memo height; "Fuente", "FuenteSize"
// and "FuenteColor" the template's general font name, size and colour.
// Values are applied as stored (a size of 30 stays 30). The template's setters
// refresh the form only for values that changed. Returns what was applied.
// The main window calls it at its creation and after every run of the options
// dialog, whatever its result.
TPreferencias AplicarPreferencias(TPlantillaEDF& plantilla, QWidget* ventana);
