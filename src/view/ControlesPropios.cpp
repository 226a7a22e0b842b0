/*
 * Decides which of the form's own widgets a component member gets and copies the component's
 * settings onto it. Creation gives a TvfCelda to a type 0 or 1 member under a type 12 parent, and
 * a navigator either inside its container or, for the first member of its group outside design
 * mode, on the outer container's canvas. That canvas navigator is remembered on the container
 * through a dynamic property. Later creation calls for that container return it. Configuration
 * sets the mode, flags, data source, field name, font and height, and ConfigurarControlPropio
 * picks the cell or navigator path by the widget's class.
 */
#include "ControlesPropios.h"

#include <QBoxLayout>

#include "IComponentePresentadorMVP.h"
#include "IPropiedadesHojas.h"
#include "ModoDiseno.h"
#include "TCampo.h"
#include "TConfiguracionControles.h"
#include "TConjuntoDatos.h"
#include "TEdicionDatos.h"
#include "TFuenteDatos.h"
#include "TPanelContenedor.h"
#include "TPanelNavegador.h"
#include "TPlantillaEDF.h"
#include "TScrollBoxContenedor.h"
#include "TVistaFormulario.h"
#include "TipoComponente.h"
#include "TvfCelda.h"
#include "edfDBFunciones.h"

namespace {

// Dynamic property under which a container keeps the navigator placed on the outer canvas, so a
// later creation call for that container finds it.
const char* const propiedadNavegador = "vedavNavegador";

// True only when the member has a parent and is that parent's member at index 0. A member with no
// parent, or a parent with no members, gives false.
bool PrimeroDeSuGrupo(const PComponente& miembro) {
  const PCompuesto padre = miembro->ObtenerPadre();
  return padre && padre->CantidadMiembros() > 0 && padre->ObtenerMiembro(0) == miembro;
}

// The single-line edit rules, for the edit laid over an editable cell.
void ConfigurarCuadroInterno(TEdicionDatos& cuadro, const PComponente& componente) {
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente);
  cuadro.FijarColor(kColorVentana);
  cuadro.FijarColorSoloLectura(kColorNinguno);
  cuadro.FijarSoloLectura(false);
  cuadro.FijarColorDeshabilitado(kColorCalculado);
  cuadro.FijarContextoAyuda(int(kColorVentana));
  // No 7-character limit on money here: a line edit cuts the text it is
  // given to its limit, so a stored amount such as "1.234,5678" would be
  // shown, and written back, short.
  cuadro.FijarLongitudMaxima(0);
  QFont fuente = FuenteNatural(cuadro);
  const TValoresPlantilla& plantilla = ValoresPlantilla();
  // The template wins unless the component asks to ignore it. A size of zero or less falls back to
  // 8 points, so a FuenteSize of -1 gives 8.
  if (plantilla.Presente && !(hoja && hoja->ObtenerIgnorarPlantilla())) {
    if (!plantilla.FuenteNombre.isEmpty()) fuente.setFamily(plantilla.FuenteNombre);
    fuente.setPointSize(plantilla.FuenteSize > 0 ? plantilla.FuenteSize : 8);
    cuadro.FijarColorFuente(plantilla.FuenteColor);
  } else if (hoja) {
    if (!hoja->ObtenerFuente().isEmpty()) fuente.setFamily(hoja->ObtenerFuente());
    fuente.setPointSize(hoja->ObtenerFuenteSize() > 0 ? hoja->ObtenerFuenteSize() : 8);
    cuadro.FijarColorFuente(kColorTextoVentana);
  }
  // Bold, italic and underline come from the component whichever font branch ran, and stay as they
  // were when there is no sheet.
  if (hoja) {
    fuente.setBold(hoja->ObtenerNegrita());
    fuente.setItalic(hoja->ObtenerItalica());
    fuente.setUnderline(hoja->ObtenerSubrayado());
  }
  // The font is set only when it differs, so configuring the same cell again leaves its font
  // alone.
  if (!(cuadro.font() == fuente)) cuadro.setFont(fuente);
  cuadro.FijarColorMarco(kColorMarco);
  // The frame is visible only when there is a sheet that asks for a flat border.
  cuadro.FijarMarcoVisible(hoja && hoja->ObtenerBordePlano());
}

}  // namespace

bool EsCeldaDeGrilla(const PComponente& miembro) {
  if (!miembro) return false;
  const int tipo = TipoComponente(miembro);
  const PCompuesto padre = miembro->ObtenerPadre();
  // A null member, a member with no parent, or any type other than 0 or 1 gives false.
  return (tipo == 0 || tipo == 1) && padre && TipoComponente(padre) == 12;
}

QWidget* CrearCeldaMiembro(TPanelContenedor& contenedor, const PComponente& miembro) {
  if (!EsCeldaDeGrilla(miembro)) return nullptr;
  return new TvfCelda(&contenedor);
}

