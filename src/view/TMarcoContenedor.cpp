/*
 * Builds the control of a container-frame member. Design mode and members without a Frame name get
 * a placeholder, which is the container restyled with a TRotuloMarco caption. Otherwise the frame
 * is made by class name through CrearPorClase and bound to the data source found by the member's
 * Tabla. A fixed frame is made on the outer scroll box's canvas rather than in the container. Two
 * dynamic properties on the container remember the frame made and a failure already reported, so
 * repeated calls reuse the frame and stay silent after a failure.
 */
#include "TMarcoContenedor.h"

#include <QBoxLayout>
#include <QPainter>

#include "IComponentePresentadorMVP.h"
#include "IControlDatos.h"
#include "IPropiedadesHojas.h"
#include "ModoDiseno.h"
#include "TConfiguracionControles.h"
#include "TFabricaControles.h"
#include "TFuenteDatos.h"
#include "TPanelContenedor.h"
#include "TScrollBoxContenedor.h"
#include "TServicioInteraccion.h"
#include "TVistaFormulario.h"
#include "edfDBFunciones.h"

namespace {

// Property holding the fixed frame already made for this container.
const char* const propiedadMarco = "vedavMarco";
// Property set once a fixed frame failed, so the user is told only once.
const char* const propiedadMarcoFallido = "vedavMarcoFallido";

// True only when the member sits at index 0 of its parent compound. A member without a parent, or
// with an empty parent, is not first.
bool PrimeroDeSuGrupo(const PComponente& miembro) {
  const PCompuesto padre = miembro->ObtenerPadre();
  return padre && padre->CantidadMiembros() > 0 && padre->ObtenerMiembro(0) == miembro;
}

// The frame takes the data source as a data control does, or else as the
// object property "FuenteDatos".
void Enlazar(QWidget& marco, TFuenteDatos* fuente) {
  if (!fuente) return;
  if (IControlDatos* datos = ComoControlDatos(&marco))
    datos->FijarFuenteDatos(fuente);
  else
    marco.setProperty("FuenteDatos", QVariant::fromValue<QObject*>(fuente));
}

QWidget* Marcador(TPanelContenedor& contenedor, const QString& nombre) {
  contenedor.setFrameShape(QFrame::Box);
  contenedor.setProperty("vedavTitulo", nombre);
  contenedor.FijarAspectoMarcador(true);
  // Its caption is drawn in the form's own font, not the canvas's common one.
  if (const QFont natural = FuenteNatural(contenedor); !(contenedor.font() == natural)) contenedor.setFont(natural);
  return new TRotuloMarco(nombre, &contenedor);
}

}  // namespace

TRotuloMarco::TRotuloMarco(const QString& texto, QWidget* padre) : QWidget(padre), texto_(texto) {
  // Clicks pass through the caption to the container beneath, which handles selection.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TRotuloMarco::paintEvent(QPaintEvent*) {
  // In design mode the container paints the caption over its own colours.
  if (ModoDiseno) return;
  QPainter pintor(this);
  QFont fuente = font();
  fuente.setBold(true);
  fuente.setItalic(true);
  pintor.setFont(fuente);
  pintor.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, texto_);
}

QWidget* CrearMarcoMiembro(TVistaFormulario& vista, TPanelContenedor& contenedor, const PComponente& miembro) {
  auto propiedades = Soporta<IHojaContenedoraPropiedades>(miembro);
  const QString nombre = propiedades ? propiedades->ObtenerFrame() : QString();
  // Design mode and blank names, spaces included, always give the placeholder and never reach the
  // cache.
  if (ModoDiseno || nombre.trimmed().isEmpty()) return Marcador(contenedor, nombre);
  if (auto* hecho = qobject_cast<QWidget*>(contenedor.property(propiedadMarco).value<QObject*>())) return hecho;
  if (contenedor.property(propiedadMarcoFallido).toBool()) return nullptr;
  auto presentador = vista.ObtenerPresentador();
  auto hoja = Soporta<IItemPuntoHojaPropiedades>(miembro);
  TFuenteDatos* fuente =
      presentador && hoja ? BuscarFuenteDatos(presentador->ObtenerConjuntosDatos(), hoja->ObtenerTabla()) : nullptr;
  // A frame is fixed only if the view has an outer container to place it in. Without one it is
  // made inside the member's container.
  const bool fijo = (PrimeroDeSuGrupo(miembro) || (presentador && presentador->ObtenerSinListaTablas())) &&
                    vista.ObtenerContenedorExterno();
  if (!fijo) {
    QWidget* marco = CrearPorClase(nombre, &contenedor);
    // A frame that cannot be made inside its container falls back silently to the placeholder and
    // is not cached.
    if (!marco) return Marcador(contenedor, nombre);
    Enlazar(*marco, fuente);
    return marco;
  }
  // A fixed frame lives on the outer canvas, not in the member's container.
  QWidget* lienzo = vista.ObtenerContenedorExterno()->Lienzo();
  QWidget* marco = CrearPorClase(nombre, lienzo);
  if (!marco) {
    contenedor.setProperty(propiedadMarcoFallido, true);
    MostrarInformacion(QStringLiteral(
        "No se pudo cargar un contenedor asociado a este formulario. Si el problema persiste, contáctese con el "
        "administrador para solucionar el problema."));
    return nullptr;
  }
  // Index 0 puts it before everything already in a box layout on the canvas. A canvas with another
  // kind of layout, or none, leaves the frame unplaced.
  if (auto* disposicion = qobject_cast<QBoxLayout*>(lienzo->layout())) disposicion->insertWidget(0, marco);
  // The component's height, kept at least 1 pixel.
  if (auto props = Soporta<IItemPuntoPropiedades>(miembro)) marco->setFixedHeight(std::max(props->ObtenerAlto(), 1));
  marco->show();
  Enlazar(*marco, fuente);
  contenedor.setProperty(propiedadMarco, QVariant::fromValue<QObject*>(marco));
  // The frame is not a child of the container, so it is deleted when the container goes. With
  // `marco` as the context, the connection drops if the frame is deleted first.
  QObject::connect(&contenedor, &QObject::destroyed, marco, [marco] { delete marco; });
  return marco;
}
