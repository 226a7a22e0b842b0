/*
 * Lays out a report's bands into pages of positioned texts, lines, fills and marks. Preparar sorts
 * the bands by designed top and runs the body once per record of the principal data source (a new
 * page for each), printing a band once or, for a detail band with data, once per record.
 * Instanciar measures and wraps each object, grows memos and pushes down what lies below; Colocar
 * places the result at cursor_, opening pages or cutting it between objects or memo lines; Emitir
 * turns placed objects into page elements. documento_, cursor_, objetos_ and emitidos_ are reset
 * by Preparar, and a progress callback may stop the run, leaving an incomplete document.
 */
#include "TMaquetador.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "EReporte.h"
#include "IDatosReporte.h"
#include "TGuionReporte.h"

namespace {

// Tolerance in report units for every position and width comparison.
constexpr double Epsilon = 0.01;

// Thrown by Avisar when progress asks to stop; caught only in Preparar.
struct TCancelado {};

struct TLineaTexto {
  QString Texto;
  double Y = 0;       // top, from the memo's top
  double Ancho = 0;   // natural width
  bool Justificar = false;
  double Escala = 1;  // below 1: a word wider than its box, printed smaller to stay whole
};

// Below this a word too wide for its box is broken instead of shrunk further.
constexpr double EscalaMinima = 0.6;

// Scales whichever size the font carries; a pixel size is floored and kept at least 1, and a font
// with neither size comes back unchanged.
QFont Escalada(const QFont& fuente, double escala) {
  QFont f = fuente;
  if (fuente.pointSizeF() > 0)
    f.setPointSizeF(fuente.pointSizeF() * escala);
  else if (fuente.pixelSize() > 0)
    f.setPixelSize(std::max(1, int(std::floor(fuente.pixelSize() * escala))));
  return f;
}

// Lines of one paragraph wrapped at `ancho`, breaking at word boundaries, or
// anywhere when `cualquiera` is set.
std::vector<TLineaTexto> Partir(const QString& parrafo, const QFont& fuente, const QFontMetricsF& m, double ancho,
                                bool justificar, bool cualquiera) {
  // Each QTextLayout line is cut at `ancho`, its text trimmed and measured with `m`; Y stays 0
  // until Instanciar sets it.
  std::vector<TLineaTexto> lineas;
  QTextLayout disposicion(parrafo, fuente, MetricasReporte::Dispositivo());
  QTextOption opcion;
  opcion.setWrapMode(cualquiera ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
  disposicion.setTextOption(opcion);
  disposicion.beginLayout();
  for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
    l.setLineWidth(ancho);
    const QString texto = parrafo.mid(l.textStart(), l.textLength()).trimmed();
    lineas.push_back({texto, 0, m.horizontalAdvance(texto), justificar});
  }
  disposicion.endLayout();
  return lineas;
}

// Wraps a paragraph at word boundaries. A word wider than the box is printed
// smaller, down to EscalaMinima, so that it is never cut inside; a longer one
// is broken where it must.
std::vector<TLineaTexto> Ajustar(const QString& parrafo, const QFont& fuente, const QFontMetricsF& m, double ancho,
                                 bool justificar) {
  // Example with a box 100 wide: a line measuring 125 gets scale 0.8 and is shrunk further by 2%
  // per try, up to eight tries, until the scaled font fits; a line measuring 200 gives 0.5, below
  // EscalaMinima, and the whole paragraph is rewrapped with breaks allowed anywhere, dropping any
  // scaling already applied.
  std::vector<TLineaTexto> lineas = Partir(parrafo, fuente, m, ancho, justificar, false);
  for (TLineaTexto& l : lineas) {
    if (l.Ancho <= ancho + Epsilon) continue;
    double escala = ancho / l.Ancho;
    if (escala < EscalaMinima) return Partir(parrafo, fuente, m, ancho, justificar, true);
    // Sizes are not exactly proportional: shrink until it fits.
    for (int i = 0; i < 8; ++i) {
      const double medida = MetricasReporte::Metricas(Escalada(fuente, escala)).horizontalAdvance(l.Texto);
      if (medida <= ancho + Epsilon) {
        l.Ancho = medida;
        break;
      }
      escala *= 0.98;
    }
    if (escala < EscalaMinima) return Partir(parrafo, fuente, m, ancho, justificar, true);
    l.Escala = escala;
    // A shrunk line is printed at its own width, never stretched to the box.
    l.Justificar = false;
  }
  return lineas;
}

}  // namespace

