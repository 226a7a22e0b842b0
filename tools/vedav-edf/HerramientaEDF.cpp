/*
 * Runs one command of the vedav-edf command line on a definition file and prints its results to
 * the two given streams. verificar reads the raw bytes and prints the observations from
 * VerificarDefinicion. volcar opens and parses the file, then walks every point and subpoint and
 * prints the components each one loads. reescribir loads each selection in design mode and saves
 * it with the definition's own writer. EjecutarHerramientaEDF validates the arguments, swaps in a
 * console interaction service for the run and turns an EedfError into a message on the error
 * stream.
 */
#include "HerramientaEDF.h"

#include <QFile>
#include <QFileInfo>

#include "CargaEDF.h"
#include "EAbortoSilencioso.h"
#include "EedfError.h"
#include "PropiedadesEDF.h"
#include "RevisionEDF.h"
#include "TArchivoEDF.h"
#include "TAtributosEDF.h"
#include "TGuardas.h"
#include "TInteraccionConsola.h"
#include "TItemPuntoCompuesto.h"
#include "TipoComponente.h"
#include "VerificadorEDF.h"

namespace {

// Printed on the error stream whenever the command line is rejected, and the tool then answers 2.
const char* uso =
    "Uso: vedav-edf verificar [--aplicacion CARPETA] ARCHIVO\n"
    "     vedav-edf volcar ARCHIVO\n"
    "     vedav-edf reescribir [--forzar] ENTRADA [SALIDA]\n"
    "     vedav-edf captura [--aplicacion CARPETA] [--ancho PIXELES] [--punto N] DEFINICION.edf SALIDA.png\n";

// The isFile check rejects folders and missing paths before open is tried. The EedfError it throws
// is caught in EjecutarHerramientaEDF, so the command prints the message and answers 1.
QByteArray LeerBytes(const QString& ruta) {
  QFile archivo(ruta);
  if (!QFileInfo(ruta).isFile() || !archivo.open(QIODevice::ReadOnly))
    throw EedfError(QStringLiteral("No se pudo acceder al archivo de sistema %1. Si el problema persiste, contáctese "
                                   "con el administrador.")
                        .arg(QFileInfo(ruta).fileName()),
                    0, QStringLiteral("vedav-edf"));
  return archivo.readAll();
}

// The path must be set before Abrir, and Analizar runs before anything reads the points. Volcar
// and Reescribir both rely on that order.
std::shared_ptr<TArchivoEDF> Abrir(const QString& ruta) {
  auto archivo = TArchivoEDF::Crear();
  archivo->FijarArchivo(ruta);
  archivo->Abrir();
  archivo->Analizar();
  return archivo;
}

// Observations go to the error stream and the counts go to the output stream. Warnings are the
// observations that are not errors: with 5 observations of which 2 are errors, it prints "2
// errores, 3 advertencias" and answers 1.
int Verificar(const QString& ruta, QTextStream& salida, QTextStream& errores) {
  const TVerificacion v = VerificarDefinicion(LeerBytes(ruta), ruta);
  for (const auto& o : v.Observaciones) errores << FormatearObservacion(ruta, o) << '\n';
  if (v.Cargada)
    salida << QStringLiteral("%1: %2 puntos, %3 subpuntos, %4 componentes\n")
                  .arg(ruta)
                  .arg(v.Puntos)
                  .arg(v.Subpuntos)
                  .arg(v.Componentes);
  const int cuantosErrores = v.Errores();
  const int advertencias = int(v.Observaciones.size()) - cuantosErrores;
  if (!v.Observaciones.empty())
    salida << QStringLiteral("%1: %2 errores, %3 advertencias\n").arg(ruta).arg(cuantosErrores).arg(advertencias);
  return cuantosErrores == 0 ? 0 : 1;
}

// Escapes the value, then wraps it in double quotes, so the name and titles print as they would be
// written in the definition.
QString Texto(const QString& valor) { return QStringLiteral("\"%1\"").arg(ValorEDF::Escapar(valor)); }

// Two spaces per nesting level, so level 3 gives 6 spaces.
QString Sangria(int nivel) { return QString(nivel * 2, u' '); }

// Whether a binding attribute names a data source or a field of the record;
// true for every other attribute.
bool Resuelve(const PComponente& c, const QString& atributo, const QString& valor) {
  // An empty value is never marked as unresolved, so unset bindings print without "(no existe)".
  if (valor.isEmpty()) return true;
  // Takes the component's own attribute of that name, unescaped; if the name repeats, the last one
  // wins. It then looks that text up as a data source. When the attribute is missing, the lookup
  // gets an empty name.
  auto fuente = [&](const QString& nombre) {
    QString tabla;
    for (const auto& a : PropiedadesEDF::Atributos(c))
      if (a.Nombre == nombre) tabla = ValorEDF::Desescapar(a.Valor);
    return BuscarFuenteFicha(tabla);
  };
  // Field names are compared without regard to case. With no source there is no field to match, so
  // the binding counts as unresolved.
  auto campo = [&](const TFuenteFicha* f, const QString& nombre) {
    if (!f) return false;
    for (const QString& c : f->Campos)
      if (c.compare(nombre, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  const int tipo = TipoComponente(c);
  if (atributo == u"Tabla" || atributo == u"TablaLookup" || atributo == u"TablaSeleccion" ||
      (atributo == u"TablaABM" && tipo == 10))
    return BuscarFuenteFicha(valor) != nullptr;
  if (atributo == u"CampoLookup" || (atributo == u"CampoClave" && tipo == 16))
    return campo(fuente(QStringLiteral("TablaLookup")), valor);
  if (atributo == u"CampoSeleccion" || atributo == u"CampoAsignar")
    return campo(fuente(QStringLiteral("TablaSeleccion")), valor);
  if (atributo == u"Campo" || atributo == u"CampoABM" || atributo == u"CampoOtro" || atributo == u"CampoClave" ||
      atributo == u"Campos" || atributo == u"CamposABM")
    return campo(fuente(QStringLiteral("Tabla")), valor);
  return true;
}

// Plain values are shown as written, but they are checked unescaped. Lists are unescaped and
// split, and each item is checked on its own.
QString ValorVolcado(const PComponente& c, const PropiedadesEDF::TAtributoEscrito& a) {
  if (a.Tipo != PropiedadesEDF::TTipoValor::Lista) {
    QString texto = QStringLiteral("\"%1\"").arg(a.Valor);
    if (!Resuelve(c, a.Nombre, ValorEDF::Desescapar(a.Valor))) texto += QStringLiteral(" (no existe)");
    return texto;
  }
  QStringList lineas;
  for (const QString& linea : ValorEDF::DividirLista(ValorEDF::Desescapar(a.Valor))) {
    const bool cuenta = a.Nombre != u"Campos" || TipoComponente(c) != 12 || !linea.isEmpty();
    lineas << (cuenta && !Resuelve(c, a.Nombre, linea) ? linea + QStringLiteral(" (no existe)") : linea);
  }
  // For items a and b where only b fails to resolve, this gives "[a | b (no existe)]".
  return u'[' + lineas.join(QStringLiteral(" | ")) + u']';
}

// Lines are stored counted from 0 and printed counted from 1, to match the messages. Nombre and
// Tipo are printed first and so skipped in the loop. Attributes equal to their absent value are
// left out. Members of a compound component are printed one level deeper.
void VolcarComponente(const PComponente& c, int nivel, QTextStream& salida) {
  salida << Sangria(nivel) << "Tipo=" << NombreTipo(TipoComponente(c)) << " Linea=" << c->ObtenerLinea() + 1
         << " Nombre=" << Texto(Como<IItemPuntoPropiedades>(c)->ObtenerNombre());
  for (const auto& a : PropiedadesEDF::Atributos(c))
    if (a.Nombre != u"Nombre" && a.Nombre != u"Tipo" && a.Valor != a.Ausente)
      salida << ' ' << a.Nombre << '=' << ValorVolcado(c, a);
  salida << '\n';
  if (auto grupo = Soporta<IItemPuntoCompuesto>(c))
    for (const auto& miembro : grupo->ObtenerMiembros()) VolcarComponente(miembro, nivel + 1, salida);
}

void VolcarPunto(const IPunto& punto, const QString& nombre, int nivel, QTextStream& salida) {
  salida << Sangria(nivel) << nombre << " Linea=" << punto.ObtenerLinea() + 1 << " Lineas=" << punto.ObtenerLineas()
         << " Visible=" << (punto.ObtenerVisible() ? 1 : 0) << " Nombre=" << Texto(punto.ObtenerNombre())
         << " Titulo=" << Texto(punto.ObtenerTitulo());
  const QStringList condicion = ValorEDF::DividirLista(punto.ObtenerCondicion());
  if (!condicion.isEmpty()) salida << " Condicion=[" << condicion.join(QStringLiteral(" | ")) << ']';
  salida << '\n';
}

// The TModoDiseno guard lasts for the whole walk. CadaSeleccion passes s < 0 for a point itself
// and s >= 0 for one of its subpoints. Points print at level 0, subpoints at level 1, and
// components one level below their selection. Failures arrive only as exceptions, so the function
// always answers 0.
int Volcar(const QString& ruta, QTextStream& salida) {
  auto archivo = Abrir(ruta);
  const auto ficha = archivo->ObtenerFicha();
  salida << "Ficha Nombre=" << Texto(ficha->ObtenerNombre()) << " Resumen=" << Texto(ficha->ObtenerResumen())
         << " Titulo=" << Texto(ficha->ObtenerTitulo()) << " Detalle=" << Texto(ficha->ObtenerDetalle()) << '\n';
  TModoDiseno diseno;
  CadaSeleccion(*archivo, [&](int p, int s) {
    const PPunto punto = archivo->ObtenerPunto(p);
    const int nivel = s < 0 ? 0 : 1;
    if (s < 0)
      VolcarPunto(*punto, QStringLiteral("Punto %1").arg(p), nivel, salida);
    else
      VolcarPunto(*punto->ObtenerSubpunto(s), QStringLiteral("Subpunto %1.%2").arg(p).arg(s), nivel, salida);
    CargarSeleccion(*archivo, p, s, [&](const TListaComponentes& componentes) {
      for (const auto& c : componentes) VolcarComponente(c, nivel + 1, salida);
    });
  });
  return 0;
}

// Refuses, leaving every file as it is, when the reading skipped or dropped
// anything; with forzar, rewrites and lists what was dropped.
int Reescribir(const QString& entrada, const QString& salidaArchivo, bool forzar, QTextStream& salida,
               QTextStream& errores) {
  // The reading is reviewed before anything is written, so a refusal leaves both ENTRADA and
  // SALIDA untouched.
  auto archivo = Abrir(entrada);
  const auto descartes = RevisionEDF::RevisarLectura(*archivo);
  if (!descartes.empty() && !forzar) {
    for (const auto& o : descartes) errores << FormatearObservacion(entrada, o) << '\n';
    errores << QStringLiteral("%1: no se reescribe: el programa no lee lo indicado y se perdería; corríjalo, o use "
                              "--forzar para reescribir descartándolo\n")
                   .arg(entrada);
    return 1;
  }
  // Each selection must be loaded in design mode before its components are written back into the
  // lines.
  TModoDiseno diseno;
  CadaSeleccion(*archivo, [&](int p, int s) {
    // As the program does before using another point: the outline again
    // from the lines as they are now.
    archivo->Analizar();
    CargarSeleccion(*archivo, p, s, [&](const TListaComponentes&) { archivo->EscribirComponentes(); });
  });
  // The output path is switched only after every selection has been written back. When no SALIDA
  // is given, it is ENTRADA itself.
  archivo->FijarArchivo(salidaArchivo);
  archivo->GuardarTodo();
  // The dropped items are listed on the output stream, and only after the save succeeded.
  for (const auto& o : descartes) salida << QStringLiteral("descartado: ") << FormatearObservacion(entrada, o) << '\n';
  return 0;
}

}  // namespace

// Each option is accepted only with its own command. --aplicacion also consumes the next argument.
// Any other "--" argument, or --aplicacion given last with no value, makes the line invalid; for
// example, "verificar --forzar a.edf" prints the usage and answers 2.
int EjecutarHerramientaEDF(const QStringList& argumentos, QTextStream& salida, QTextStream& errores) {
  const QString orden = argumentos.value(0);
  QStringList operandos;
  bool forzar = false, valida = true;
  for (int i = 1; i < argumentos.size(); ++i) {
    const QString& a = argumentos[i];
    if (a == u"--forzar" && orden == u"reescribir")
      forzar = true;
    else if (a == u"--aplicacion" && orden == u"verificar" && i + 1 < argumentos.size())
      ++i;  // the data sources are the program's own, whatever the folder
    else if (a.startsWith(u"--"))
      valida = false;
    else
      operandos << a;
  }
  // verificar and volcar take exactly one operand; reescribir takes one or two.
  valida = valida && ((operandos.size() == 1 && (orden == u"verificar" || orden == u"volcar")) ||
                      ((operandos.size() == 1 || operandos.size() == 2) && orden == u"reescribir"));
  if (!valida) {
    errores << uso;
    errores.flush();
    return 2;
  }
  // TAlSalir restores the previous interaction service even when a command throws.
  auto anterior = FijarInteraccion(std::make_unique<TInteraccionConsola>(errores));
  TAlSalir restaurar([&anterior] { FijarInteraccion(std::move(anterior)); });

  // Starts at 1, so a caught exception makes the command answer 1.
  int resultado = 1;
  try {
    if (orden == u"verificar")
      resultado = Verificar(operandos[0], salida, errores);
    else if (orden == u"volcar")
      resultado = Volcar(operandos[0], salida);
    else
      resultado = Reescribir(operandos[0], operandos.value(1, operandos[0]), forzar, salida, errores);
  } catch (const EedfError& e) {
    errores << e.Mensaje() << '\n';
  } catch (const EAbortoSilencioso&) {
    // Its messages are already out.
  }
  salida.flush();
  errores.flush();
  return resultado;
}
