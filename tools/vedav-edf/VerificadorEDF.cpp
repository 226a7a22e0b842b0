/*
 * Checks a definition in stages and gathers every problem as a TObservacionEDF: the encoding of
 * the raw bytes, the outline of points, the program's own parse, what the reading drops, the
 * component checks, and finally a full load in design mode. During the run, TInteraccionRecogida
 * captures the program's message boxes instead of showing them. Their texts become observations
 * only when the earlier checks found no error. Also builds the list of record data sources from
 * the query definitions and formats an observation as a single line.
 */
#include "VerificadorEDF.h"

#include <QStringDecoder>
#include <algorithm>

#include "CargaEDF.h"
#include "ComprobacionesEDF.h"
#include "EAbortoSilencioso.h"
#include "TArchivoEDF.h"
#include "TDefinicionConsultaFicha.h"
#include "TGuardas.h"
#include "TLineasEDF.h"
#include "TServicioInteraccion.h"

namespace {

// Keeps the texts of the message boxes instead of showing them.
class TInteraccionRecogida : public IServicioInteraccion {
 public:
  // Joins the message onto one line and answers with the box's default button, or mbOK when it has
  // none, so the program goes on without waiting for a user.
  TBotonMensaje Mensaje(const TMensaje& mensaje) override {
    QString texto = mensaje.Texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    Textos << texto;
    return mensaje.Defecto != mbNinguno ? mensaje.Defecto : mbOK;
  }
  // File dialogs answer an empty path and other dialogs answer 0.
  QString ArchivoAbrir(const TDialogoArchivo&) override { return {}; }
  QString ArchivoGuardar(const TDialogoArchivo&) override { return {}; }
  int Dialogo(QDialog&) override { return 0; }
  QStringList Textos;
};

int LineaDeByte(const QByteArray& bytes, qsizetype posicion) {
  int linea = 0;
  for (qsizetype i = 0; i < posicion; ++i)
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++linea;
  return linea;
}

// A file saved as UTF-8, or holding bytes Windows-1252 leaves undefined.
void Codificacion(const QByteArray& bytes, std::vector<TObservacionEDF>& obs) {
  const auto noAscii = std::find_if(bytes.begin(), bytes.end(), [](char b) { return (unsigned char)(b) >= 0x80; });
  // A file that is all ASCII reads the same in either encoding, so there is nothing to report.
  if (noAscii == bytes.end()) return;
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString texto = utf8.decode(bytes);
  // When the bytes are valid UTF-8, one error is reported, at the first non-ASCII character. It
  // takes the lead byte plus the continuation bytes (10xxxxxx) that follow, and shows that
  // character next to its Windows-1252 reading.
  if (!utf8.hasError()) {
    const qsizetype posicion = noAscii - bytes.begin();
    qsizetype fin = posicion + 1;
    while (fin < bytes.size() && ((unsigned char)(bytes[fin]) & 0xC0) == 0x80) ++fin;
    const QByteArray caracter = bytes.mid(posicion, fin - posicion);
    obs.push_back({LineaDeByte(bytes, posicion), QString(), QString(),
                   QStringLiteral("el archivo está guardado como UTF-8: «%1» se vería «%2»")
                       .arg(QString::fromUtf8(caracter), LineasEDF::Decodificar1252(caracter)),
                   QStringLiteral("guardarlo como Windows-1252 (ANSI, Europa occidental)"), true});
    return;
  }
  // Otherwise each occurrence of one of the listed bytes is its own error, placed on its line.
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const unsigned char b = (unsigned char)(bytes[i]);
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
      obs.push_back({LineaDeByte(bytes, i), QString(), QString(),
                     QStringLiteral("el byte 0x%1 no es un carácter de Windows-1252").arg(b, 2, 16, QLatin1Char('0')),
                     QStringLiteral("texto en Windows-1252"), true});
  }
}

