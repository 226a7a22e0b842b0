/*
 * Keeps a definition as a list of text lines plus an outline of points and subpoints, each holding
 * its line and span in that list. Abrir reads the lines, and Analizar builds the outline from
 * them. CargarComponentes then turns the item lines of the selected point, or of every visible
 * point, into components in a model. Writing goes the other way: EscribirComponentes replaces a
 * point's own item lines from the model, and EscribirEncabezados rewrites the header and point
 * lines. Each insertion of lines is followed by Desplazar so the outline keeps matching; Guardar
 * writes the lines out.
 */
#include "TArchivoEDF.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "EAbortoSilencioso.h"
#include "EedfError.h"
#include "IPresentadorMVP.h"
#include "ModoDiseno.h"
#include "PropiedadesEDF.h"
#include "TAtributosEDF.h"
#include "TCursorEspera.h"
#include "TGuardas.h"
#include "TItemPuntoCompuesto.h"
#include "TLineasEDF.h"
#include "TRaizCompuesta.h"
#include "TServicioInteraccion.h"
#include "TipoComponente.h"

// Holds the zero-based line of the last component that failed to load, or -1; CargarComponentes
// resets it.
int LineaError = -1;

namespace {

const QString declaracion = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
const QString cierreItem = QStringLiteral("</Item>");
const QString cierrePunto = QStringLiteral("</Punto>");

const QString noValido = QStringLiteral("Error de formato EDF. El archivo no es válido o está corrupto.");
const QString errorTipo =
    QStringLiteral("Error de formato EDF. No existe el tipo de componente especificado.\r\n\r\nEn línea: ");
const QString errorGeneral =
    QStringLiteral("Error de formato EDF. No se pudo leer una propiedad general del componente.\r\n\r\nEn línea: ");
const QString errorAvanzado =
    QStringLiteral("Error de formato EDF. No se pudo leer una propiedad avanzada del componente.\r\n\r\nEn línea: ");
const QString errorCarga = QStringLiteral(
    "El archivo %1 no pudo ser procesado correctamente. Es posible que esté corrompido o que su versión sea distinta "
    "a la de esta aplicación.");
const QString errorAcceso = QStringLiteral(
    "No se pudo acceder al archivo de sistema %1. Si el problema persiste, contáctese con el administrador.");

// Thrown inside Analizar; reported once, as "not valid".
struct EDefinicionNoValida {};

// The declaration is looked for anywhere in the line, in any case.
bool EsDeclaracion(const QString& linea) { return linea.contains(declaracion, Qt::CaseInsensitive); }


[[noreturn]] void FallaComponente(const QString& mensaje, int linea) {
  // The message counts lines from 1, while LineaError keeps the zero-based index.
  MostrarError(mensaje + QString::number(linea + 1));
  LineaError = linea;
  AbortoSilencioso();
}

// Runs one reading step of a component; anything but the silent stop that it
// raises is that step's message for the line.
template <class F>
void Paso(const QString& mensaje, int linea, F&& paso) {
  try {
    paso();
  } catch (const EAbortoSilencioso&) {
    // A silent stop from inside the step already carries its message and line, so it passes
    // through instead of being relabelled. Exceptions not derived from std::exception pass through
    // as well.
    throw;
  } catch (const std::exception&) {
    FallaComponente(mensaje, linea);
  }
}

void LeerAtributosPunto(const QString& linea, IPunto& punto) {
  const TAtributosLinea a(linea);
  punto.FijarNombre(a.Texto(u"Nombre"));
  punto.FijarResumen(a.Texto(u"Resumen"));
  punto.FijarTitulo(a.Texto(u"Titulo"));
  punto.FijarDetalle(a.Texto(u"Detalle"));
  punto.FijarCondicion(a.Texto(u"Condicion"));
  // On a point line an absent Boolean is false, Visible included.
  punto.FijarOperadorOR(a.Booleano(u"OperadorOR", false));
  punto.FijarVisible(a.Booleano(u"Visible", false));
  punto.FijarFondoEstatico(a.Booleano(u"FondoEstatico", false));
  punto.FijarSiempreActivado(a.Booleano(u"SiempreActivado", false));
  punto.ObtenerModulos()->Asignar(a.Lista(u"Modulos"));
}

QString LineaPunto(const IPunto& punto) {
  TEscritorAtributos e(QStringLiteral("<Punto"));
  e.Texto(u"Nombre", punto.ObtenerNombre());
  e.Texto(u"Resumen", punto.ObtenerResumen());
  e.Texto(u"Titulo", punto.ObtenerTitulo());
  e.Texto(u"Detalle", punto.ObtenerDetalle());
  e.Booleano(u"FondoEstatico", punto.ObtenerFondoEstatico());
  e.Booleano(u"Visible", punto.ObtenerVisible());
  e.Booleano(u"SiempreActivado", punto.ObtenerSiempreActivado());
  e.Texto(u"Condicion", punto.ObtenerCondicion());
  e.Booleano(u"OperadorOR", punto.ObtenerOperadorOR());
  e.Lista(u"Modulos", punto.ObtenerModulos()->Lineas());
  return e.Terminar();
}

// The item lines of a group: a plain group stands for its members, every
// other component for its item line and "</Item>".
void LineasItems(const IItemPuntoCompuesto& grupo, QStringList& lineas) {
  for (const auto& miembro : grupo.ObtenerMiembros()) {
    auto compuesto = Soporta<IItemPuntoCompuesto>(miembro);
    // A composite component is itself a group but writes a line of its own, so only plain groups
    // are flattened, their members kept in order.
    if (compuesto && !Soporta<IComponenteCompuesto>(miembro)) {
      LineasItems(*compuesto, lineas);
    } else {
      lineas.append(PropiedadesEDF::LineaItem(miembro));
      lineas.append(cierreItem);
    }
  }
}

QString NombreSinCarpeta(const QString& archivo) { return QFileInfo(archivo).fileName(); }

}  // namespace