// One object of a band printing: position and size relative to the instance's top, plus the
// designed Y0 and H0 that the push-down compares against.
struct TMaquetador::TColocado {
  const TObjetoReporte* Objeto = nullptr;
  const TMemo* Memo = nullptr;
  double X = 0, Y = 0, W = 0, H = 0;
  double Y0 = 0, H0 = 0;  // as designed
  std::vector<TLineaTexto> Lineas;
  double AltoLinea = 0, Base = 0;
  bool Marcada = false;
  double Bajo() const { return Y + H; }
};

// One printing of a band: its placed objects and the height it takes.
struct TMaquetador::TInstancia {
  std::vector<TColocado> Objetos;
  double Alto = 0;
};

// Only '0' and '#' count: zeros before the point set the minimum integer digits, zeros after it
// the minimum decimals, and zeros plus '#' after it the maximum; other characters give no
// grouping. Example with "0.0#": 3.14159 gives "3.14", 2.5 gives "2.5". With "#.##", 0.5 gives
// ".5" using the locale's decimal point.
QString FormatearNumero(double valor, const QString& formato) {
  const qsizetype punto = formato.indexOf(QLatin1Char('.'));
  const QString entera = punto < 0 ? formato : formato.left(punto);
  const QString fraccion = punto < 0 ? QString() : formato.mid(punto + 1);
  const int minEnteros = int(entera.count(QLatin1Char('0')));
  const int maxDecimales = int(fraccion.count(QLatin1Char('0')) + fraccion.count(QLatin1Char('#')));
  const int minDecimales = int(fraccion.count(QLatin1Char('0')));
  QString texto = QString::number(std::abs(valor), 'f', maxDecimales);
  QString ent = texto, dec;
  if (const qsizetype p = texto.indexOf(QLatin1Char('.')); p >= 0) {
    ent = texto.left(p);
    dec = texto.mid(p + 1);
  }
  while (dec.size() > minDecimales && dec.endsWith(QLatin1Char('0'))) dec.chop(1);
  if (ent == QLatin1String("0") && minEnteros == 0 && !dec.isEmpty()) ent.clear();
  while (ent.size() < minEnteros) ent.prepend(QLatin1Char('0'));
  QString resultado = ent;
  if (!dec.isEmpty()) resultado += QLocale().decimalPoint() + dec;
  // A result made only of zeros and decimal points prints without a sign, so -0.001 with "0.00"
  // gives "0.00".
  const bool cero = resultado.count(QLatin1Char('0')) + resultado.count(QLocale().decimalPoint()) == resultado.size();
  if (valor < 0 && !cero) resultado.prepend(QLatin1Char('-'));
  return resultado.isEmpty() ? QStringLiteral("0") : resultado;
}

// A memo that cannot grow keeps the lines its box holds (at least one); the
// last one kept ends in "…" when anything was left out.
void TMaquetador::Recortar(TColocado& c, const QFontMetricsF& m, double anchoTexto) {
  const double libre = c.H - 2 * c.Memo->HuecoV;
  const auto caben = std::size_t(std::max(1.0, std::floor((libre + Epsilon) / c.AltoLinea)));
  if (c.Lineas.size() <= caben) return;
  TLineaTexto& ultima = c.Lineas[caben - 1];
  const QString resto = ultima.Texto + QLatin1Char(' ') + c.Lineas[caben].Texto;
  ultima.Texto = m.elidedText(resto, Qt::ElideRight, anchoTexto);
  // elidedText returns the text unchanged when it fits, so the ellipsis is added here to show that
  // lines were dropped.
  if (!ultima.Texto.endsWith(QChar(0x2026))) ultima.Texto += QChar(0x2026);
  ultima.Ancho = m.horizontalAdvance(ultima.Texto);
  ultima.Justificar = false;
  c.Lineas.resize(caben);
}

