#include "TConfiguracionControles.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "BusquedasEDF.h"
#include "ExpandirAnio.h"
#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "ModoDiseno.h"
#include "PropiedadDinamica.h"
#include "SoportaRapido.h"
#include "TCampo.h"
#include "TCasillaDatos.h"
#include "TComboDatos.h"
#include "TConjuntoDatos.h"
#include "TEdicionBotonDatos.h"
#include "TEdicionDatos.h"
#include "TFechaDatos.h"
#include "TFuenteDatos.h"
#include "TGrillaDatos.h"
#include "TGrupoOpcionesDatos.h"
#include "TImagenes.h"
#include "TListaTextos.h"
#include "TLookupDatos.h"
#include "TMemoDatos.h"
#include "TPlantillaEDF.h"
#include "TScrollBoxContenedor.h"
#include "TLineaSeparadora.h"
#include "TipoComponente.h"

namespace {

const char* const propiedadTamano = "vedavTamanoFuente";
const char* const propiedadAmpliado = "vedavAmpliado";
const char* const propiedadDeshabilitado = "vedavDeshabilitadoSoloLectura";
const char* const propiedadPunto = "vedavPunto";
const char* const propiedadAyuda = "vedavAyuda";
const char* const propiedadAnclaDerecha = "vedavAnclaDerecha";
const char* const propiedadAnclaDerechaMoviendo = "vedavAnclaDerechaMovil";
const char* const propiedadFuenteComun = "vedavFuenteComun";

// How the font of each kind follows the template and the component.
enum class TRegla {
  Texto,      // edits, memos, combos, dates, lookups: size 0 becomes 8
  Titulo,     // as Texto, without the size fallback
  Seleccion,  // the template whenever there is one, size fallback
  Casilla,    // no fallback, no styles
  Opciones,   // no fallback
  Grilla,     // the template's name and size only, no colour
  Boton,      // no fallback
};

std::shared_ptr<IItemPuntoHojaPropiedades> Hoja(const PComponente& c) {
  return SoportaRapido<IItemPuntoHojaPropiedades>(c);
}
std::shared_ptr<IItemPuntoPropiedades> Props(const PComponente& c) { return SoportaRapido<IItemPuntoPropiedades>(c); }

QStringList Lineas(const PListaTextos& lista) { return lista ? lista->Lineas() : QStringList(); }

PComponente Padre(const PComponente& c) { return c ? SoportaRapido<IItemPuntoComponente>(c->ObtenerPadre()) : nullptr; }
bool EnComponenteCompuesto(const PComponente& c) {
  const PComponente padre = Padre(c);
  return padre && SoportaRapido<IComponenteCompuesto>(padre);
}
int IndiceEnPadre(const PComponente& c) {
  const PCompuesto padre = c ? c->ObtenerPadre() : nullptr;
  if (!padre) return 0;
  const TListaComponentes& miembros = padre->ObtenerMiembros();
  for (int i = 0; i < int(miembros.size()); ++i)
    if (miembros[size_t(i)] == c) return i;
  return 0;
}

bool SoloLecturaHoja(const PComponente& c) {
  auto h = Hoja(c);
  return h && h->ObtenerSoloLectura();
}
bool BordePlano(const PComponente& c) {
  auto h = Hoja(c);
  return h && h->ObtenerBordePlano();
}

// Applies the font rule of `regla` to the control; the text colour to use.
TColor AplicarFuente(QWidget& control, const PComponente& c, TRegla regla) {
  const TValoresPlantilla& plantilla = ValoresPlantilla();
  auto h = Hoja(c);
  const bool conPlantilla =
      plantilla.Presente && (regla == TRegla::Seleccion || !(h && h->ObtenerIgnorarPlantilla()));
  QString nombre;
  int tamano = 0;
  TColor color = kColorTextoVentana;
  if (conPlantilla) {
    nombre = plantilla.FuenteNombre;
    tamano = plantilla.FuenteSize;
    color = plantilla.FuenteColor;
  } else if (h) {
    nombre = h->ObtenerFuente();
    tamano = h->ObtenerFuenteSize();
  }
  if (tamano == 0 && (regla == TRegla::Texto || regla == TRegla::Seleccion)) tamano = 8;
  // A size of 0 is no size: the control keeps the one it inherits.
  QFont fuente = FuenteNatural(control);
  if (!nombre.trimmed().isEmpty()) fuente.setFamily(nombre);
  if (tamano > 0) fuente.setPointSize(tamano);
  if (regla != TRegla::Casilla && h) {
    fuente.setBold(h->ObtenerNegrita());
    fuente.setItalic(h->ObtenerItalica());
    fuente.setUnderline(h->ObtenerSubrayado());
  }
  // Setting a font passes it down to every part of the control and measures
  // them again: a control that already inherits this font keeps inheriting.
  // Each configuration pass sets every control again, so one that inherits
  // still ends with the font computed here.
  if (!(control.font() == fuente)) control.setFont(fuente);
  control.setProperty(propiedadTamano, tamano);
  return color;
}

// The margin above a control for its container's height: its own when it
// starts a line, the previous member's when it continues one (its own for a
// first member, which has none before it).
int MargenAltura(const PComponente& c) {
  auto p = Props(c);
  if (!p) return 0;
  if (p->ObtenerAlineacion() == 1) return p->ObtenerMargen();
  const PComponente anterior = HermanoAnterior(c);
  auto pa = Props(anterior);
  return pa ? pa->ObtenerMargen() : p->ObtenerMargen();
}

int BordeContenedor(const QWidget& contenedor) {
  auto* marco = qobject_cast<const QFrame*>(&contenedor);
  return marco ? marco->frameWidth() : 0;
}

// Sets the client height of the control's container. The first line of a
// composite component sets it; members on later lines only make it taller,
// so that the lines above keep their room.
void FijarAltoCliente(QWidget& control, const PComponente& c, int cliente) {
  QWidget* contenedor = control.parentWidget();
  if (!contenedor) return;
  const int borde = BordeContenedor(*contenedor);
  if (EnComponenteCompuesto(c) && IndiceEnPadre(c) > 1)
    cliente = std::max(contenedor->height() - 2 * borde, control.y() + control.height() - borde + 3);
  contenedor->resize(contenedor->width(), cliente + 2 * borde);
}

// A single-line control whose font needs more than its component's height
// grows to the height an edit of that font has, and its container with it, so
// that a larger general font makes the form taller instead of cutting text.
// A control kept wider than its component (a date box shows its whole year,
// an edit keeps room beside a long title) widens its container; what follows
// on the line is placed after it.
void EnsancharContenedor(QWidget& control) {
  QWidget* contenedor = control.parentWidget();
  if (!contenedor) return;
  const int derecha = control.geometry().right() + 1 + BordeContenedor(*contenedor);
  if (derecha > contenedor->width()) contenedor->resize(derecha, contenedor->height());
}

void CrecerConFuente(QWidget& control, const PComponente& c) {
  EnsancharContenedor(control);
  const int alto = AltoTexto(control);
  if (alto <= control.height()) return;
  control.resize(control.width(), alto);
  FijarAltoCliente(control, c, MargenAltura(c) + alto + 3);
}

void Enlazar(IControlDatos& control, const PComponente& c, const TBuscarFuente& fuentes) {
  auto h = Hoja(c);
  control.FijarNombreCampo(h ? h->ObtenerCampo() : QString());
  control.FijarFuenteDatos(h && fuentes ? fuentes(h->ObtenerTabla()) : nullptr);
}

// Editable in the window colour, or read-only in the read-only colour.
void ColoresEdicion(IControlDatos& control, bool soloLectura) {
  control.FijarSoloLectura(soloLectura);
  control.FijarColorSoloLectura(kColorNinguno);
  control.FijarColor(soloLectura ? kColorSoloLectura : kColorVentana);
  control.FijarColorDeshabilitado(kColorCalculado);
}

// The colour first: a frame shown before its colour would be styled twice.
void Marco(IControlDatos& control, const PComponente& c, TColor color = kColorMarco) {
  control.FijarColorMarco(color);
  control.FijarMarcoVisible(BordePlano(c));
}

// The single-line part shared by text boxes and selection boxes.
void ConfigurarEdicion(TEdicionDatos& edicion, const PComponente& c, const TBuscarFuente& fuentes, TRegla regla,
                       bool ampliada) {
  auto cuadro = SoportaRapido<IHojaCuadroPropiedades>(c);
  const bool calculado = cuadro && cuadro->ObtenerCalculado();
  const bool automatico = (cuadro && cuadro->ObtenerAutollenado()) || SoloLecturaHoja(c);
  TColor normal = kColorVentana;
  if (calculado)
    normal = kColorCalculado;
  else if (automatico)
    normal = kColorSoloLectura;
  edicion.FijarSoloLectura(calculado || automatico);
  edicion.FijarColorSoloLectura(kColorNinguno);
  edicion.FijarColor(normal);
  edicion.FijarContextoAyuda(int(normal));
  edicion.FijarColorDeshabilitado(kColorCalculado);
  Enlazar(edicion, c, fuentes);
  const TCampo* campo = edicion.Campo();
  edicion.FijarLongitudMaxima(campo && campo->Tipo() == TTipoDato::Moneda ? 7 : 0);
  edicion.FijarColorFuente(AplicarFuente(edicion, c, regla));
  const PComponente padre = Padre(c);
  if (padre && TipoComponente(padre) == 12) {
    edicion.resize(1, 1);  // the cell gives it its bounds when it shows it
  } else if (!ampliada) {
    const int alto = AltoTexto(edicion);
    edicion.resize(edicion.width(), alto);
    FijarAltoCliente(edicion, c, MargenAltura(c) + alto + 3);
    EnsancharContenedor(edicion);
  }
  Marco(edicion, c, calculado ? kColorMarcoCalculado : kColorMarco);
}

}  // namespace