std::shared_ptr<IArchivoEDF> TArchivoEDF::Yo() { return Referencia<IArchivoEDF>(this); }

PPunto TArchivoEDF::ObtenerPunto(int i) const {
  // Only top-level points are indexed here; subpoints come from their parent.
  if (i < 0 || i >= CantidadPuntos()) throw EIndiceLista(i);
  return puntos_[size_t(i)];
}

// ---- Reading the file and parsing the outline ----

void TArchivoEDF::Abrir() {
  QFile archivo(archivo_);
  // A missing path, a directory and an unreadable file all give the same access error, naming the
  // file without its folder.
  if (!QFileInfo(archivo_).isFile() || !archivo.open(QIODevice::ReadOnly))
    throw EedfError(errorAcceso.arg(NombreSinCarpeta(archivo_)), 0, QStringLiteral("TArchivoEDF.Abrir"));
  lineas_ = LineasEDF::Leer(archivo.readAll());
  // Marks lines read but not yet parsed: the next Analizar then requires the declaration.
  pendiente_ = true;
}

void TArchivoEDF::Analizar() {
  try {
    // The declaration and header lines must at least be present.
    if (lineas_.size() < 2) throw EDefinicionNoValida();
    QString encabezado[4] = {ficha_->ObtenerNombre(), ficha_->ObtenerResumen(), ficha_->ObtenerTitulo(),
                             ficha_->ObtenerDetalle()};
    if (EsDeclaracion(lineas_[0])) {
      const TAtributosLinea a(lineas_[1]);
      encabezado[0] = a.Texto(u"Nombre");
      encabezado[1] = a.Texto(u"Resumen");
      encabezado[2] = a.Texto(u"Titulo");
      encabezado[3] = a.Texto(u"Detalle");
    } else if (pendiente_) {
      throw EDefinicionNoValida();
    }

    std::vector<PPunto> puntos;
    const int total = int(lineas_.size());
    for (int i = 0; i < total; ++i) {
      // A top-level point starts at any line containing «<Punto » in this case. The -1 offsets the
      // loop's increment, so scanning resumes at the line LeerPunto returns.
      if (!lineas_[i].contains(u"<Punto ")) continue;
      i = LeerPunto(i, nullptr, puntos) - 1;
    }

    // Everything read: only now does the object change.
    ficha_->FijarNombre(encabezado[0]);
    ficha_->FijarResumen(encabezado[1]);
    ficha_->FijarTitulo(encabezado[2]);
    ficha_->FijarDetalle(encabezado[3]);
    const auto yo = Yo();
    for (const auto& punto : puntos) {
      punto->FijarArchivoEDF(yo);
      for (int s = 0; s < punto->CantidadSubpuntos(); ++s) punto->ObtenerSubpunto(s)->FijarArchivoEDF(yo);
    }
    puntos_ = std::move(puntos);
    // This runs only on success; a failure leaves the old outline, header and pendiente_ in place.
    pendiente_ = false;
  } catch (const EDefinicionNoValida&) {
    // A broken outline and an unreadable value both give the one «not valid» message, then the
    // silent stop.
    MostrarError(noValido);
    AbortoSilencioso();
  } catch (const EValorEDF&) {
    MostrarError(noValido);
    AbortoSilencioso();
  }
}