// The outline as the reader finds it: the declaration, the header, and every
// point closed, two levels deep at most. False when the reader cannot parse.
bool Estructura(const QStringList& lineas, std::vector<TObservacionEDF>& obs) {
  bool valida = true;
  auto error = [&](int linea, const QString& problema, const QString& permitido) {
    obs.push_back({linea, QString(), QString(), problema, permitido, true});
    valida = false;
  };
  // The declaration is looked for anywhere in the first line, ignoring case, while the header must
  // start the second line with "<Vedav" exactly.
  if (lineas.isEmpty() || !lineas[0].contains(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
                                              Qt::CaseInsensitive))
    error(0, QStringLiteral("falta la declaración"),
          QStringLiteral("la primera línea es <?xml version=\"1.0\" encoding=\"utf-8\"?>"));
  if (lineas.size() < 2 || !lineas[1].startsWith(u"<Vedav"))
    error(1, QStringLiteral("falta el encabezado"),
          QStringLiteral("la segunda línea es <Vedav Nombre=\"...\" Resumen=\"...\" Titulo=\"...\" Detalle=\"...\">"));
  std::vector<int> abiertos;
  for (int i = 0; i < int(lineas.size()); ++i) {
    const QString& texto = lineas[i];
    // At the top level a point opens only with "<Punto " in exactly that case; inside a point,
    // case is ignored. A third-level point is reported but still pushed, so that its own closing
    // line pops it.
    const bool abre = abiertos.empty() ? texto.contains(u"<Punto ") : texto.contains(u"<punto ", Qt::CaseInsensitive);
    if (abre) {
      if (abiertos.size() == 2)
        error(i, QStringLiteral("punto dentro de un subpunto"),
              QStringLiteral("puntos y subpuntos: dos niveles; cierre el subpunto de la línea %1 con </Punto>")
                  .arg(abiertos.back() + 1));
      abiertos.push_back(i);
    }
    // A closing line with nothing open is ignored. A line that both opens and closes pushes and
    // then pops.
    if (texto.contains(u"</punto>", Qt::CaseInsensitive) && !abiertos.empty()) abiertos.pop_back();
  }
  for (int linea : abiertos)
    error(linea, QStringLiteral("el punto no se cierra"), QStringLiteral("una línea </Punto> al final de cada punto"));
  return valida;
}

// The program's own reading: the whole form, then each point and subpoint on
// its own in design mode.
void Cargar(TArchivoEDF& archivo, TVerificacion& v) {
  // Loads the whole form once, outside design mode, before any single selection. Puntos and
  // Cargada are set only when no selection threw, and each subpoint is counted as it is visited.
  CargarSeleccion(archivo, -1, -1, nullptr);
  TModoDiseno diseno;
  CadaSeleccion(archivo, [&](int p, int s) {
    if (s >= 0) ++v.Subpuntos;
    CargarSeleccion(archivo, p, s, [&](const TListaComponentes& c) { v.Componentes += int(c.size()); });
  });
  v.Puntos = archivo.CantidadPuntos();
  v.Cargada = true;
}

}  // namespace

int TVerificacion::Errores() const {
  return int(std::count_if(Observaciones.begin(), Observaciones.end(), [](const auto& o) { return o.Error; }));
}

const std::vector<TFuenteFicha>& FuentesFicha() {
  // Built once, on first use. Each query definition gives a source named "nds" followed by the
  // query's name, with the names of its fields.
  static const std::vector<TFuenteFicha> fuentes = [] {
    std::vector<TFuenteFicha> lista;
    for (const auto& d : DefinicionesConsultasFicha()) {
      TFuenteFicha f{QStringLiteral("nds") + QLatin1String(d.nombre), {}};
      for (const auto& campo : d.campos) f.Campos << QLatin1String(campo.nombre);
      lista.push_back(f);
    }
    return lista;
  }();
  return fuentes;
}