double EscalaAncho(const PComponente& c) {
  const TValoresPlantilla& plantilla = ValoresPlantilla();
  auto h = Hoja(c);
  if (!plantilla.Presente || !h || h->ObtenerIgnorarPlantilla() || h->ObtenerFuenteSize() <= 0) return 1.0;
  return std::max(1.0, double(plantilla.FuenteSize) / h->ObtenerFuenteSize());
}

QString AyudaBoton(const QPushButton& boton) { return boton.property(propiedadAyuda).toString(); }

QFont FuenteNatural(const QWidget& control) {
  QWidget* padre = control.parentWidget();
  if (!padre) return control.font();
  for (QWidget* w = padre; w; w = w->parentWidget()) {
    if (!w->testAttribute(Qt::WA_SetFont)) continue;
    if (Propiedad(*w, propiedadFuenteComun).toBool() && w->parentWidget()) return w->parentWidget()->font();
    break;
  }
  return padre->font();
}

void FijarFuenteComun(QWidget& lienzo) {
  QFont comun = lienzo.parentWidget() ? lienzo.parentWidget()->font() : lienzo.font();
  const TValoresPlantilla& plantilla = ValoresPlantilla();
  const QString nombre = plantilla.Presente ? plantilla.FuenteNombre : QStringLiteral("Tahoma");
  const int tamano = plantilla.Presente ? plantilla.FuenteSize : 8;
  if (!nombre.trimmed().isEmpty()) comun.setFamily(nombre);
  if (tamano > 0) comun.setPointSize(tamano);
  lienzo.setProperty(propiedadFuenteComun, true);
  lienzo.setFont(comun);
}