int TArchivoEDF::LeerPunto(int linea, const PPunto& padre, std::vector<PPunto>& puntos) {
  // Created without its file, so that adding it to its parent writes nothing;
  // Analizar gives every point its file once all is read.
  auto punto = std::make_shared<TPunto>();
  punto->FijarLinea(linea);
  LeerAtributosPunto(lineas_[linea], *punto);

  // profundidad counts this point plus the subpoints opened in it, so a subpoint's closing line,
  // which this loop also passes, is not taken for this point's. Example: for a point at 10 with a
  // subpoint at 12 closed at 14, depth reaches 2 at 12 and falls back to 1 at 14. A close at 16
  // then gives a span of 7.
  int profundidad = 1;
  // The return value is the line after the last subpoint's opening line, or after this point's own
  // line when it has none.
  int resultado = linea + 1;
  bool cerrado = false;
  const int total = int(lineas_.size());
  for (int k = linea + 1; k < total && !cerrado; ++k) {
    const QString& texto = lineas_[k];
    // Point tags are matched here in any case and anywhere in the line.
    if (texto.contains(u"<punto ", Qt::CaseInsensitive)) {
      // Points nest two levels only.
      if (padre) throw EDefinicionNoValida();
      resultado = LeerPunto(k, punto, puntos);
      ++profundidad;
    }
    if (texto.contains(u"</punto>", Qt::CaseInsensitive)) {
      if (profundidad == 1) {
        punto->FijarLineas(k - linea + 1);
        cerrado = true;
      } else {
        --profundidad;
      }
    }
  }
  // A point without its closing line invalidates the whole definition.
  if (!cerrado) throw EDefinicionNoValida();

  if (padre) {
    // Adding a subpoint places it on its parent's closing line; it keeps the
    // lines it was read from.
    const int lineas = punto->ObtenerLineas();
    padre->AgregarSubpunto(punto);
    punto->FijarLinea(linea);
    punto->FijarLineas(lineas);
  } else {
    // A subpoint is kept only by its parent; the list holds top-level points.
    puntos.push_back(punto);
  }
  return resultado;
}

// ---- Loading components ----

PPunto TArchivoEDF::Seleccion() const {
  PPunto punto = ObtenerPunto(puntoActual_);
  // A subpoint index of -1 means the point itself. An out-of-range point index throws
  // EIndiceLista.
  return subpuntoActual_ == -1 ? punto : punto->ObtenerSubpunto(subpuntoActual_);
}