TMaquetador::TMaquetador(const TReporte& reporte) : reporte_(reporte) {}
TMaquetador::~TMaquetador() = default;

// Called once per instanced object; the callback receives the page count and the object count, and
// returning false cancels.
void TMaquetador::Avisar() {
  ++objetos_;
  if (progreso_ && !progreso_(int(documento_.Paginas.size()), objetos_)) throw TCancelado{};
}

// Every page takes the report's size and orientation; cursor_ goes back to the top of the usable
// area.
void TMaquetador::NuevaPagina() {
  TPaginaReporte pagina;
  pagina.Disposicion = reporte_.Disposicion();
  pagina.Ancho = reporte_.AnchoPagina();
  pagina.Alto = reporte_.AltoPagina();
  documento_.Paginas.push_back(std::move(pagina));
  cursor_ = 0;
}

// A bound memo prints its field: nothing for null or invalid, "Sí"/"No" for booleans,
// FormatearNumero for float fields with a format, toString otherwise. An unbound memo keeps its
// designed text.
QString TMaquetador::ValorMemo(const TMemo& memo) const {
  QString texto = memo.Texto;
  if (memo.Datos && !memo.Campo.isEmpty()) {
    const QVariant valor = memo.Datos->Valor(memo.Campo);
    if (valor.isNull() || !valor.isValid())
      texto.clear();
    else if (valor.typeId() == QMetaType::Bool)
      texto = valor.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    else if (!memo.Formato.isEmpty() && memo.Datos->TipoCampo(memo.Campo) == TTipoCampoReporte::Flotante)
      texto = FormatearNumero(valor.toDouble(), memo.Formato);
    else
      texto = valor.toString();
  }
  // A bound value never given prints nothing: no procedure may turn it
  // into a caption the record does not state.
  const bool sinValor = memo.Datos && !memo.Campo.isEmpty() && texto.isEmpty();
  if (!memo.AlDespuesDeDatos.isEmpty() && !sinValor) {
    // Script references name data sources by name, looked up in the report at each call; an
    // unknown name throws.
    const auto leer = [this](const QString& datos, const QString& campo) {
      IDatosReporte* d = reporte_.BuscarDatos(datos);
      if (!d) throw EReporte(QStringLiteral("Los datos \"%1\" del guión del reporte no existen.").arg(datos));
      return d->Valor(campo);
    };
    // A procedure with no matching branch leaves the text as it was.
    if (const auto nuevo = guion_->Ejecutar(memo.AlDespuesDeDatos, leer)) texto = *nuevo;
  }
  return texto;
}