int TamanoFuenteConfigurado(const QWidget& control) { return control.property(propiedadTamano).toInt(); }

int AltoTexto(const QWidget& control) {
  const QFont fuente = control.font();
  int pixeles = fuente.pixelSize();
  if (pixeles <= 0) pixeles = int(std::lround(fuente.pointSizeF() * control.logicalDpiY() / 72.0));
  if (pixeles <= 0) pixeles = QFontMetrics(fuente).height();
  return 2 * pixeles - 1;
}

// --- Titles -------------------------------------------------------------------------

void ConfigurarTitulo(QLabel& etiqueta, const PComponente& c, bool ajustarTitulos) {
  etiqueta.setWordWrap(true);
  etiqueta.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  etiqueta.setAutoFillBackground(false);
  etiqueta.setTextFormat(Qt::PlainText);
  auto t = SoportaRapido<ITituloPropiedades>(c);
  QString texto = ExpandirAnio(t ? t->ObtenerTitulo() : QString());
  TColor color = AplicarFuente(etiqueta, c, TRegla::Titulo);
  const bool enlace = texto.size() > 1 && texto.startsWith(u'%');
  if (enlace) {
    texto = texto.mid(1);
    QFont fuente = etiqueta.font();
    fuente.setUnderline(true);
    etiqueta.setFont(fuente);
    color = kColorLuzActiva;
    etiqueta.setCursor(Qt::PointingHandCursor);
  } else {
    etiqueta.setCursor(Qt::ArrowCursor);
  }
  etiqueta.setText(texto);
  QPalette paleta = etiqueta.palette();
  paleta.setColor(QPalette::WindowText, AColorQt(color));
  etiqueta.setPalette(paleta);
  auto p = Props(c);
  const bool enCompuesto = EnComponenteCompuesto(c);
  if (enCompuesto && p) etiqueta.resize(p->ObtenerAncho(), etiqueta.height());
  if (p) etiqueta.resize(etiqueta.width(), p->ObtenerAlto());
  QWidget* contenedor = etiqueta.parentWidget();
  if (ajustarTitulos && !enCompuesto && texto.size() > 1) {
    const QRect medida = QFontMetrics(etiqueta.font())
                             .boundingRect(QRect(0, 0, std::max(etiqueta.width(), 1), 100000),
                                           Qt::TextWordWrap | Qt::TextExpandTabs, texto);
    etiqueta.resize(etiqueta.width(), medida.height() + 13);
    if (contenedor) FijarAltoCliente(etiqueta, c, MargenAltura(c) + etiqueta.height() + 3);
  }
  if (enCompuesto) {
    // One line, as wide as its text; the control beside it takes the rest.
    // A font that needs more than the component's height makes it taller.
    const QFontMetrics medidas(etiqueta.font());
    const int ancho = int(std::ceil(QFontMetricsF(etiqueta.font()).horizontalAdvance(texto))) + 2;
    etiqueta.resize(ancho, std::max(etiqueta.height(), medidas.height() + 4));
    if (contenedor) {
      contenedor->setFont(etiqueta.font());
      const bool anclado = Propiedad(*contenedor, propiedadAnclaDerecha).isValid();
      const PCompuesto compuesto = c->ObtenerPadre();
      auto p1 = compuesto && compuesto->CantidadMiembros() > 1 ? Props(compuesto->ObtenerMiembro(1)) : nullptr;
      if (!anclado && p1 && IndiceEnPadre(c) == 0) {
        const int cliente = contenedor->width() - 2 * BordeContenedor(*contenedor);
        // Measured from the label's left, which is the composite's margin
        // when the composite continues a line: the control then ends inside.
        const int izquierda = std::max(etiqueta.x(), 0);
        // A title too wide for its container (a large font) still leaves the
        // control a usable width; the container then grows around it.
        p1->FijarAncho(std::max(cliente - izquierda - ancho - p1->ObtenerMargen() - 6, 80));
      }
    }
  }
}

