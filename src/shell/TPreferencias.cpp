/*
 * Maps the preference fields to keys in three sections of the shared settings store. Leer fills a
 * TPreferencias with a default for each field, and Escribir writes every field back.
 * AplicarPreferencias reads the store afresh and pushes the form values into a window and the
 * appearance template. ConfigurarPlantillaPrograma gives the template the program's base values
 * before any of this.
 */
#include "TPreferencias.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "FControlador.h"
#include "TConfiguracion.h"

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kVentana = QStringLiteral("VentanaPrincipal");
const QString kFormulario = QStringLiteral("Formulario");

TColorEDF LeerColor(const QString& seccion, const QString& nombre, TColorEDF defecto) {
  // The stored integer is cast back to the colour type unchanged; a missing key yields the
  // default.
  return static_cast<TColorEDF>(cfConfiguracion().LeerEntero(seccion, nombre, static_cast<int>(defecto)));
}

bool EscribirColor(const QString& seccion, const QString& nombre, TColorEDF color) {
  // Only the low 24 bits, the three colour bytes, are written; any higher bits of the value are
  // dropped.
  return cfConfiguracion().EscribirEntero(seccion, nombre, static_cast<int>(color & 0xFFFFFF));
}

}  // namespace

TColorEDF TPreferencias::ColorTextoVentana() {
  return ColorEntero(QApplication::palette().color(QPalette::Active, QPalette::WindowText));
}

TPreferencias TPreferencias::Leer() {
  const TConfiguracion& c = cfConfiguracion();
  TPreferencias p;
  p.RecordarPosicion = c.LeerBooleano(kGeneral, QStringLiteral("VP_RecordarPosicion"), false);
  p.RecordarMenu = c.LeerBooleano(kGeneral, QStringLiteral("VP_RecordarMenu"), false);
  p.Transparencias = c.LeerBooleano(kGeneral, QStringLiteral("Transparencias"), false);
  p.EstiloVisual = c.LeerEntero(kGeneral, QStringLiteral("E_EstiloVisual"), 4);
  p.Fondo1 = LeerColor(kVentana, QStringLiteral("E_Fondo1"), kFondo);
  p.Fondo2 = LeerColor(kVentana, QStringLiteral("E_Fondo2"), kFondo2);
  p.Fuente = c.LeerCadena(kFormulario, QStringLiteral("Fuente"), QStringLiteral("Tahoma"));
  p.FuenteSize = c.LeerEntero(kFormulario, QStringLiteral("FuenteSize"), 8);
  // This default follows the current application palette, so it is worked out on each read instead
  // of being fixed in the struct.
  p.FuenteColor = LeerColor(kFormulario, QStringLiteral("FuenteColor"), ColorTextoVentana());
  p.Fondo = LeerColor(kFormulario, QStringLiteral("Fondo"), kFondo);
  p.AlturaCuadro = c.LeerEntero(kFormulario, QStringLiteral("AlturaCuadro"), 46);
  return p;
}

bool TPreferencias::Escribir() const {
  TConfiguracion& c = cfConfiguracion();
  bool ok = c.EscribirBooleano(kGeneral, QStringLiteral("VP_RecordarPosicion"), RecordarPosicion);
  // With &=, every later write is still attempted after a failure, and the result is false if any
  // single write failed.
  ok &= c.EscribirBooleano(kGeneral, QStringLiteral("VP_RecordarMenu"), RecordarMenu);
  ok &= c.EscribirBooleano(kGeneral, QStringLiteral("Transparencias"), Transparencias);
  ok &= c.EscribirEntero(kGeneral, QStringLiteral("E_EstiloVisual"), EstiloVisual);
  ok &= EscribirColor(kVentana, QStringLiteral("E_Fondo1"), Fondo1);
  ok &= EscribirColor(kVentana, QStringLiteral("E_Fondo2"), Fondo2);
  ok &= c.EscribirCadena(kFormulario, QStringLiteral("Fuente"), Fuente);
  ok &= c.EscribirEntero(kFormulario, QStringLiteral("FuenteSize"), FuenteSize);
  ok &= EscribirColor(kFormulario, QStringLiteral("FuenteColor"), FuenteColor);
  ok &= EscribirColor(kFormulario, QStringLiteral("Fondo"), Fondo);
  ok &= c.EscribirEntero(kFormulario, QStringLiteral("AlturaCuadro"), AlturaCuadro);
  return ok;
}

void ConfigurarPlantillaPrograma(TPlantillaEDF& plantilla) {
  plantilla.BotonAyuda().FijarAlto(26);
  plantilla.BotonAyuda().FijarAncho(30);
  plantilla.Memo().FijarAlto(46);
  plantilla.FuenteGeneral().FijarNombre(QStringLiteral("Tahoma"));
  plantilla.FuenteGeneral().FijarSize(8);
  // Cargado is called last, after all five values are set.
  plantilla.Cargado();
}

TPreferencias AplicarPreferencias(TPlantillaEDF& plantilla, QWidget* ventana) {
  // The store is read anew on each call, so values that Escribir has just written take effect
  // here.
  const TPreferencias p = TPreferencias::Leer();
  if (ventana) {
    QPalette colores = ventana->palette();
    colores.setColor(QPalette::Window, ColorQt(p.Fondo));
    ventana->setPalette(colores);
    // Without autoFillBackground the widget does not paint its palette's Window colour, so the new
    // background would not show.
    ventana->setAutoFillBackground(true);
  }
  plantilla.FijarColorFondo(p.Fondo);
  plantilla.Memo().FijarAlto(p.AlturaCuadro);
  plantilla.FuenteGeneral().FijarNombre(p.Fuente);
  plantilla.FuenteGeneral().FijarSize(p.FuenteSize);
  plantilla.FuenteGeneral().FijarColor(p.FuenteColor);
  return p;
}