TMaquetador::TInstancia TMaquetador::Instanciar(const TBanda& banda) {
  const double anchoUtil = reporte_.AnchoUtil();
  TInstancia inst;
  for (const auto& objeto : banda.Objetos) {
    TColocado c;
    c.Objeto = objeto.get();
    // A band-wide object starts at the band's left edge and takes the whole usable width.
    c.X = objeto->AnchoDeBanda ? 0 : objeto->Izquierda;
    c.W = objeto->AnchoDeBanda ? anchoUtil : objeto->Ancho;
    c.Y = c.Y0 = objeto->Arriba;
    c.H = c.H0 = objeto->Alto;
    if (const auto* memo = dynamic_cast<const TMemo*>(objeto.get())) {
      c.Memo = memo;
      const QFont fuente = MetricasReporte::Preparar(memo->Fuente);
      const QFontMetricsF m = MetricasReporte::Metricas(fuente);
      c.AltoLinea = m.lineSpacing();
      c.Base = m.ascent();
      const QStringList parrafos = ValorMemo(*memo).split(QLatin1Char('\n'));
      // An auto-width memo becomes as wide as its widest paragraph plus side padding, so none of
      // its lines is elided later.
      if (memo->AnchoAutomatico) {
        double ancho = 0;
        for (const QString& p : parrafos) ancho = std::max(ancho, m.horizontalAdvance(p));
        c.W = ancho + 2 * memo->HuecoH;
      }
      // Kept at least 1 so wrapping always gets a positive width.
      const double anchoTexto = std::max(1.0, c.W - 2 * memo->HuecoH);
      for (QString parrafo : parrafos) {
        // Strips the carriage return left by text with CRLF line ends.
        if (parrafo.endsWith(QLatin1Char('\r'))) parrafo.chop(1);
        // Unwrapped and empty paragraphs are one line each, so an empty paragraph still takes a
        // line of height.
        if (!memo->AjusteLinea || parrafo.isEmpty()) {
          c.Lineas.push_back({parrafo, 0, m.horizontalAdvance(parrafo), false});
          continue;
        }
        for (TLineaTexto& l : Ajustar(parrafo, fuente, m, anchoTexto, memo->AlineacionH == TAlineacionH::Justificado))
          c.Lineas.push_back(std::move(l));
        if (!c.Lineas.empty()) c.Lineas.back().Justificar = false;  // a paragraph's last line stays ragged
      }
      const double altoTexto = double(c.Lineas.size()) * c.AltoLinea;
      // Stretching only ever grows the box; a memo that cannot stretch is clipped to the lines it
      // holds.
      if (memo->Estiramiento != TEstiramiento::Ninguno)
        c.H = std::max(c.H, altoTexto + 2 * memo->HuecoV);
      else
        Recortar(c, m, anchoTexto);
      // Lines still wider than the box, such as unwrapped ones, are elided to its width.
      if (!memo->AnchoAutomatico)
        for (TLineaTexto& l : c.Lineas)
          if (l.Ancho > anchoTexto + Epsilon) {
            l.Texto = m.elidedText(l.Texto, Qt::ElideRight, anchoTexto);
            l.Ancho = m.horizontalAdvance(l.Texto);
            l.Justificar = false;
          }
    } else if (const auto* casilla = dynamic_cast<const TCasilla*>(objeto.get())) {
      // An unbound box keeps its designed state; a bound one is ticked only by a valid, non-null
      // value that is true.
      c.Marcada = casilla->Marcada;
      if (casilla->Datos && !casilla->Campo.isEmpty()) {
        const QVariant v = casilla->Datos->Valor(casilla->Campo);
        c.Marcada = v.isValid() && !v.isNull() && v.toBool();
      }
    }
    inst.Objetos.push_back(std::move(c));
    Avisar();
  }

  // Growth pushes down everything designed below it, whatever its kind: an
  // object moves by the largest growth (own growth plus shift) of the objects
  // that end above its top, so rows keep their order and stay level.
  std::vector<std::size_t> orden(inst.Objetos.size());
  // Example: A designed at 0–20 grows to 50; B designed at 25 ends up at 55, shifted 30; C beside
  // A at 0 is not moved. A shifted object passes its own shift on to those below it, because
  // a.Bajo() already includes it.
  for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i;
  std::stable_sort(orden.begin(), orden.end(),
                   [&](std::size_t a, std::size_t b) { return inst.Objetos[a].Y0 < inst.Objetos[b].Y0; });
  // Lowest designed bottom of the objects not pinned to the band's foot; AlFondo objects are
  // placed afterwards.
  double bajoDiseno = 0;
  for (std::size_t k = 0; k < orden.size(); ++k) {
    TColocado& b = inst.Objetos[orden[k]];
    if (b.Objeto->AlFondo) continue;
    bajoDiseno = std::max(bajoDiseno, b.Y0 + b.H0);
    double desplazar = 0;
    for (std::size_t j = 0; j < k; ++j) {
      const TColocado& a = inst.Objetos[orden[j]];
      if (!a.Objeto->AlFondo && a.Y0 + a.H0 <= b.Y0 + Epsilon) desplazar = std::max(desplazar, a.Bajo() - (a.Y0 + a.H0));
    }
    b.Y = b.Y0 + desplazar;
  }

  double bajo = 0;
  for (const TColocado& c : inst.Objetos)
    if (!c.Objeto->AlFondo) bajo = std::max(bajo, c.Bajo());
  // AlMasAlto memos reach down to the lowest bottom in the band, so neighbouring boxes end level.
  for (TColocado& c : inst.Objetos)
    if (c.Memo && c.Memo->Estiramiento == TEstiramiento::AlMasAlto) c.H = std::max(c.H, bajo - c.Y);
  // A band that stretches keeps the room it had below its objects.
  inst.Alto = banda.Estirar ? std::max(banda.Alto + std::max(0.0, bajo - bajoDiseno), bajo) : banda.Alto;
  // Objects pinned to the foot sit against the band's final bottom whatever grew above them.
  for (TColocado& c : inst.Objetos)
    if (c.Objeto->AlFondo) c.Y = inst.Alto - c.H;

  // Text lines inside their memo, by vertical alignment.
  for (TColocado& c : inst.Objetos) {
    if (!c.Memo) continue;
    const double altoTexto = double(c.Lineas.size()) * c.AltoLinea;
    double y = c.Memo->HuecoV;
    // Centring and bottom alignment never start text above the top padding, even when the text is
    // taller than the box.
    if (c.Memo->AlineacionV == TAlineacionV::Centro) y = std::max(c.Memo->HuecoV, (c.H - altoTexto) / 2);
    if (c.Memo->AlineacionV == TAlineacionV::Abajo) y = std::max(c.Memo->HuecoV, c.H - c.Memo->HuecoV - altoTexto);
    for (TLineaTexto& l : c.Lineas) {
      l.Y = y;
      y += c.AltoLinea;
    }
  }
  return inst;
}