// --- Text boxes and memos ---------------------------------------------------------------

void ConfigurarCuadro(TEdicionDatos& edicion, const PComponente& c, const TBuscarFuente& fuentes,
                      bool ampliarAlturas) {
  auto p = Props(c);
  ConfigurarEdicion(edicion, c, fuentes, TRegla::Texto, ampliarAlturas && p && p->ObtenerAlto() > 25);
}

void ConfigurarCuadroSeleccion(TEdicionBotonDatos& edicion, const PComponente& c, const TBuscarFuente& fuentes) {
  ConfigurarEdicion(edicion, c, fuentes, TRegla::Seleccion, false);
  edicion.FijarBotonVisible(!SoloLecturaHoja(c));
  edicion.FijarBotonesPlanos(BordePlano(c));
  edicion.FijarColorBotonPlano(15717056);
}

void ConfigurarMemo(TMemoDatos& memo, const PComponente& c, const TBuscarFuente& fuentes, bool ampliarAlturas) {
  auto cuadro = SoportaRapido<IHojaCuadroPropiedades>(c);
  const bool soloLectura = (cuadro && cuadro->ObtenerAutollenado()) || SoloLecturaHoja(c);
  ColoresEdicion(memo, soloLectura);
  memo.FijarContextoAyuda(int(memo.Color()));
  memo.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo.setTabChangesFocus(true);
  Enlazar(memo, c, fuentes);
  memo.FijarColorFuente(AplicarFuente(memo, c, TRegla::Texto));
  const TValoresPlantilla& plantilla = ValoresPlantilla();
  auto h = Hoja(c);
  if (plantilla.Presente && !(h && h->ObtenerIgnorarPlantilla()) && !ampliarAlturas && plantilla.MemoAlto > 0) {
    memo.resize(memo.width(), plantilla.MemoAlto);
    if (QWidget* contenedor = memo.parentWidget()) {
      auto p = Props(c);
      contenedor->resize(contenedor->width(), (p ? p->ObtenerMargen() : 0) + plantilla.MemoAlto + 2);
    }
  }
  Marco(memo, c);
}