std::vector<std::pair<int, int>> TArchivoEDF::RangosCarga() const {
  std::vector<std::pair<int, int>> rangos;
  const long long ultima = lineas_.size() - 1;
  // Outline numbers may be stale or set by a caller: never read outside the lines.
  auto agregar = [&](long long desde, long long hasta) {
    desde = std::max(desde, 0LL);
    hasta = std::min(hasta, ultima);
    if (desde <= hasta) rangos.emplace_back(int(desde), int(hasta));
  };
  auto bloque = [&](const IPunto& p) {
    agregar(1LL + p.ObtenerLinea(), 0LL + p.ObtenerLinea() + p.ObtenerLineas() - 1);
  };
  auto propios = [&](const IPunto& p) {
    agregar(1LL + p.ObtenerLinea(), p.ObtenerSubpunto(0)->ObtenerLinea() - 1LL);
  };

  // With no selection, each visible point is loaded. A hidden parent skips its subpoints too,
  // while a hidden subpoint is skipped alone.
  if (puntoActual_ == -1) {
    for (const auto& punto : puntos_) {
      if (!punto->ObtenerVisible()) continue;
      if (punto->CantidadSubpuntos() == 0) {
        bloque(*punto);
        continue;
      }
      propios(*punto);
      for (int s = 0; s < punto->CantidadSubpuntos(); ++s) {
        const PPunto sub = punto->ObtenerSubpunto(s);
        if (sub->ObtenerVisible()) bloque(*sub);
      }
    }
  } else {
    const PPunto punto = Seleccion();
    // In design mode, a selected point with subpoints loads only its own lines, the ones
    // EscribirComponentes later replaces. Otherwise the whole block loads, subpoints' items
    // included.
    if (!ModoDiseno || punto->CantidadSubpuntos() == 0)
      bloque(*punto);
    else
      propios(*punto);
  }
  return rangos;
}

void TArchivoEDF::CargarComponentes(const std::shared_ptr<IModeloMVP>& modelo) {
  ::LineaError = -1;
  TCursorEspera cursor;
  const auto sujeto = Como<ISujeto>(modelo);
  // Model changes are grouped until the load ends and are discarded on failure.
  sujeto->IniciarCambios();
  // The group and its members hold each other: emptied on the way out
  // unless the model took it.
  const auto grupo = std::make_shared<TItemPuntoCompuesto>();
  TRaizCompuesta vaciar(grupo);
  try {
    for (const auto& [desde, hasta] : RangosCarga())
      for (int i = desde; i <= hasta; ++i)
        if (lineas_[i].startsWith(u"<Item")) LeerComponente(i, *grupo);
    // The model receives all components as one group, only after every line has been read.
    Como<IItemPuntoCompuesto>(modelo)->Agregar(grupo);
    vaciar.Entregar();
  } catch (...) {
    // Any failure, including the silent stop after a component's own message, ends here with this
    // file-level message and leaves before TerminarCambios.
    MostrarError(errorCarga.arg(NombreSinCarpeta(archivo_)));
    sujeto->DescartarCambios();
    AbortoSilencioso();
  }
  sujeto->TerminarCambios();
}

void TArchivoEDF::LeerComponente(int linea, IItemPuntoCompuesto& grupo) {
  const TAtributosLinea atributos(lineas_[linea]);
  int tipo = 0;
  // Tipo is read first, under the general-property message; an absent Tipo reads as 0.
  Paso(errorGeneral, linea, [&] { tipo = PropiedadesEDF::LeerTipo(atributos); });

  // The plain group kind, and any kind CrearComponente does not know, both leave no component
  // here.
  PComponente componente = tipo == TipoCompuestoSimple ? nullptr : CrearComponente(tipo);
  if (!componente) {
    // An unknown kind closed as a component is an error; one without its
    // closing line opens an empty group, and what follows are its siblings.
    if (linea + 1 < lineas_.size() && lineas_[linea + 1].startsWith(cierreItem)) FallaComponente(errorTipo, linea);
    componente = std::make_shared<TItemPuntoCompuesto>();
  }
  // A composite read half-way is emptied; once in the group, the group's
  // owner answers for it.
  TRaizCompuesta miembros(Soporta<IItemPuntoCompuesto>(componente));
  // Composite members exist before any attribute is read.
  if (auto compuesto = Soporta<IComponenteCompuesto>(componente)) compuesto->CrearMiembros();
  componente->FijarLinea(linea);
  // Generals are read before the kind groups, each with its own message; either failure stops the
  // whole load.
  Paso(errorGeneral, linea, [&] { PropiedadesEDF::LeerGenerales(atributos, componente); });
  Paso(errorAvanzado, linea, [&] { PropiedadesEDF::LeerAvanzadas(atributos, componente); });
  grupo.Agregar(componente);
  miembros.Entregar();
}

// ---- Writing ----