// The height the band will take on its next printing, for keep-with-next; for a bound detail band
// it moves that data source to its first record and gives 0 when there is none.
double TMaquetador::AltoPrimeraImpresion(const TBanda& banda) {
  if (banda.Tipo != TTipoBanda::Detalle || !banda.Datos) return Instanciar(banda).Alto;
  banda.Datos->Primero();
  return banda.Datos->Fin() ? 0 : Instanciar(banda).Alto;
}

// Page coordinates are the margins converted from millimetres plus the instance's offset on the
// page plus the object's position within it.
void TMaquetador::Emitir(const TColocado& c, double arriba) {
  auto& elementos = documento_.Paginas.back().Elementos;
  const double x = reporte_.Margenes.left() * UnidadesPorMilimetro + c.X;
  const double y = reporte_.Margenes.top() * UnidadesPorMilimetro + arriba + c.Y;
  const QRectF caja(x, y, c.W, c.H);
  const auto marcos = [&](unsigned lados, TEstiloMarco estilo) {
    const double grosor = estilo == TEstiloMarco::Doble ? 0.75 : 1.0;
    const auto linea = [&](QLineF l, QPointF interior) {
      elementos.emplace_back(TLineaPagina{l, grosor});
      if (estilo == TEstiloMarco::Doble) elementos.emplace_back(TLineaPagina{l.translated(interior * 2), grosor});
    };
    if (lados & mcIzquierda) linea(QLineF(caja.topLeft(), caja.bottomLeft()), {1, 0});
    if (lados & mcArriba) linea(QLineF(caja.topLeft(), caja.topRight()), {0, 1});
    if (lados & mcDerecha) linea(QLineF(caja.topRight(), caja.bottomRight()), {-1, 0});
    if (lados & mcAbajo) linea(QLineF(caja.bottomLeft(), caja.bottomRight()), {0, -1});
  };

  if (c.Memo) {
    const TMemo& m = *c.Memo;
    if (m.Fondo.isValid()) elementos.emplace_back(TRellenoPagina{caja, m.Fondo});
    const QFont fuente = MetricasReporte::Preparar(m.Fuente);
    const double anchoTexto = c.W - 2 * m.HuecoH;
    // Every emitted memo, and each part of one cut across pages, gets a new number shared by its
    // text lines; FilasDocumento merges lines into one cell by this number.
    const int numero = ++emitidos_;
    for (const TLineaTexto& l : c.Lineas) {
      // Empty lines add no element but still take their height, since line positions were set
      // earlier.
      if (l.Texto.isEmpty()) continue;
      TTextoPagina t;
      t.Izquierda = x + m.HuecoH;
      if (m.AlineacionH == TAlineacionH::Derecha) t.Izquierda = x + c.W - m.HuecoH - l.Ancho;
      if (m.AlineacionH == TAlineacionH::Centro) t.Izquierda = x + (c.W - l.Ancho) / 2;
      t.Arriba = y + l.Y;
      // A justified line gets the full text width so the renderer can spread its words.
      t.Ancho = l.Justificar ? anchoTexto : l.Ancho;
      t.Alto = c.AltoLinea;
      t.Base = c.Base;
      t.Texto = l.Texto;
      t.Fuente = l.Escala < 1 ? Escalada(fuente, l.Escala) : fuente;
      t.Color = m.Color;
      t.Justificar = l.Justificar;
      t.Objeto = numero;
      elementos.emplace_back(std::move(t));
    }
    marcos(m.Marcos, m.EstiloMarco);
  } else if (const auto* casilla = dynamic_cast<const TCasilla*>(c.Objeto)) {
    elementos.emplace_back(TMarcaPagina{caja, c.Marcada, casilla->Estilo});
    marcos(casilla->Marcos, TEstiloMarco::Simple);
  } else if (const auto* linea = dynamic_cast<const TLinea*>(c.Objeto)) {
    elementos.emplace_back(TLineaPagina{QLineF(caja.topLeft(), caja.topRight()), linea->Estilo == TEstiloMarco::Doble ? 0.75 : 1.0});
    if (linea->Estilo == TEstiloMarco::Doble)
      elementos.emplace_back(TLineaPagina{QLineF(caja.topLeft(), caja.topRight()).translated(0, 2), 0.75});
  }
}