// --- Lists ----------------------------------------------------------------------------

void ConfigurarListaDesplegable(TComboDatos& combo, const PComponente& c, const TBuscarFuente& fuentes) {
  ColoresEdicion(combo, SoloLecturaHoja(c));
  Enlazar(combo, c, fuentes);
  combo.FijarFilasDesplegables(16);
  combo.FijarOrdenado(false);
  auto lista = SoportaRapido<IHojaListaDesplegablePropiedades>(c);
  const QStringList elementos = Lineas(lista ? lista->ObtenerItems() : nullptr);
  if (combo.Elementos() != elementos) combo.FijarElementos(elementos);
  combo.FijarColorFuente(AplicarFuente(combo, c, TRegla::Texto));
  CrecerConFuente(combo, c);
  Marco(combo, c);
}

void ConfigurarListaDesplegable(TFechaDatos& fecha, const PComponente& c, const TBuscarFuente& fuentes) {
  Enlazar(fecha, c, fuentes);
  ColoresEdicion(fecha, SoloLecturaHoja(c));
  fecha.FijarColorFuente(AplicarFuente(fecha, c, TRegla::Texto));
  CrecerConFuente(fecha, c);
  Marco(fecha, c);
}

void ConfigurarLookup(TLookupDatos& lookup, const PComponente& c, const TBuscarFuente& fuentes) {
  auto l = SoportaRapido<IHojaListaDesplegableLookupPropiedades>(c);
  lookup.FijarCampoLista(l ? l->ObtenerCampoLookup() : QString());
  lookup.FijarCampoClave(l ? l->ObtenerCampoClave() : QString());
  lookup.FijarFuenteLista(l && fuentes ? fuentes(l->ObtenerTablaLookup()) : nullptr);
  Enlazar(lookup, c, fuentes);
  lookup.FijarFilasDesplegables(16);
  lookup.FijarColorFuente(AplicarFuente(lookup, c, TRegla::Texto));
  CrecerConFuente(lookup, c);
  ColoresEdicion(lookup, SoloLecturaHoja(c));
  Marco(lookup, c);
}

// --- Check boxes and option lists -------------------------------------------------------

void ConfigurarCasilla(TCasillaDatos& casilla, const PComponente& c, const TBuscarFuente& fuentes) {
  auto h = Hoja(c);
  TFuenteDatos* fuente = h && fuentes ? fuentes(h->ObtenerTabla()) : nullptr;
  const bool soloLectura = SoloLecturaHoja(c);
  if (fuente) {
    casilla.FijarHabilitado(true);
    casilla.FijarSoloLectura(soloLectura);
    Enlazar(casilla, c, fuentes);
  } else {
    casilla.FijarFuenteDatos(nullptr);
    casilla.FijarSoloLectura(false);
    casilla.FijarHabilitado(!soloLectura);
    auto v = SoportaRapido<IHojaCasillaVerificacionPropiedades>(c);
    casilla.setChecked(v && v->ObtenerMarcado());
  }
  casilla.setText(QString());
  casilla.FijarColorFuente(AplicarFuente(casilla, c, TRegla::Casilla));
  casilla.setAutoFillBackground(false);
}