void TArchivoEDF::Desplazar(int posicion, int delta, const IPunto* excepto) {
  // A point starting at or after posicion moves by delta, and one that starts before but ends at
  // or after it grows by delta. Example: 3 lines inserted at 12 move a point at 15 to 18 and grow
  // a point spanning 10 to 17 to 11 lines.
  auto mover = [&](const PPunto& p) {
    // The caller sets excepto's lines itself.
    if (p.get() == excepto) return;
    if (p->ObtenerLinea() >= posicion)
      p->FijarLinea(p->ObtenerLinea() + delta);
    else if (p->ObtenerLinea() + p->ObtenerLineas() - 1 >= posicion)
      p->FijarLineas(p->ObtenerLineas() + delta);
  };
  for (const auto& punto : puntos_) {
    mover(punto);
    for (int s = 0; s < punto->CantidadSubpuntos(); ++s) mover(punto->ObtenerSubpunto(s));
  }
}

void TArchivoEDF::EscribirComponentes() {
  // Outside design mode nothing is written back.
  if (!ModoDiseno) return;
  if (puntoActual_ == -1) {
    // With no point selected nothing is replaced; the lines are saved as they stand.
    Guardar();
    modificado_ = false;
    return;
  }
  const PPunto punto = Seleccion();
  QStringList nuevas;
  LineasItems(*Como<IItemPuntoCompuesto>(modelo_), nuevas);

  const int linea = punto->ObtenerLinea();
  if (linea < 0 || linea >= lineas_.size()) throw EIndiceLista(linea);
  const int desde = linea + 1;
  const int subpuntos = punto->CantidadSubpuntos();
  // The old item lines are the point's inner lines or, with subpoints, those before the first
  // subpoint. The clamp keeps a stale count inside the list.
  int viejas = subpuntos == 0 ? punto->ObtenerLineas() - 2 : punto->ObtenerSubpunto(0)->ObtenerLinea() - desde;
  viejas = std::clamp(viejas, 0, int(lineas_.size()) - desde);
  const int delta = int(nuevas.size()) - viejas;

  QStringList resultado = lineas_.mid(0, desde);
  resultado.reserve(lineas_.size() + delta);
  resultado += nuevas;
  resultado += lineas_.mid(desde + viejas);
  lineas_ = std::move(resultado);
  // The subpoints and everything below move with the difference; a parent
  // grows by it.
  Desplazar(desde, delta, punto.get());
  // Without subpoints, the span is recomputed as the new lines plus the opening and closing lines;
  // with subpoints, it grows by delta.
  punto->FijarLineas(subpuntos == 0 ? int(nuevas.size()) + 2 : punto->ObtenerLineas() + delta);

  // A missing declaration is added at the top, and every point moves down one line.
  if (!EsDeclaracion(lineas_[0])) {
    lineas_.insert(0, declaracion);
    Desplazar(0, 1, nullptr);
  }
}

void TArchivoEDF::EscribirEncabezados() {
  TEscritorAtributos e(QStringLiteral("<Vedav"));
  e.Texto(u"Nombre", ficha_->ObtenerNombre());
  e.Texto(u"Resumen", ficha_->ObtenerResumen());
  e.Texto(u"Titulo", ficha_->ObtenerTitulo());
  e.Texto(u"Detalle", ficha_->ObtenerDetalle());
  if (lineas_.isEmpty()) lineas_.append(declaracion);
  if (lineas_.size() < 2)
    lineas_.append(e.Terminar());
  else
    lineas_[1] = e.Terminar();

  // With a point selected, only that point's opening line is rewritten or created.
  if (puntoActual_ != -1) {
    ReescribirPunto(Seleccion());
    return;
  }
  // From the last to the first, so a point inserted below never moves one
  // still to be written.
  for (auto p = puntos_.rbegin(); p != puntos_.rend(); ++p) {
    const PPunto punto = *p;
    ReescribirPunto(punto);
    // Subpoints are also rewritten from last to first.
    for (int s = punto->CantidadSubpuntos() - 1; s >= 0; --s) ReescribirPunto(punto->ObtenerSubpunto(s));
  }
}