void TMaquetador::Colocar(TInstancia& inst, bool permitirPartir) {
  const double altoPagina = reporte_.AltoUtil();
  // A band that must not split, does not fit on the rest of this page but fits on an empty one,
  // moves to a new page first; taller ones are cut anyway by the loop below.
  if (inst.Alto > altoPagina - cursor_ + Epsilon && !permitirPartir && cursor_ > 0 && inst.Alto <= altoPagina)
    NuevaPagina();
  while (inst.Alto > altoPagina - cursor_ + Epsilon) {
    // The lowest cut that leaves every object whole, unless it is taller
    // than a page: a memo is then cut between lines, anything else kept whole.
    double corte = altoPagina - cursor_;
    for (bool cambio = true; cambio;) {
      cambio = false;
      for (const TColocado& c : inst.Objetos) {
        if (c.Y >= corte - Epsilon || c.Bajo() <= corte + Epsilon) continue;
        if (c.H > altoPagina && c.Memo) {
          double ultimo = c.Y;
          for (const TLineaTexto& l : c.Lineas)
            if (c.Y + l.Y + c.AltoLinea <= corte + Epsilon) ultimo = c.Y + l.Y + c.AltoLinea;
          if (ultimo > c.Y + Epsilon && ultimo < corte - Epsilon) {
            corte = ultimo;
            cambio = true;
          } else if (ultimo <= c.Y + Epsilon && c.Y > Epsilon) {
            corte = c.Y;
            cambio = true;
          }
        } else if (c.H <= altoPagina || c.Y > Epsilon) {
          corte = c.Y;
          cambio = true;
        }
      }
    }
    // A cut at the top keeps nothing here: a page with content gives way to a new page and the
    // search is retried there.
    if (corte <= Epsilon) {
      if (cursor_ > 0) {
        NuevaPagina();
        continue;
      }
      corte = altoPagina;  // nothing can be kept whole: cut at the page's end
    }
    TInstancia resto;
    resto.Alto = inst.Alto - corte;
    for (const TColocado& c : inst.Objetos) {
      // Objects wholly above the cut print now; those wholly below move up by the cut and go on
      // with the rest.
      if (c.Bajo() <= corte + Epsilon) {
        Emitir(c, cursor_);
        continue;
      }
      if (c.Y >= corte - Epsilon) {
        TColocado abajo = c;
        abajo.Y -= corte;
        resto.Objetos.push_back(std::move(abajo));
        continue;
      }
      // Cut: the lines above stay here, the others go on with the rest.
      TColocado arriba = c, abajo = c;
      arriba.H = corte - c.Y;
      abajo.Y = 0;
      abajo.H = c.Bajo() - corte;
      arriba.Lineas.clear();
      abajo.Lineas.clear();
      for (TLineaTexto l : c.Lineas) {
        if (c.Y + l.Y + c.AltoLinea <= corte + Epsilon) {
          arriba.Lineas.push_back(l);
        } else {
          // Lines moving on are shifted up by the height left behind, staying relative to the
          // lower part's top.
          l.Y -= arriba.H;
          abajo.Lineas.push_back(l);
        }
      }
      Emitir(arriba, cursor_);
      resto.Objetos.push_back(std::move(abajo));
    }
    inst = std::move(resto);
    // The remainder always continues at the top of a new page.
    NuevaPagina();
  }
  // What fits is emitted at the cursor, which then advances by the instance's height.
  for (const TColocado& c : inst.Objetos) Emitir(c, cursor_);
  cursor_ += inst.Alto;
}