void ConfigurarOpciones(TGrupoOpcionesDatos& grupo, const PComponente& c, const TBuscarFuente& fuentes) {
  auto o = SoportaRapido<IHojaListaOpcionesPropiedades>(c);
  grupo.IniciarActualizacion();
  grupo.setFrameShape(QFrame::NoFrame);
  grupo.FijarColumnas(std::max(o ? o->ObtenerColumnas() : 1, 1));
  grupo.QuitarElementos();
  const QStringList items = Lineas(o ? o->ObtenerItems() : nullptr);
  const QStringList valores = Lineas(o ? o->ObtenerValores() : nullptr);
  for (int i = 0; i < std::min(items.size(), valores.size()); ++i) grupo.AgregarElemento(items[i], valores[i]);
  Enlazar(grupo, c, fuentes);
  grupo.TerminarActualizacion();
  // Our group has no caption band above its items to hide above the
  // container: it keeps the place and height (Alto) the view gave it, in line
  // with a title beside it.
  grupo.FijarColorFuente(AplicarFuente(grupo, c, TRegla::Opciones));
  grupo.FijarSoloLectura(SoloLecturaHoja(c));
}

// --- Grids ---------------------------------------------------------------------------

std::vector<TColumnaGrilla> CrearColumnas(const PComponente& c, const TConjuntoDatos* conjunto) {
  auto g = SoportaRapido<IHojaGrillaPropiedades>(c);
  std::vector<TColumnaGrilla> columnas;
  if (!g) return columnas;
  const QStringList campos = Lineas(g->ObtenerCampos());
  const QStringList titulos = Lineas(g->ObtenerTitulos());
  const QStringList medidas = Lineas(g->ObtenerMedidas());
  const QStringList totales = Lineas(g->ObtenerTiposTotales());
  auto p = Props(c);
  const QString nombre = p ? p->ObtenerNombre() : QString();
  auto falla = [&](const QString& motivo) {
    return EColumnasGrilla(
        QStringLiteral("Las columnas de la grilla \"%1\" no son válidas: %2.").arg(nombre, motivo).toStdString());
  };
  for (int i = 0; i < campos.size(); ++i) {
    if (i >= titulos.size())
      throw falla(QStringLiteral("hay %1 campos y %2 títulos").arg(campos.size()).arg(titulos.size()));
    if (i >= medidas.size())
      throw falla(QStringLiteral("hay %1 campos y %2 medidas").arg(campos.size()).arg(medidas.size()));
    bool ok = false;
    const int ancho = medidas[i].trimmed().toInt(&ok, 10);
    if (!ok) throw falla(QStringLiteral("la medida \"%1\" no es un número entero").arg(medidas[i]));
    TColumnaGrilla columna;
    columna.Campo = campos[i];
    columna.Titulo = ExpandirAnio(titulos[i]);
    columna.Ancho = ancho;
    if (i < totales.size()) {
      columna.FormatoResumen = QStringLiteral("#.##");
      columna.Resumen = TModeloConjuntoDatos::TipoResumen(totales[i]);
    }
    const TCampo* campo = conjunto ? conjunto->BuscarCampo(campos[i]) : nullptr;
    columna.MultiLinea = campo && campo->Tipo() == TTipoDato::Cadena;
    columnas.push_back(std::move(columna));
  }
  return columnas;
}

void ConfigurarGrilla(TGrillaDatos& grilla, const PComponente& c, const TBuscarFuente& fuentes, bool ampliarAlturas) {
  auto g = SoportaRapido<IHojaGrillaPropiedades>(c);
  auto h = Hoja(c);
  TFuenteDatos* fuente = h && fuentes ? fuentes(h->ObtenerTabla()) : nullptr;
  std::vector<TColumnaGrilla> columnas;
  try {
    columnas = CrearColumnas(c, fuente ? fuente->ConjuntoDatos() : nullptr);
  } catch (...) {
    grilla.QuitarColumnas();
    grilla.FijarFuenteDatos(nullptr);
    throw;
  }
  const PComponente padre = Padre(c);
  grilla.FijarAjustarColumnas(g && g->ObtenerAutoAjustarColumnas());
  grilla.FijarColorLineas(kColorCalculado);
  grilla.FijarPieVisible(g && g->ObtenerTotales());
  grilla.FijarSeleccionFila(padre && TipoComponente(padre) == 10);
  grilla.LimpiarMarcas();
  grilla.FijarAmpliarAlturas(ampliarAlturas);
  grilla.FijarColumnas(std::move(columnas));
  AplicarFuente(grilla, c, TRegla::Grilla);
  grilla.FijarFuenteDatos(fuente);
}

