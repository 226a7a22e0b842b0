/*
 * Turns a presenter's form into a report. The owner's group becomes memos, check boxes and grid
 * bands placed as on the form, bound to report data sets built from the presenter's sources. Small
 * scripts turn stored values into captions. Generar resets the report to its title band, creates
 * the data sets and walks the group through Grupo and Componente. A TCursor carries the current
 * row, and Encajar fits each object into the portrait width. The bands are then stacked and handed
 * to a presentation callback or to the preview.
 */
#include "TVistaImpresion.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <algorithm>

#include "EedfError.h"
#include "ExpandirAnio.h"
#include "IComponentes.h"
#include "IFicha.h"
#include "IPropiedadesCompuestos.h"
#include "IPropiedadesHojas.h"
#include "TCampo.h"
#include "TConjuntoDatos.h"
#include "TDatosReporteConjunto.h"
#include "TDocumentoReporte.h"
#include "TEntorno.h"
#include "TFuenteDatos.h"
#include "TMaquetador.h"
#include "TfrmVistaPrevia.h"
#include "TipoComponente.h"
#include "edfDBFunciones.h"

namespace {

// These values are shared by every print view in the process; the last FijarFuenteNombre and
// FijarFuenteTamano calls win. AplicarFuente and FuenteReporte read them.
QString fuenteNombreGlobal;
int fuenteTamanoGlobal = 0;

// This message is put in front of every error that leaves Generar.
const char* const kErrorGeneracion =
    "El reporte dinámico no ha completado satisfactoriamente la operación de generación. Por favor contáctese con "
    "el Soporte Técnico para recibir asistencia. Error ocurrido: ";

// The script every report starts with, as its lines are stored (each ends in
// CR LF), so the procedure names count the same characters.
const QString kGuionInicial = QStringLiteral("begin\r\nend.\r\n");

// The composite component that holds the component, if any: a plain group is
// no parent.
PCompuesto Padre(const PComponente& componente) {
  PCompuesto padre = componente->ObtenerPadre();
  if (!padre || !Soporta<IComponenteCompuesto>(padre)) return nullptr;
  return padre;
}

bool EsCelda(const PComponente& componente) {
  const PCompuesto padre = componente->ObtenerPadre();
  // A cell is a member whose direct parent is a grid of components; ConfigurarMemo gives it
  // smaller boxes and frames.
  return padre && Soporta<IGrillaComponentes>(padre);
}

// The last member of a composite anchored to the right edge (the box of a
// titled pair) takes the rest of the line, as on the form.
bool UltimoDeAnclado(const PComponente& componente) {
  const PCompuesto padre = Padre(componente);
  // Only the last member qualifies. An empty composite, or a parent without item properties,
  // answers false.
  if (!padre || padre->CantidadMiembros() == 0 || padre->ObtenerMiembro(padre->CantidadMiembros() - 1) != componente)
    return false;
  const auto propiedades = Soporta<IItemPuntoPropiedades>(padre);
  return propiedades && propiedades->ObtenerAnclaDerecha();
}

// A null list reads as no lines, which Linea then rejects whenever a line is needed.
QStringList Lineas(const PListaTextos& lista) { return lista ? lista->Lineas() : QStringList(); }

// Line i of a property list; a shorter list fails the generation.
QString Linea(const QStringList& lineas, int i, const char* propiedad) {
  if (i < 0 || i >= lineas.size())
    throw EedfError(QStringLiteral("La lista %1 no tiene la línea %2.").arg(QString::fromUtf8(propiedad)).arg(i));
  return lineas[i];
}

// Narrowest a memo is made to fit beside another before it starts a new row
// (or a third of the usable width when that is more).
constexpr double kAnchoMinimo = 120;

QFontMetricsF Metricas(const TMemo& memo) { return MetricasReporte::Metricas(MetricasReporte::Preparar(memo.Fuente)); }

double AnchoTexto(const TMemo& memo, const QString& texto) {
  double ancho = 0;
  // Each line of a multi-line text is measured on its own. The width is the widest line plus
  // padding on both sides plus one, rounded up: a widest line of 83.2 with HuecoH 2 gives
  // ceil(88.2) = 89.
  for (const QString& l : texto.split(QLatin1Char('\n'))) ancho = std::max(ancho, Metricas(memo).horizontalAdvance(l));
  return std::ceil(ancho + 2 * memo.HuecoH + 1);
}

// Wide enough for the longest word of the texts it may print, so a word is
// never broken inside a box narrower than the font makes it.
void AnchoPalabras(TMemo& memo, const QStringList& textos) {
  double palabra = 0;
  for (const QString& t : textos)
    for (const QString& p : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      palabra = std::max(palabra, Metricas(memo).horizontalAdvance(p));
  // This only ever widens the memo; texts without words leave it untouched.
  if (palabra > 0) memo.Ancho = std::max(memo.Ancho, std::ceil(palabra + 2 * memo.HuecoH + 1));
}

double AltoTexto(const TMemo& memo, const QString& texto) {
  const QFontMetricsF m = Metricas(memo);
  // The text wraps at the inner width (at least 1) within an unbounded height, and even an empty
  // text takes one line. Example: 30.5 of wrapped text with HuecoV 1 gives ceil(32.5) = 33.
  const double ancho = std::max(1.0, memo.Ancho - 2 * memo.HuecoH);
  const QRectF caja = m.boundingRect(QRectF(0, 0, ancho, 1e6), Qt::TextWordWrap, texto);
  return std::ceil(std::max(caja.height(), m.lineSpacing()) + 2 * memo.HuecoV);
}

}  // namespace

QString FuenteReporte::Nombre() { return fuenteNombreGlobal; }
int FuenteReporte::Tamano() { return fuenteTamanoGlobal; }

// Builds the title band that every Generar keeps: a stretching band 42 high that holds a heading
// memo across the band and a double line. The pointers kept to these stay valid because Reiniciar
// removes only the other bands.
TVistaImpresion::TVistaImpresion() {
  TBanda& titulo = reporte_.AgregarBanda(TTipoBanda::Titulo);
  titulo.Nombre = QStringLiteral("Titulo");
  titulo.Estirar = true;
  titulo.Alto = 42;
  titulo_ = &titulo;
  TMemo& encabezado = titulo.Agregar<TMemo>();
  encabezado.Nombre = QStringLiteral("Encabezado");
  encabezado.AnchoDeBanda = true;
  encabezado.AjusteLinea = true;
  encabezado.Estiramiento = TEstiramiento::AlturaReal;
  // Takes the font name the view holds at construction; FijarFuenteNombre and FijarFuenteTamano
  // replace the family and size later.
  encabezado.Fuente = QFont(fuenteNombre_, 20, QFont::Bold);
  encabezado.Alto = titulo.Alto - 2;
  encabezado_ = &encabezado;
  // Kept at the band's bottom, so a heading that wraps does not run into it.
  TLinea& linea = titulo.Agregar<TLinea>();
  linea.Nombre = QStringLiteral("LineaEncabezado");
  linea.AnchoDeBanda = true;
  linea.AlFondo = true;
  linea.Estilo = TEstiloMarco::Doble;
  lineaEncabezado_ = &linea;
  reporte_.Guion = kGuionInicial;
}

TVistaImpresion::~TVistaImpresion() {
  // The report holds raw pointers to data sets owned by datos_, so they are dropped before the
  // members are destroyed.
  reporte_.Datos.clear();
  reporte_.Principal = nullptr;
}

void TVistaImpresion::FijarFuenteNombre(const QString& nombre) {
  fuenteNombre_ = nombre;
  fuenteNombreGlobal = nombre;
  encabezado_->Fuente.setFamily(nombre);
}

void TVistaImpresion::FijarFuenteTamano(int tamano) {
  fuenteTamano_ = tamano;
  fuenteTamanoGlobal = tamano;
  // The heading is 8 points above the body size, e.g. 10 gives 18, and never below 1.
  encabezado_->Fuente.setPointSize(std::max(1, tamano + 8));
}

// Everything but the title band and its two objects goes; a second Generar
// starts from the report as constructed.
void TVistaImpresion::Reiniciar() {
  // remove_if moves the unique_ptrs but not the bands they own, so titulo_ and the heading
  // pointers into it remain valid.
  reporte_.Bandas.erase(std::remove_if(reporte_.Bandas.begin(), reporte_.Bandas.end(),
                                       [this](const std::unique_ptr<TBanda>& b) { return b.get() != titulo_; }),
                        reporte_.Bandas.end());
  reporte_.Datos.clear();
  reporte_.Principal = nullptr;
  // Resetting the script drops the procedures of an earlier run, so memo events from it no longer
  // exist.
  reporte_.Guion = kGuionInicial;
  // Grilla may have turned the page to landscape, so each run starts in portrait again.
  reporte_.Orientacion = QPageLayout::Portrait;
  encabezado_->Texto.clear();
  datos_.clear();
}

void TVistaImpresion::CrearDatos() {
  // Without incluirDatos or a presenter, no data sets exist. BuscarDatos then has nothing to
  // search, and every field stays unbound.
  if (!incluirDatos_ || !presentador_) return;
  for (TFuenteDatos* fuente : presentador_->ObtenerConjuntosDatos()) {
    // A source without a data set has nothing to print; objects that name it
    // stay unbound.
    if (!fuente || !fuente->ConjuntoDatos()) continue;
    auto datos = std::make_unique<TDatosReporteConjunto>(*fuente->ConjuntoDatos(), fuente->Nombre());
    // Only the source whose data set is the master becomes Principal, with all rows.
    if (maestro_ && fuente->ConjuntoDatos() == maestro_) {
      datos->FijarRango(TRangoDatos::Todos);
      reporte_.Principal = datos.get();
    }
    reporte_.Datos.push_back(datos.get());
    datos_.push_back(std::move(datos));
  }
}

TDatosReporteConjunto* TVistaImpresion::BuscarDatos(const QString& nombre) const {
  // Searches only the data sets that CrearDatos made for this run.
  QList<TDatosReporteConjunto*> lista;
  for (const auto& d : datos_) lista.append(d.get());
  return BuscarDatosReporte(lista, nombre);
}

void TVistaImpresion::Generar(IInterfaz* dueno) {
  // The order matters. Reiniciar frees the previous run's data sets before CrearDatos creates new
  // ones, and layout needs both the bands and the data sets in place.
  Reiniciar();
  CrearDatos();
  try {
    TBanda& primera = reporte_.AgregarBanda(TTipoBanda::Maestro);
    primera.PermitirPartir = true;
    primera.Estirar = true;
    // With no owner, or one that is not a point group, the report keeps only its title and an
    // empty first band.
    if (auto grupo = dueno ? Soporta<IItemPuntoCompuesto>(dueno->shared_from_this()) : nullptr) Grupo(grupo, &primera);
    // Bands are stacked only once all of them exist, because Componente adds bands in the middle
    // of layout.
    Apilar();
    if (presentacion_)
      presentacion_(reporte_);
    else
      MostrarVistaPrevia(reporte_);
  } catch (const EedfError& e) {
    // An EedfError keeps its code and developer information, while any other std::exception keeps
    // only its text. Both get the generation message in front.
    throw EedfError(QString::fromUtf8(kErrorGeneracion) + e.Mensaje(), e.Codigo(), e.InformacionDesarrollo());
  } catch (const std::exception& e) {
    throw EedfError(QString::fromUtf8(kErrorGeneracion) + QString::fromUtf8(e.what()));
  }
}

void TVistaImpresion::Apilar() {
  double arriba = 0;
  // Example: a title band 42 high and a first band of 100 put the next band at 142.
  for (const auto& banda : reporte_.Bandas) {
    banda->Arriba = arriba;
    arriba += banda->Alto;
  }
}

void TVistaImpresion::MostrarVistaPrevia(TReporte& reporte) {
  TfrmVistaPrevia vista(reporte);
  // The preview gets a mail action that sends the exported PDF as an attachment through the
  // environment's mail service.
  vista.FijarEnvioCorreo([](const QString& rutaPdf) {
    TCorreo correo;
    correo.Asunto = QStringLiteral("Reporte de Vedav");
    correo.Adjuntos = {rutaPdf};
    // A failed hand-off has told the user where the file is.
    Entorno::Correo().Enviar(correo);
  });
  vista.Mostrar();
}

void TVistaImpresion::Grupo(const std::shared_ptr<IItemPuntoCompuesto>& grupo, TBanda* banda) {
  TCursor cursor;
  bool encabezado = false;
  for (const PComponente& miembro : grupo->ObtenerMiembros()) {
    if (!miembro) continue;
    const bool compuesto = bool(Soporta<IComponenteCompuesto>(miembro));
    // A plain group that is not a composite adds its members to the same band through a nested
    // Grupo call with a cursor of its own.
    if (auto plano = Soporta<IItemPuntoCompuesto>(miembro); plano && !compuesto) {
      Grupo(plano, banda);
      continue;
    }
    // Members that are neither composites nor leaves print nothing.
    if (!compuesto && !Soporta<IItemPuntoHoja>(miembro)) continue;
    // The first type-0 member of this group becomes the report heading instead of a memo, and the
    // double line moves to one below the heading.
    if (!encabezado && TipoComponente(miembro) == 0) {
      if (auto t = Soporta<ITituloPropiedades>(miembro)) encabezado_->Texto = t->ObtenerTitulo();
      lineaEncabezado_->Arriba = encabezado_->Arriba + encabezado_->Alto + 1;
      encabezado = true;
      continue;
    }
    // Componente may open a new band after a list, and the later members continue in that band.
    banda = Componente(banda, miembro, cursor);
  }
}

TBanda* TVistaImpresion::Componente(TBanda* banda, const PComponente& componente, TCursor& cursor) {
  // Places one member and returns the band for the next member. The cursor carries the last
  // object's top and right edge, the row's left start and the lowest bottom placed so far.
  const int tipo = TipoComponente(componente);
  const auto propiedades = Soporta<IItemPuntoPropiedades>(componente);
  // Members without item properties print nothing and leave the cursor unchanged.
  if (!propiedades) return banda;
  const PCompuesto padre = Padre(componente);
  const auto propiedadesPadre = padre ? Soporta<IItemPuntoPropiedades>(padre) : nullptr;

  TObjetoReporte* objeto = nullptr;
  TMemo* memo = nullptr;
  TCasilla* companera = nullptr;  // the box printed beside a "Si/No" label
  TBanda* detalle = nullptr;
  TBanda* cabecera = nullptr;  // a list's title and column titles
  switch (tipo) {
    // These types print as a memo; Titulo, Cuadro or ListaOpciones fills in its content below.
    case 0: case 1: case 2: case 4: case 16: case 17:
      objeto = memo = &banda->Agregar<TMemo>();
      break;
    case 3:
      objeto = &banda->Agregar<TCasilla>();
      break;
    case 5: case 10:
      // Its titles are a band of their own, kept with the first row.
      cabecera = &reporte_.AgregarBanda(TTipoBanda::Maestro);
      cabecera->Estirar = true;
      cabecera->MantenerConSiguiente = true;
      detalle = &reporte_.AgregarBanda(TTipoBanda::Detalle);
      detalle->PermitirPartir = true;
      detalle->Estirar = true;
      break;
    case 13:
      // Only buttons of type 4 print, as a 1 × 1 memo set up below; other buttons print nothing.
      if (auto b = Soporta<IBotonPropiedades>(componente); b && b->ObtenerBotonTipo() == 4)
        objeto = memo = &banda->Agregar<TMemo>();
      break;
    default:
      break;
  }

  if (objeto) {
    // The first member of a composite takes on the composite's alignment and margin.
    const bool primero = padre && padre->CantidadMiembros() > 0 && padre->ObtenerMiembro(0) == componente;
    const int alineacionPadre = propiedadesPadre ? propiedadesPadre->ObtenerAlineacion() : 1;
    const int margenPadre = propiedadesPadre ? propiedadesPadre->ObtenerMargen() : 0;
    // An alignment other than 1, or a first member whose parent is so aligned, sits beside the
    // previous object at that object's top. Anything else starts a new row below everything placed
    // so far.
    if (propiedades->ObtenerAlineacion() != 1 || (primero && alineacionPadre != 1)) {
      objeto->Izquierda = cursor.DerechaAnterior;
      objeto->Arriba = cursor.ArribaAnterior;
      if (memo) {
        if (primero) {
          memo->HuecoH = margenPadre;
        } else {
          memo->HuecoH = propiedades->ObtenerMargen();
          memo->HuecoV = cursor.MargenAnterior;
        }
      }
    } else {
      // Outside a composite, or in one aligned 1, a new row starts at the left edge. Inside any
      // other composite, it starts where that composite's row began.
      if (!padre || alineacionPadre == 1) cursor.FilaIzquierda = 0;
      objeto->Izquierda = cursor.FilaIzquierda;
      objeto->Arriba = cursor.Bajo;
      if (memo) memo->HuecoV = primero ? margenPadre : propiedades->ObtenerMargen();
    }
    // Form sizes are scaled for the report: a member 100 wide and 12 high becomes 150 × 24.
    objeto->Ancho = propiedades->ObtenerAncho() * 1.5;
    objeto->Alto = propiedades->ObtenerAlto() * 2;
  }

  if (detalle) {
    TBanda& maestro = reporte_.AgregarBanda(TTipoBanda::Maestro);
    maestro.PermitirPartir = true;
    maestro.Estirar = true;
    // Section titles just above the list go with it, so they never end a
    // page alone either.
    TCursor enCabecera;
    // Titles that each started a row just before this list move into its header band, shifted up
    // by the point where their run began. The band they left is cut at that point. Example: titles
    // from 100 to 140 give a header 40 high and leave the band 100 high.
    if (cursor.TitulosDesde < banda->Objetos.size()) {
      auto desde = banda->Objetos.begin() + std::ptrdiff_t(cursor.TitulosDesde);
      for (auto it = desde; it != banda->Objetos.end(); ++it) {
        (*it)->Arriba -= cursor.TitulosArriba;
        cabecera->Objetos.push_back(std::move(*it));
      }
      banda->Objetos.erase(desde, banda->Objetos.end());
      enCabecera.Bajo = cabecera->Alto = cursor.Bajo - cursor.TitulosArriba;
      banda->Alto = cursor.TitulosArriba;
    }
    Grilla(*detalle, *cabecera, componente, enCabecera);
    // The cursor starts fresh, and the members after the grid go into the new master band.
    cursor = {};
    banda = &maestro;
  } else if (objeto) {
    switch (tipo) {
      case 0: Titulo(*memo, componente); break;
      case 1: case 2: case 16: case 17: Cuadro(*memo, componente, tipo); break;
      case 4: companera = ListaOpciones(*memo, componente, *banda); break;
      case 3: {
        auto& casilla = static_cast<TCasilla&>(*objeto);
        if (auto h = Soporta<IItemPuntoHojaPropiedades>(componente)) {
          casilla.Campo = h->ObtenerCampo();
          casilla.Datos = BuscarDatos(h->ObtenerTabla());
        }
        casilla.Estilo = TEstiloMarca::Tilde;
        casilla.Marcos = mcTodos;
        casilla.Ancho = casilla.Alto = 20;
        break;
      }
      case 13: {
        bool anchoAuto = false;
        ConfigurarMemo(*memo, componente, true, anchoAuto);
        memo->Ancho = memo->Alto = 1;
        memo->Estiramiento = TEstiramiento::Ninguno;
        break;
      }
      default: break;
    }
    Encajar(*objeto, companera, cursor);
    // A title that starts a new row opens or extends a run of titles, which a following list takes
    // along; any other object ends the run.
    if (tipo == 0 && objeto->Arriba >= cursor.Bajo - 0.01) {
      if (cursor.TitulosDesde == SIZE_MAX) {
        // The title was just appended, so the run starts at the last index of the band.
        cursor.TitulosDesde = banda->Objetos.size() - 1;
        cursor.TitulosArriba = cursor.Bajo;
      }
    } else {
      cursor.TitulosDesde = SIZE_MAX;
    }
    cursor.FilaIzquierda = objeto->Izquierda;
    cursor.ArribaAnterior = objeto->Arriba;
    cursor.DerechaAnterior = objeto->Izquierda + objeto->Ancho;
    // The next row starts below everything placed so far, so a member taller
    // than the one placed last (a wrapped title, a large font) is not run into.
    double bajo = objeto->Arriba + objeto->Alto;
    if (companera) bajo = std::max(bajo, companera->Arriba + companera->Alto);
    cursor.Bajo = std::max(cursor.Bajo, bajo);
    cursor.MargenAnterior = propiedades->ObtenerMargen();
    banda->Alto = cursor.Bajo;
  } else {
    // A member with neither an object nor a list is walked member by member. From the first member
    // on, each row restarts at the first member's left edge; afterwards the cursor returns to the
    // left edge and to the first member's top.
    double filaRecordada = 0, arribaRecordada = 0;
    if (auto compuesto = Soporta<IComponenteCompuesto>(componente)) {
      bool recordado = false;
      for (const PComponente& miembro : compuesto->ObtenerMiembros()) {
        if (!miembro) continue;
        Componente(banda, miembro, cursor);
        if (!recordado) {
          filaRecordada = cursor.FilaIzquierda;
          arribaRecordada = cursor.ArribaAnterior;
          recordado = true;
        }
        cursor.FilaIzquierda = filaRecordada;
      }
    }
    cursor.FilaIzquierda = 0;
    cursor.ArribaAnterior = arribaRecordada;
  }

  return banda;
}

// Keeps an object inside the usable width, so the page stays portrait: a box
// that does not fit beside the previous one starts the next row; a memo wider
// than what is left of its line is narrowed and wraps.
void TVistaImpresion::Encajar(TObjetoReporte& objeto, TCasilla* companera, const TCursor& cursor) const {
  // Objects that already span the band are left as placed.
  if (objeto.AnchoDeBanda) return;
  const double util = reporte_.AnchoUtil();
  const bool esMemo = dynamic_cast<TMemo*>(&objeto) != nullptr;
  // extra is how far a companion box reaches past the memo's right edge; that room is kept free
  // beside the memo.
  const double extra = companera ? companera->Izquierda + companera->Ancho - (objeto.Izquierda + objeto.Ancho) : 0;
  const bool alBorde = esMemo && std::abs(objeto.Izquierda + objeto.Ancho - util) < 0.01;
  const double estrecho = std::max(kAnchoMinimo, util / 3);
  // Example with a usable width of 700: estrecho is max(120, 233.3) = 233.3. A memo 200 wide at
  // 600 needs 200, overflows 700, and moves to the row start at cursor.Bajo.
  double minimo = esMemo ? (alBorde ? estrecho : std::min(objeto.Ancho, estrecho)) : objeto.Ancho;
  minimo += std::max(0.0, extra);
  // Below everything placed so far, so starting at the left edge is free.
  if (objeto.Izquierda + minimo > util + 0.01 && objeto.Izquierda > 0) {
    const double dx = -objeto.Izquierda, dy = cursor.Bajo - objeto.Arriba;
    objeto.Izquierda += dx;
    objeto.Arriba += dy;
    if (companera) {
      companera->Izquierda += dx;
      companera->Arriba += dy;
    }
    // Anchored to the right edge: it still reaches it from the row's start.
    if (alBorde) {
      objeto.Ancho = util;
      objeto.AnchoDeBanda = true;
      return;
    }
  }
  // Example: a memo 400 wide at 400 stays in place, since 400 + 233.3 fits, but it is cut to 300.
  // A memo with fixed text then gets the height its wrapped text needs.
  if (esMemo && objeto.Izquierda + objeto.Ancho + std::max(0.0, extra) > util) {
    const double ancho = std::max(1.0, util - objeto.Izquierda - std::max(0.0, extra));
    // The box moves left by as much as the memo shrank, so it stays right beside it.
    if (companera) companera->Izquierda -= objeto.Ancho - ancho;
    objeto.Ancho = ancho;
    auto& memo = static_cast<TMemo&>(objeto);
    if (!memo.Datos && !memo.Texto.isEmpty()) memo.Alto = std::max(memo.Alto, AltoTexto(memo, memo.Texto));
  }
}

void TVistaImpresion::AplicarFuente(TMemo& memo, const PComponente& componente, bool celda) const {
  const auto h = Soporta<IItemPuntoHojaPropiedades>(componente);
  // Unless a leaf asks to ignore the template, the memo takes the shared font in black, 2 points
  // smaller in cells (10 gives 8). A leaf's own font instead grows by 2 points in cells and by 4
  // elsewhere, and takes the palette's text color.
  if (!h || !h->ObtenerIgnorarPlantilla()) {
    memo.Fuente = QFont(fuenteNombreGlobal);
    memo.Fuente.setPointSize(std::max(1, fuenteTamanoGlobal - (celda ? 2 : 0)));
    memo.Color = Qt::black;
  } else {
    memo.Fuente = QFont(h->ObtenerFuente());
    memo.Fuente.setPointSize(std::max(1, h->ObtenerFuenteSize() + (celda ? 2 : 4)));
    memo.Color = QGuiApplication::palette().color(QPalette::WindowText);
  }
  // Bold, italic and underline come from the leaf in either case.
  if (h) {
    memo.Fuente.setBold(h->ObtenerNegrita());
    memo.Fuente.setItalic(h->ObtenerItalica());
    memo.Fuente.setUnderline(h->ObtenerSubrayado());
  }
}

void TVistaImpresion::ConfigurarMemo(TMemo& memo, const PComponente& componente, bool etiqueta,
                                     bool& anchoAutomatico) const {
  const bool celda = EsCelda(componente);
  const auto propiedades = Soporta<IItemPuntoPropiedades>(componente);
  if (celda) {
    // Cell boxes shrink, so 150 × 24 becomes 125 × 16; values are centred, labels are not.
    memo.Ancho /= 1.2;
    memo.Alto /= 1.5;
    if (!etiqueta) memo.AlineacionH = TAlineacionH::Centro;
    const auto h = Soporta<IItemPuntoHojaPropiedades>(componente);
    // A cell bound to the field calc$, in any letter case or spacing, gets a grey background.
    if (h && h->ObtenerCampo().trimmed().toLower() == u"calc$") memo.Fondo = QColor(0xDF, 0xDF, 0xDF);
  }
  anchoAutomatico = false;
  // Every memo grows to its text; what lies below moves down with it.
  memo.Estiramiento = TEstiramiento::AlturaReal;
  // An anchored memo, or the last value member of an anchored composite, runs from its left side
  // to the right edge, 23 high and justified. It spans the band only when it starts at the left
  // edge.
  if (propiedades && (propiedades->ObtenerAnclaDerecha() || (!etiqueta && UltimoDeAnclado(componente)))) {
    // Anchored to the right edge from where it starts: beside a label it
    // takes the rest of the line, not the whole band over the label.
    memo.Ancho = std::max(1.0, reporte_.AnchoUtil() - memo.Izquierda);
    memo.Alto = 23;
    memo.AnchoDeBanda = memo.Izquierda <= 0;
    memo.AlineacionH = TAlineacionH::Justificado;
  } else {
    // Labels inside a composite, except in cells, take their width from their text in Titulo.
    anchoAutomatico = etiqueta && !celda && Padre(componente);
    memo.AlineacionV = TAlineacionV::Centro;
  }
  memo.AjusteLinea = true;
  if (celda) {
    memo.Marcos = mcTodos;
    memo.HuecoH = memo.HuecoV = 1;
  }
  AplicarFuente(memo, componente, celda);
}

void TVistaImpresion::EstiloColumna(TMemo& memo, const PComponente& componente) const {
  AplicarFuente(memo, componente, true);
  memo.AlineacionV = TAlineacionV::Arriba;
  memo.AlineacionH = TAlineacionH::Centro;
  memo.AjusteLinea = true;
  // The column memos of a row all grow to the tallest one, so the grid's lines stay level.
  memo.Estiramiento = TEstiramiento::AlMasAlto;
}

void TVistaImpresion::Titulo(TMemo& memo, const PComponente& componente) {
  bool anchoAuto = false;
  ConfigurarMemo(memo, componente, true, anchoAuto);
  const auto t = Soporta<ITituloPropiedades>(componente);
  QString texto = ExpandirAnio(t ? t->ObtenerTitulo() : QString());
  // A leading % marks a link-style title. It is underlined and drawn in the palette's link color,
  // and the % is removed before the text is expanded again.
  if (texto.startsWith(QLatin1Char('%'))) {
    memo.Fuente.setUnderline(true);
    memo.Color = QGuiApplication::palette().color(QPalette::Link);
    texto = ExpandirAnio(texto.mid(1));
  }
  memo.Texto = texto;
  AnchoPalabras(memo, {texto});
  // Cell labels keep the cell's size. Other labels grow to their wrapped text, and auto-width
  // labels take their text's width, unless the title is empty or a single space.
  if (EsCelda(componente)) return;
  memo.Alto = std::max(memo.Alto, AltoTexto(memo, texto));
  if (anchoAuto && !texto.isEmpty() && texto != u" ") memo.Ancho = AnchoTexto(memo, texto);
}

void TVistaImpresion::Cuadro(TMemo& memo, const PComponente& componente, int tipo) {
  bool anchoAuto = false;
  ConfigurarMemo(memo, componente, false, anchoAuto);
  const auto h = Soporta<IItemPuntoHojaPropiedades>(componente);
  if (!h) return;
  // Type 16 prints its lookup field; without the lookup interface, the field stays empty.
  if (tipo == 16) {
    const auto l = Soporta<IHojaListaDesplegableLookupPropiedades>(componente);
    memo.Campo = l ? l->ObtenerCampoLookup() : QString();
  } else {
    memo.Campo = h->ObtenerCampo();
  }
  // Type 1 drops everything up to and including the first $, e.g. calc$total prints total. With an
  // empty field, the memo stays unbound.
  if (tipo == 1 && memo.Campo.contains(QLatin1Char('$'))) memo.Campo = memo.Campo.mid(memo.Campo.indexOf(u'$') + 1);
  if (tipo != 1 || !memo.Campo.isEmpty()) memo.Datos = BuscarDatos(h->ObtenerTabla());
  if (tipo == 1) {
    // A floating-point field shows at most two decimals.
    if (auto* datos = static_cast<TDatosReporteConjunto*>(memo.Datos); datos && datos->Conjunto()) {
      // A field the data set lacks fails the generation here, not at layout.
      if (datos->Conjunto()->CampoPorNombre(memo.Campo).Tipo() == TTipoDato::Flotante)
        memo.Formato = QStringLiteral("#0.##");
    }
    // Pending UI events run here, between fields of type 1.
    QCoreApplication::processEvents();
  }
}

TCasilla* TVistaImpresion::ListaOpciones(TMemo& memo, const PComponente& componente, TBanda& banda) {
  const auto h = Soporta<IItemPuntoHojaPropiedades>(componente);
  const auto o = Soporta<IHojaListaOpcionesPropiedades>(componente);
  if (!h || !o) return nullptr;
  TDatosReporteConjunto* datos = BuscarDatos(h->ObtenerTabla());
  if (!datos || !datos->Conjunto()) return nullptr;
  const QString campo = h->ObtenerCampo();
  const TTipoDato tipo = datos->Conjunto()->CampoPorNombre(campo).Tipo();
  const QStringList items = Lineas(o->ObtenerItems());
  const QStringList valores = Lineas(o->ObtenerValores());
  bool anchoAuto = false;

  // A boolean field whose second item is no prints a Si/No label with a 20-pixel check box to its
  // right, 15 below its top. The box is returned so Encajar moves it together with the label.
  if (tipo == TTipoDato::Logico && Linea(items, 1, "Items").trimmed().toLower() == u"no") {
    ConfigurarMemo(memo, componente, true, anchoAuto);
    memo.Texto = QStringLiteral("Si/No");
    memo.Ancho = AnchoTexto(memo, memo.Texto) + 10;
    TCasilla& casilla = banda.Agregar<TCasilla>();
    casilla.Campo = campo;
    casilla.Datos = datos;
    casilla.Estilo = TEstiloMarca::Tilde;
    casilla.Marcos = mcTodos;
    casilla.Ancho = casilla.Alto = 20;
    casilla.Izquierda = memo.Izquierda + memo.Ancho;
    casilla.Arriba = memo.Arriba + 15;
    return &casilla;
  }
  ConfigurarMemo(memo, componente, false, anchoAuto);
  memo.Datos = datos;
  memo.Campo = campo;
  if (tipo == TTipoDato::Logico) {
    // For a boolean field, the first value decides whether the first item is the caption for true.
    // Items needs at least two lines.
    const bool verdaderoPrimero = Linea(valores, 0, "Valores").trimmed().toLower() == u"true";
    const QString primero = Linea(items, 0, "Items"), segundo = Linea(items, 1, "Items");
    AnchoPalabras(memo, items);
    Procedimiento(memo, *datos, campo,
                  {{verdaderoPrimero ? primero : segundo, {}}, {verdaderoPrimero ? segundo : primero, {}}}, false);
  } else if (tipo != TTipoDato::Cadena && campo.left(2).toLower() == u"id") {
    std::vector<std::pair<QString, QString>> ramas;
    for (int i = 0; i < valores.size(); ++i) ramas.emplace_back(valores[i], Linea(items, i, "Items"));
    AnchoPalabras(memo, items);
    AnchoPalabras(memo, items);
    Procedimiento(memo, *datos, campo, ramas, true);
  }
  return nullptr;
}

// The if form takes the captions for true and false as the first members of
// the first two pairs; the case form one (value, caption) pair per branch.
void TVistaImpresion::Procedimiento(TMemo& memo, TDatosReporteConjunto& datos, const QString& campo,
                                    const std::vector<std::pair<QString, QString>>& ramas, bool esCaso) {
  // The script's current length makes the name unique. The first procedure, on the 13-character
  // initial script, is Control13, and each prepend lengthens the script for the next one.
  const QString nombre = QStringLiteral("Control") + QString::number(reporte_.Guion.size());
  QStringList lineas;
  lineas << QStringLiteral("procedure %1OnAfterData(Sender: TfrxComponent);").arg(nombre) << QStringLiteral("begin");
  if (!esCaso) {
    lineas << QStringLiteral("if <%1.\"%2\"> then TfrxMemoView(Sender).Text:= '%3' else TfrxMemoView(Sender).Text:= '%4';")
                  .arg(datos.Nombre(), campo, ramas[0].first, ramas[1].first)
           << QString() << QStringLiteral("end;");
  } else {
    lineas << QStringLiteral("case <%1.\"%2\"> of").arg(datos.Nombre(), campo);
    for (const auto& [valor, texto] : ramas)
      lineas << QStringLiteral("%1: TfrxMemoView(Sender).Text:= '%2';").arg(valor, texto);
    lineas << QStringLiteral("end;") << QStringLiteral("end;");
  }
  // New procedures go in front, so the main begin/end block always stays last.
  reporte_.Guion = lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + reporte_.Guion;
  // The memo runs the procedure after its data is loaded, so the caption replaces the printed
  // value.
  memo.AlDespuesDeDatos = nombre + QStringLiteral("OnAfterData");
}

// The component's own title when it has one, otherwise the title of the
// point it stands in, as the explorer shows it.
QString TVistaImpresion::TituloGrilla(const PComponente& componente) const {
  // Without a title of its own, the grid is named after the nearest point or subpoint whose line
  // is at or before the component's line. A tie keeps the first one found.
  if (auto t = Soporta<ITituloPropiedades>(componente); t && !t->ObtenerTitulo().trimmed().isEmpty())
    return ExpandirAnio(t->ObtenerTitulo());
  if (!presentador_) return {};
  const int linea = componente->ObtenerLinea();
  PPunto mejor;
  const auto considerar = [&](const PPunto& p) {
    if (p && p->ObtenerLinea() <= linea && (!mejor || p->ObtenerLinea() > mejor->ObtenerLinea())) mejor = p;
  };
  for (int i = 0; i < presentador_->CantidadPuntos(); ++i) {
    const PPunto punto = presentador_->ObtenerPunto(i);
    considerar(punto);
    for (int j = 0; punto && j < punto->CantidadSubpuntos(); ++j) considerar(punto->ObtenerSubpunto(j));
  }
  return mejor ? ExpandirAnio(mejor->ObtenerTitulo()) : QString();
}

void TVistaImpresion::Grilla(TBanda& detalle, TBanda& maestro, const PComponente& componente, const TCursor& cursor) {
  const auto h = Soporta<IItemPuntoHojaPropiedades>(componente);
  const auto g = Soporta<IHojaGrillaPropiedades>(componente);
  TDatosReporteConjunto* datos = h ? BuscarDatos(h->ObtenerTabla()) : nullptr;
  detalle.Datos = datos;
  if (datos) datos->FijarRango(TRangoDatos::Todos);
  const QStringList campos = g ? Lineas(g->ObtenerCampos()) : QStringList();
  const QStringList medidas = g ? Lineas(g->ObtenerMedidas()) : QStringList();
  const QStringList titulos = g ? Lineas(g->ObtenerTitulos()) : QStringList();
  long long suma = 0;
  // Every measure must be an integer. When there are columns, a zero sum is refused, because the
  // column widths divide by it.
  for (const QString& m : medidas) {
    bool ok = false;
    suma += m.trimmed().toInt(&ok);
    if (!ok) throw EedfError(QStringLiteral("\"%1\" no es un valor entero válido.").arg(m));
  }
  if (!campos.isEmpty() && suma == 0) throw EedfError(QStringLiteral("Las medidas de la grilla suman 0."));

  // The grid's title, so lists of the same columns are told apart.
  double arriba = cursor.Bajo + 10;
  if (const QString titulo = TituloGrilla(componente); !titulo.isEmpty()) {
    TMemo& memo = maestro.Agregar<TMemo>();
    memo.Nombre = QStringLiteral("TituloGrilla");
    memo.Arriba = arriba;
    memo.AnchoDeBanda = true;
    memo.Ancho = reporte_.AnchoUtil();
    memo.AjusteLinea = true;
    memo.Estiramiento = TEstiramiento::AlturaReal;
    AplicarFuente(memo, componente, false);
    memo.Fuente.setBold(true);
    memo.Texto = titulo;
    memo.Alto = AltoTexto(memo, titulo);
    arriba += memo.Alto + 2;
    maestro.Alto += memo.Alto + 2;
  }

  // Columns share the usable width by their measures; the page turns to
  // landscape only when the longest word of each title cannot fit portrait.
  std::vector<double> minimos;
  double sumaMinimos = 0;
  // Each column needs at least its longest title word plus padding. When these needs add up past
  // the portrait width, the page turns to landscape, and the usable width is read again
  // afterwards.
  for (int j = 0; j < campos.size(); ++j) {
    TMemo prueba;
    EstiloColumna(prueba, componente);
    double palabra = 0;
    for (const QString& p : ExpandirAnio(Linea(titulos, j, "Titulos")).split(QLatin1Char(' '), Qt::SkipEmptyParts))
      palabra = std::max(palabra, Metricas(prueba).horizontalAdvance(p));
    sumaMinimos += palabra + 2 * prueba.HuecoH + 2;
  }
  if (sumaMinimos > reporte_.AnchoUtil()) reporte_.Orientacion = QPageLayout::Landscape;
  const double util = reporte_.AnchoUtil();
  double x = 0;
  for (int j = 0; j < campos.size(); ++j) {
    // Widths are shares of the usable width: measures 30 and 70 on a width of 700 give 210 and
    // 490.
    const double ancho = util * Linea(medidas, j, "Medidas").trimmed().toInt() / double(suma);
    TMemo& cabecera = maestro.Agregar<TMemo>();
    cabecera.Izquierda = x;
    cabecera.Arriba = arriba;
    cabecera.Ancho = ancho;
    cabecera.Alto = 24;
    EstiloColumna(cabecera, componente);
    cabecera.Texto = ExpandirAnio(Linea(titulos, j, "Titulos"));
    // Each column adds a full-width line at the bottom of both bands.
    TLinea& lineaMaestro = maestro.Agregar<TLinea>();
    lineaMaestro.AlFondo = true;
    lineaMaestro.Alto = 2;
    lineaMaestro.Ancho = util;
    TMemo& dato = detalle.Agregar<TMemo>();
    dato.Izquierda = x;
    dato.Ancho = ancho;
    dato.Alto = 24;
    EstiloColumna(dato, componente);
    dato.Datos = datos;
    dato.Campo = campos[j];
    x += dato.Ancho;
    TLinea& lineaDetalle = detalle.Agregar<TLinea>();
    lineaDetalle.AlFondo = true;
    lineaDetalle.Alto = 2;
    lineaDetalle.Ancho = util;
  }
  // Detail rows are 26 high, and the header band grows by 36 for the column titles.
  detalle.Alto = 26;
  maestro.Alto += 36;
}