QWidget* CrearNavegadorMiembro(TVistaFormulario& vista, TPanelContenedor& contenedor, const PComponente& miembro) {
  // One that already stands above the form is kept, whatever mode the form
  // is laid out in now.
  auto* hecho = qobject_cast<TPanelNavegador*>(contenedor.property(propiedadNavegador).value<QObject*>());
  if (hecho) return hecho;
  // All three conditions are needed. In design mode, when the member is not first, or when the
  // view has no outer container, the navigator is a plain child of the container.
  const bool fijo = !ModoDiseno && PrimeroDeSuGrupo(miembro) && vista.ObtenerContenedorExterno();
  if (!fijo) return new TPanelNavegador(&contenedor);
  QWidget* lienzo = vista.ObtenerContenedorExterno()->Lienzo();
  auto* navegador = new TPanelNavegador(lienzo);
  // It is inserted at index 0, so it stands first on the canvas. If the canvas layout is not a box
  // layout, the navigator is only parented to the canvas.
  if (auto* disposicion = qobject_cast<QBoxLayout*>(lienzo->layout())) disposicion->insertWidget(0, navegador);
  contenedor.setProperty(propiedadNavegador, QVariant::fromValue<QObject*>(navegador));
  // The canvas owns this navigator, not the container, so the container's destruction deletes it
  // here. The navigator is the connection's context, so if it goes first the connection goes with
  // it.
  QObject::connect(&contenedor, &QObject::destroyed, navegador, [navegador] { delete navegador; });
  return navegador;
}

void ConfigurarCelda(TvfCelda& celda, const PComponente& componente, const QList<TFuenteDatos*>& fuentes) {
  celda.FijarComponente(componente);
  // A title (type 0) takes only mode 0 and no data binding.
  if (TipoComponente(componente) == 0) {
    celda.FijarModo(0);
    return;
  }
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente);
  auto cuadro = Soporta<IHojaCuadroPropiedades>(componente);
  const QString campo = hoja ? hoja->ObtenerCampo() : QString();
  const QString minusculas = campo.toLower();
  // Every path past this point reaches TerminarActualizacion below.
  celda.IniciarActualizacion();
  celda.FijarModo(1);
  // The field name is lowercased for the test, so "CALC$Suma" marks the cell calculated even
  // without the property.
  celda.FijarCalculada((cuadro && cuadro->ObtenerCalculado()) || minusculas.contains(QLatin1String("calc$")));
  celda.FijarAutomatica((cuadro && cuadro->ObtenerAutollenado()) || (hoja && hoja->ObtenerSoloLectura()) ||
                        minusculas.contains(QLatin1String("total$")));
  celda.FijarFuente(hoja ? BuscarFuenteDatos(fuentes, hoja->ObtenerTabla()) : nullptr);
  // Only the text after the first '$' is the field name: "total$Importe" gives "Importe". With no
  // '$', the whole text is used.
  const qsizetype dolar = campo.indexOf(QLatin1Char('$'));
  celda.FijarNombreCampo(dolar >= 0 ? campo.mid(dolar + 1) : campo);
  // Editable is asked only after the mode and flags above are set.
  if (celda.Editable()) ConfigurarCuadroInterno(*celda.CuadroInterno(), componente);
  celda.TerminarActualizacion();
}

void ConfigurarNavegador(TPanelNavegador& navegador, const PComponente& componente,
                         const std::shared_ptr<TVistaFormulario>& vista) {
  navegador.FijarComponente(componente);
  navegador.FijarVista(vista);
  navegador.CrearControles();
  // The template's size reaches the navigator as it reaches the form.
  // Otherwise it keeps the form's own font, whatever font the canvas gives.
  QFont fuente = FuenteNatural(navegador);
  // Only the template's size is taken; the family stays the navigator's own.
  if (const TValoresPlantilla& plantilla = ValoresPlantilla(); plantilla.Presente && plantilla.FuenteSize > 0)
    fuente.setPointSize(plantilla.FuenteSize);
  if (!(navegador.font() == fuente)) navegador.setFont(fuente);
  if (!ModoDiseno && vista) {
    auto presentador = vista->ObtenerPresentador();
    auto hoja = Soporta<IItemPuntoHojaPropiedades>(componente);
    // This local fuente is the data source, looked up by the sheet's table name. It is null
    // without a presenter or a sheet, or when no source matches.
    TFuenteDatos* fuente =
        presentador && hoja ? BuscarFuenteDatos(presentador->ObtenerConjuntosDatos(), hoja->ObtenerTabla()) : nullptr;
    navegador.FijarOrigenDatos(fuente);
  }
  // A navigator standing above the form keeps the height of its component,
  // or more when its font needs it.
  if (vista && vista->ObtenerContenedorExterno() &&
      navegador.parentWidget() == vista->ObtenerContenedorExterno()->Lienzo())
    if (auto props = Soporta<IItemPuntoPropiedades>(componente))
    {
      // The height is the largest of the three. With Alto 20 and AltoNecesario 26 it gives 26;
      // with both 0 it gives 1.
      navegador.setFixedHeight(std::max({props->ObtenerAlto(), navegador.AltoNecesario(), 1}));
      // The form placed it as it places any control; the band above the form is laid out by its layout.
      if (QLayout* disposicion = navegador.parentWidget()->layout()) {
        // Invalidating and then activating makes the band's layout recompute now with the new
        // fixed height.
        disposicion->invalidate();
        disposicion->activate();
      }
    }
  // The controls are placed last, once font and height are settled.
  navegador.UbicarControles();
}

bool ConfigurarControlPropio(QWidget& control, const PComponente& miembro, TVistaFormulario& vista) {
  if (auto* celda = qobject_cast<TvfCelda*>(&control)) {
    auto presentador = vista.ObtenerPresentador();
    // Without a presenter the cell gets an empty source list, so its data source ends up null.
    ConfigurarCelda(*celda, miembro, presentador ? presentador->ObtenerConjuntosDatos() : QList<TFuenteDatos*>());
    return true;
  }
  if (auto* navegador = qobject_cast<TPanelNavegador*>(&control)) {
    // shared_from_this requires that the view is already held by a shared_ptr.
    ConfigurarNavegador(*navegador, miembro, std::dynamic_pointer_cast<TVistaFormulario>(vista.shared_from_this()));
    return true;
  }
  return false;
}