// --- Buttons and separators --------------------------------------------------------------

namespace {

// The grids beside a column of buttons end one pixel before its left edge.
void CederAncho(QWidget& contenedor, int izquierda) {
  for (QWidget* hijo : contenedor.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    auto* grilla = qobject_cast<TGrillaDatos*>(hijo);
    if (!grilla || grilla->geometry().right() < izquierda - 1) continue;
    const bool anclada = Propiedad(*grilla, propiedadAnclaDerecha).isValid();
    grilla->resize(std::max(izquierda - 1 - grilla->x(), 1), grilla->height());
    if (anclada) TScrollBoxContenedor::AnclarDerecha(*grilla, true, contenedor.width() - izquierda + 1);
  }
}

// A button whose caption needs more room at its font than its component
// gives grows to it. Beside the grid of an add/modify/delete grid it keeps its
// right edge, and the grid gives up the width; the container grows to hold
// the column of buttons.
void CrecerBotonConFuente(QPushButton& boton, const PComponente& c) {
  const QSize pide = boton.sizeHint();
  const int crecerAncho = std::max(pide.width() - boton.width(), 0);
  const int crecerAlto = std::max(pide.height() - boton.height(), 0);
  if (crecerAncho == 0 && crecerAlto == 0) return;
  QWidget* contenedor = boton.parentWidget();
  const PComponente padre = Padre(c);
  const bool junto = contenedor && padre && TipoComponente(padre) == 10 && Props(c) &&
                     Props(c)->ObtenerAlineacion() != 1;
  QRect nueva(boton.x() - (junto ? crecerAncho : 0), boton.y(), boton.width() + crecerAncho,
              boton.height() + crecerAlto);
  if (junto) {
    CederAncho(*contenedor, nueva.left());
    if (nueva.left() < 0) nueva.moveLeft(0);
  }
  boton.setGeometry(nueva);
  if (Propiedad(boton, propiedadAnclaDerechaMoviendo).isValid()) TScrollBoxContenedor::AnclarDerechaMoviendo(boton, true);
  if (!contenedor) return;
  EnsancharContenedor(boton);
  const int abajo = boton.geometry().bottom() + 1 + BordeContenedor(*contenedor) + 1;
  if (abajo > contenedor->height()) contenedor->resize(contenedor->width(), abajo);
}

}  // namespace