void TArchivoEDF::ReescribirPunto(const PPunto& punto) {
  const int linea = punto->ObtenerLinea();
  // A line equal to the count is allowed, so a point can be added at the end.
  if (linea < 0 || linea > lineas_.size()) throw EIndiceLista(linea);
  // A span under 2 marks a new point, as do a point standing at the end and one whose line does
  // not start with «<Punto».
  const bool nuevo = punto->ObtenerLineas() < 2 || linea == lineas_.size() ||
                     !lineas_[linea].startsWith(u"<Punto", Qt::CaseInsensitive);
  if (!nuevo) {
    // An existing point keeps its lines; only its opening line is replaced.
    lineas_[linea] = LineaPunto(*punto);
    return;
  }
  // The closing line goes in first, so the opening line, inserted at the same index, ends above
  // it.
  lineas_.insert(linea, cierrePunto);
  lineas_.insert(linea, LineaPunto(*punto));
  // Points from this line on move down 2, including any that stood here, and any point enclosing
  // the line grows by 2.
  Desplazar(linea, 2, punto.get());
  punto->FijarLineas(2);
}

void TArchivoEDF::Guardar() const {
  // QSaveFile replaces the target only on commit, so a short or failed write leaves the saved file
  // as it was and raises the access error.
  QSaveFile archivo(archivo_);
  const QByteArray bytes = LineasEDF::Unir(lineas_);
  if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size() || !archivo.commit())
    throw EedfError(errorAcceso.arg(NombreSinCarpeta(archivo_)), 0, QStringLiteral("TArchivoEDF.GuardarTodo"));
}

// ---- Points and selection ----

void TArchivoEDF::AgregarPunto(PPunto punto) {
  punto->FijarArchivoEDF(Yo());
  // Before the last line ("</Vedav>"), never before the header.
  punto->FijarLinea(std::max(int(lineas_.size()) - 1, 2));
  // A span of 1 makes ReescribirPunto insert its lines.
  punto->FijarLineas(1);
  puntos_.push_back(punto);
  // With no selection during the rewrite, every point line is written and the new point inserted.
  TRestaurar actual(puntoActual_, -1);
  EscribirEncabezados();
}

void TArchivoEDF::InsertarPunto(const PPunto& existente, PPunto punto) {
  const auto it = std::find(puntos_.begin(), puntos_.end(), existente);
  // Only a top-level point can serve as the anchor; a null or unlisted one throws.
  if (!existente || it == puntos_.end()) throw EIndiceLista(-1);
  const int posicion = int(it - puntos_.begin());
  punto->FijarArchivoEDF(Yo());
  // The new point takes the existing point's line and list position. Writing it inserts two lines
  // there, and Desplazar pushes the existing point down by 2.
  punto->FijarLinea(existente->ObtenerLinea());
  punto->FijarLineas(1);
  puntos_.insert(it, punto);
  // Only the new point's lines are written, whatever is selected.
  TRestaurar actual(puntoActual_, posicion);
  TRestaurar subactual(subpuntoActual_, -1);
  EscribirEncabezados();
}

void TArchivoEDF::SeleccionarPunto(int punto, int subpunto) {
  puntoActual_ = punto;
  subpuntoActual_ = subpunto;
  // The indexes are not checked here. A bad point index throws inside the load and is reported as
  // a load failure.
  modificado_ = false;
  CargarComponentes(modelo_);
}

void TArchivoEDF::CargarPuntoEn(const std::shared_ptr<IPresentadorMVP>& presentador, int punto) {
  TRestaurar actual(puntoActual_, punto);
  // The lines are parsed again first, so the outline matches them as they now stand; the point is
  // selected only for this load.
  Analizar();
  CargarComponentes(Como<IModeloMVP>(Como<IPresentadorMVP>(presentador)->ObtenerModelo()));
}

void TArchivoEDF::Confirmar() {
  // Components are written first, since rewriting them moves the line numbers the header pass then
  // uses. With no point selected, EscribirComponentes saves before the header pass runs.
  EscribirComponentes();
  EscribirEncabezados();
  modificado_ = false;
}

void TArchivoEDF::GuardarTodo() {
  TRestaurar actual(puntoActual_, -1);
  // Headers first, so the file saved holds them.
  EscribirEncabezados();
  // With the selection cleared, EscribirComponentes only saves, and only in design mode; otherwise
  // the rewritten lines stay in memory.
  EscribirComponentes();
  modificado_ = false;
}