// Names match without regard to case. With conConsulta, a name with "nxq" in place of the leading
// "nds" also matches, so source ndsX is found for "nxqX".
const TFuenteFicha* BuscarFuenteFicha(const QString& nombre, bool conConsulta) {
  for (const auto& f : FuentesFicha()) {
    if (f.Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &f;
    if (conConsulta && (QStringLiteral("nxq") + f.Nombre.mid(3)).compare(nombre, Qt::CaseInsensitive) == 0) return &f;
  }
  return nullptr;
}

// Kinds 0 to 18 print their number and name, so 10 prints as "10 grilla de altas, bajas y
// modificaciones". Any other number prints alone.
QString NombreTipo(int tipo) {
  static const char* const nombres[] = {
      "título", "cuadro de texto", "lista desplegable", "casilla de verificación", "lista de opciones", "grilla",
      "cuadro de texto con título", "lista desplegable con título", "casilla de verificación con título",
      "lista de opciones con título", "grilla de altas, bajas y modificaciones", "grupo", "grilla de componentes",
      "botón", "separador", "contenedor", "lista de consulta", "cuadro de selección", "navegador de registros"};
  if (tipo < 0 || tipo > 18) return QString::number(tipo);
  return QString::number(tipo) + u' ' + QString::fromUtf8(nombres[tipo]);
}

QString FormatearObservacion(const QString& ruta, const TObservacionEDF& o) {
  QString texto = ruta;
  if (o.Linea >= 0) texto += u':' + QString::number(o.Linea + 1);
  texto += QStringLiteral(": ");
  if (!o.Error) texto += QStringLiteral("advertencia: ");
  if (!o.Elemento.isEmpty()) texto += o.Elemento + QStringLiteral(": ");
  if (!o.Atributo.isEmpty()) texto += QStringLiteral("atributo ") + o.Atributo + QStringLiteral(": ");
  texto += o.Problema;
  if (!o.Permitido.isEmpty()) texto += QStringLiteral("; ") + o.Permitido;
  return texto;
}

TVerificacion VerificarDefinicion(const QByteArray& bytes, const QString& ruta) {
  TVerificacion v;
  auto& obs = v.Observaciones;
  // The encoding is checked on the raw bytes, before they are turned into lines. The lines are
  // then handed to the archivo directly, so the path only names the file.
  Codificacion(bytes, obs);
  const QStringList lineas = LineasEDF::Leer(bytes);
  auto archivo = TArchivoEDF::Crear();
  archivo->FijarArchivo(ruta);
  archivo->ObtenerLineas() = lineas;

  auto recogida = std::make_unique<TInteraccionRecogida>();
  // A reference is kept before ownership moves to the interaction service, so the collected texts
  // can still be read. TAlSalir restores the previous service on every exit.
  TInteraccionRecogida& mensajes = *recogida;
  auto anterior = FijarInteraccion(std::move(recogida));
  TAlSalir restaurar([&anterior] { FijarInteraccion(std::move(anterior)); });

  bool analizada = false;
  // Parsing is tried only when the outline passed. An EEAbortoSilencioso-style silent abort from
  // Analizar leaves analizada false.
  if (Estructura(lineas, obs)) {
    try {
      archivo->Analizar();
      analizada = true;
    } catch (const EAbortoSilencioso&) {
      // Its message is among those collected.
    }
  }
  if (analizada) {
    const auto descartes = RevisionEDF::RevisarLectura(*archivo);
    obs.insert(obs.end(), descartes.begin(), descartes.end());
    ComprobarComponentes(*archivo, obs);
    // Marks where the messages of the load begin, so that those from the parse are not added again
    // here.
    const qsizetype antes = mensajes.Textos.size();
    try {
      Cargar(*archivo, v);
    } catch (const EAbortoSilencioso&) {
      // The program's messages, first the specific one, are collected.
    }
    // Only what the checks above did not already name.
    if (v.Errores() == 0)
      for (qsizetype i = antes; i < mensajes.Textos.size(); ++i)
        obs.push_back({i == antes ? LineaError : -1, QString(), QString(), mensajes.Textos[i], QString(), true});
  } else if (v.Errores() == 0) {
    // When the parse failed or was skipped and nothing else was an error, the collected messages
    // become errors with no line.
    for (const QString& texto : mensajes.Textos) obs.push_back({-1, QString(), QString(), texto, QString(), true});
  }
  // Stable, so entries on the same line keep the order in which they were found. Entries with line
  // -1 come first.
  std::stable_sort(obs.begin(), obs.end(), [](const auto& a, const auto& b) { return a.Linea < b.Linea; });
  return v;
}