void IgualarBotonesGrilla(QWidget& contenedor) {
  std::vector<QPushButton*> botones;
  int ancho = 0;
  for (QPushButton* boton : contenedor.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    if (!boton->isHidden()) {
      botones.push_back(boton);
      ancho = std::max(ancho, boton->width());
    }
  // Only a column: the buttons share their right edge.
  if (botones.size() < 2 || std::any_of(botones.begin(), botones.end(), [&](const QPushButton* b) {
        return b->geometry().right() != botones.front()->geometry().right();
      }))
    return;
  const int izquierda = botones.front()->geometry().right() + 1 - ancho;
  if (izquierda < 0) return;
  for (QPushButton* boton : botones) {
    if (boton->width() == ancho) continue;
    boton->setGeometry(izquierda, boton->y(), ancho, boton->height());
    if (Propiedad(*boton, propiedadAnclaDerechaMoviendo).isValid())
      TScrollBoxContenedor::AnclarDerechaMoviendo(*boton, true);
  }
  CederAncho(contenedor, izquierda);
}

void ConfigurarBoton(QPushButton& boton, const PComponente& c) {
  auto b = SoportaRapido<IBotonPropiedades>(c);
  if (!b) return;
  const int tipo = b->ObtenerBotonTipo();
  const bool soloLectura = SoloLecturaHoja(c);
  const bool enCompuesto = EnComponenteCompuesto(c);
  const QString verFila = QString::fromUtf8(kTituloVerFila);
  // Made a view button by an earlier call and not placed anew since.
  const bool yaAmpliado = boton.text() == verFila && Propiedad(boton, propiedadAmpliado).toRect() == boton.geometry();
  boton.setText(b->ObtenerTitulo());
  boton.setProperty(propiedadPunto, b->ObtenerPunto());
  const QStringList tablas = Lineas(b->ObtenerTablaABM());
  boton.setProperty(propiedadAyuda, tablas.isEmpty() ? QString() : tablas.first());
  if (tipo != 4) {
    // Disabled for read-only, and enabled again when that is what disabled it.
    if (ModoDiseno) {
      boton.setEnabled(!soloLectura);
    } else if (soloLectura) {
      boton.setEnabled(false);
      boton.setProperty(propiedadDeshabilitado, true);
    } else if (Propiedad(boton, propiedadDeshabilitado).toBool()) {
      boton.setEnabled(true);
      boton.setProperty(propiedadDeshabilitado, QVariant());
    }
  }
  QString imagen;
  if (b->ObtenerMostrarImagen()) {
    switch (tipo) {
      case 1:
        imagen = QStringLiteral("AGREGAR");
        if (soloLectura && enCompuesto) {
          imagen = QStringLiteral("VISUALIZAR");
          boton.setText(verFila);
          boton.setEnabled(true);
          boton.setProperty(propiedadDeshabilitado, QVariant());
          if (!yaAmpliado) {
            boton.setGeometry(boton.x() - 30, boton.y(), boton.width() + 30, boton.height() + 12);
            if (QWidget* contenedor = boton.parentWidget())
              for (QWidget* hijo : contenedor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (qobject_cast<TGrillaDatos*>(hijo)) {
                  hijo->resize(hijo->width() - 30, hijo->height());
                  break;
                }
          }
          boton.setProperty(propiedadAmpliado, boton.geometry());
        }
        break;
      case 2: imagen = QStringLiteral("MODIFICAR"); break;
      case 3: imagen = QStringLiteral("ELIMINAR"); break;
      case 4: {
        imagen = QStringLiteral("AYUDARAPIDA");
        const TValoresPlantilla& plantilla = ValoresPlantilla();
        auto h = Hoja(c);
        if (plantilla.Presente && !(h && h->ObtenerIgnorarPlantilla()) && plantilla.BotonAyudaAlto > 0 &&
            plantilla.BotonAyudaAncho > 0) {
          boton.resize(plantilla.BotonAyudaAncho, plantilla.BotonAyudaAlto);
          if (QWidget* contenedor = boton.parentWidget()) {
            auto p = Props(c);
            const int borde = BordeContenedor(*contenedor);
            if (p && p->ObtenerAlineacion() != 0)
              contenedor->resize(boton.width() + 1, p->ObtenerMargen() + boton.height() + 1);
            else
              contenedor->resize((p ? p->ObtenerMargen() : 0) + boton.width() + 1,
                                 MargenAltura(c) + boton.height() + 1 + 2 * borde);
          }
        }
        break;
      }
      default: break;
    }
  }
  boton.setIcon(imagen.isEmpty() ? QIcon() : IconoImagen(imagen));
  boton.setVisible(!(soloLectura && tipo != 1 && tipo != 4 && enCompuesto));
  if (tipo == 4) {
    boton.setProperty(propiedadAyuda, boton.text());
    boton.setText(QString());
  }
  const TColor color = AplicarFuente(boton, c, TRegla::Boton);
  // The view button keeps the size made for its two-line caption.
  if (tipo != 4 && boton.text() != verFila) CrecerBotonConFuente(boton, c);
  QPalette paleta = boton.palette();
  paleta.setColor(QPalette::ButtonText, AColorQt(color));
  paleta.setColor(QPalette::Button, AColorQt(BordePlano(c) ? TColor(15791348) : kColorCaraBoton));
  boton.setPalette(paleta);
}

void ConfigurarSeparador(TLineaSeparadora& separador, const PComponente& c) {
  separador.FijarColorResalte(12937777);
  if (auto p = Props(c)) separador.resize(separador.width(), p->ObtenerAlto());
  if (QWidget* contenedor = separador.parentWidget())
    separador.FijarColor(DesdeColorQt(contenedor->palette().color(QPalette::Window)));
}