// Resets the shared state and parses the script on every call, so a bad script throws before any
// page is laid out. Bands are ordered by designed top, equal tops keeping their list order.
TDocumentoReporte TMaquetador::Preparar() {
  documento_ = {};
  objetos_ = 0;
  emitidos_ = 0;
  guion_ = std::make_unique<TGuionReporte>(reporte_.Guion);
  std::vector<const TBanda*> bandas;
  for (const auto& b : reporte_.Bandas) bandas.push_back(b.get());
  std::stable_sort(bandas.begin(), bandas.end(), [](const TBanda* a, const TBanda* b) { return a->Arriba < b->Arriba; });

  // Finishes every data source, and the principal too when it is not among them by name; it runs
  // after a normal end, after a cancel and before any other error is rethrown.
  const auto terminar = [&] {
    for (IDatosReporte* d : reporte_.Datos)
      if (d) d->Terminar();
    if (reporte_.Principal && !reporte_.BuscarDatos(reporte_.Principal->Nombre())) reporte_.Principal->Terminar();
  };
  // Rewinds every data source except the principal, whose record stays current for the whole body.
  const auto cuerpo = [&] {
    for (IDatosReporte* d : reporte_.Datos)
      if (d && d != reporte_.Principal) d->Primero();
    for (std::size_t i = 0; i < bandas.size(); ++i) {
      const TBanda* banda = bandas[i];
      if (banda->Tipo != TTipoBanda::Detalle || !banda->Datos) {
        TInstancia inst = Instanciar(*banda);
        if (banda->MantenerConSiguiente && i + 1 < bandas.size()) {
          // If this band and the next one's first printing fit together on an empty page but not
          // on the rest of this one, both start on a new page.
          const double juntos = inst.Alto + AltoPrimeraImpresion(*bandas[i + 1]);
          if (cursor_ > 0 && juntos > reporte_.AltoUtil() - cursor_ + Epsilon && juntos <= reporte_.AltoUtil())
            NuevaPagina();
        }
        Colocar(inst, banda->PermitirPartir);
        continue;
      }
      // A bound detail band prints once per record of its data source, each printing placed
      // separately.
      for (banda->Datos->Primero(); !banda->Datos->Fin(); banda->Datos->Siguiente()) {
        TInstancia inst = Instanciar(*banda);
        Colocar(inst, banda->PermitirPartir);
      }
    }
  };
  try {
    NuevaPagina();
    if (IDatosReporte* principal = reporte_.Principal) {
      bool primero = true;
      for (principal->Primero(); !principal->Fin(); principal->Siguiente()) {
        // Each record of the principal starts its own page, except the first, which uses the page
        // already opened.
        if (!primero) NuevaPagina();
        primero = false;
        cuerpo();
      }
      if (primero) cuerpo();  // no rows: the form once, with nothing filled in
    } else {
      cuerpo();
    }
  } catch (const TCancelado&) {
    // A cancelled run keeps the pages laid out so far and marks the document incomplete.
    documento_.Completo = false;
  } catch (...) {
    terminar();
    throw;
  }
  terminar();
  return std::move(documento_);
}
