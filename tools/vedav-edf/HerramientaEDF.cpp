#include "HerramientaEDF.h"

#include <functional>

#include "EAbortoSilencioso.h"
#include "EedfError.h"
#include "ModoDiseno.h"
#include "PropiedadesEDF.h"
#include "TArchivoEDF.h"
#include "TAtributosEDF.h"
#include "TGuardas.h"
#include "TInteraccionConsola.h"
#include "TItemPuntoCompuesto.h"
#include "TRaizCompuesta.h"
#include "TipoComponente.h"

namespace {

const char* uso =
    "Uso: vedav-edf verificar ARCHIVO\n"
    "     vedav-edf volcar ARCHIVO\n"
    "     vedav-edf reescribir ENTRADA SALIDA\n"
    "     vedav-edf captura [--aplicacion CARPETA] [--ancho PIXELES] DEFINICION.edf SALIDA.png\n";

// Design mode for the length of a scope.
class TModoDiseno {
 public:
  TModoDiseno() : anterior_(ModoDiseno) { ModoDiseno = true; }
  ~TModoDiseno() { ModoDiseno = anterior_; }
  TModoDiseno(const TModoDiseno&) = delete;
  TModoDiseno& operator=(const TModoDiseno&) = delete;

 private:
  bool anterior_;
};

// Loads a selection into a fresh root, hands the components read to `usar`
// and empties the root again.
void Cargar(TArchivoEDF& archivo, int punto, int subpunto, const std::function<void(const TListaComponentes&)>& usar) {
  auto raiz = std::make_shared<TItemPuntoCompuesto>();
  TRaizCompuesta vaciar(raiz);
  archivo.FijarModelo(raiz);
  archivo.SeleccionarPunto(punto, subpunto);
  if (usar) usar(Como<IItemPuntoCompuesto>(raiz->ObtenerMiembro(0))->ObtenerMiembros());
}

// Every selection of the definition in file order: each point, then each of
// its subpoints.
void CadaSeleccion(TArchivoEDF& archivo, const std::function<void(int, int)>& hacer) {
  for (int p = 0; p < archivo.CantidadPuntos(); ++p) {
    hacer(p, -1);
    for (int s = 0; s < archivo.ObtenerPunto(p)->CantidadSubpuntos(); ++s) hacer(p, s);
  }
}

std::shared_ptr<TArchivoEDF> Abrir(const QString& ruta) {
  auto archivo = TArchivoEDF::Crear();
  archivo->FijarArchivo(ruta);
  archivo->Abrir();
  archivo->Analizar();
  return archivo;
}

int Verificar(const QString& ruta, QTextStream& salida) {
  auto archivo = Abrir(ruta);
  Cargar(*archivo, -1, -1, nullptr);
  int subpuntos = 0, componentes = 0;
  TModoDiseno diseno;
  CadaSeleccion(*archivo, [&](int p, int s) {
    if (s >= 0) ++subpuntos;
    Cargar(*archivo, p, s, [&](const TListaComponentes& c) { componentes += int(c.size()); });
  });
  salida << QStringLiteral("%1: %2 puntos, %3 subpuntos, %4 componentes\n")
                .arg(ruta)
                .arg(archivo->CantidadPuntos())
                .arg(subpuntos)
                .arg(componentes);
  return 0;
}

QString Texto(const QString& valor) { return QStringLiteral("\"%1\"").arg(ValorEDF::Escapar(valor)); }

QString Sangria(int nivel) { return QString(nivel * 2, u' '); }

void VolcarComponente(const PComponente& c, int nivel, QTextStream& salida) {
  salida << Sangria(nivel) << "Tipo=" << TipoComponente(c) << " Linea=" << c->ObtenerLinea()
         << " Nombre=" << Texto(Como<IItemPuntoPropiedades>(c)->ObtenerNombre());
  for (const auto& a : PropiedadesEDF::Atributos(c))
    if (a.Nombre != u"Nombre" && a.Nombre != u"Tipo" && a.Valor != a.Ausente)
      salida << ' ' << a.Nombre << "=\"" << a.Valor << '"';
  salida << '\n';
  if (auto grupo = Soporta<IItemPuntoCompuesto>(c))
    for (const auto& miembro : grupo->ObtenerMiembros()) VolcarComponente(miembro, nivel + 1, salida);
}

void VolcarPunto(const IPunto& punto, const QString& nombre, int nivel, QTextStream& salida) {
  salida << Sangria(nivel) << nombre << " Linea=" << punto.ObtenerLinea() << " Lineas=" << punto.ObtenerLineas()
         << " Visible=" << (punto.ObtenerVisible() ? 1 : 0) << " Nombre=" << Texto(punto.ObtenerNombre())
         << " Titulo=" << Texto(punto.ObtenerTitulo()) << '\n';
}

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
    Cargar(*archivo, p, s, [&](const TListaComponentes& componentes) {
      for (const auto& c : componentes) VolcarComponente(c, nivel + 1, salida);
    });
  });
  return 0;
}

int Reescribir(const QString& entrada, const QString& salidaArchivo) {
  auto archivo = Abrir(entrada);
  TModoDiseno diseno;
  CadaSeleccion(*archivo, [&](int p, int s) {
    // As the program does before using another point: the outline again
    // from the lines as they are now.
    archivo->Analizar();
    Cargar(*archivo, p, s, [&](const TListaComponentes&) { archivo->EscribirComponentes(); });
  });
  archivo->FijarArchivo(salidaArchivo);
  archivo->GuardarTodo();
  return 0;
}

}  // namespace

int EjecutarHerramientaEDF(const QStringList& argumentos, QTextStream& salida, QTextStream& errores) {
  const QString orden = argumentos.value(0);
  const bool valida = (argumentos.size() == 2 && (orden == u"verificar" || orden == u"volcar")) ||
                      (argumentos.size() == 3 && orden == u"reescribir");
  if (!valida) {
    errores << uso;
    errores.flush();
    return 2;
  }
  auto anterior = FijarInteraccion(std::make_unique<TInteraccionConsola>(errores));
  TAlSalir restaurar([&anterior] { FijarInteraccion(std::move(anterior)); });

  int resultado = 1;
  try {
    if (orden == u"verificar")
      resultado = Verificar(argumentos[1], salida);
    else if (orden == u"volcar")
      resultado = Volcar(argumentos[1], salida);
    else
      resultado = Reescribir(argumentos[1], argumentos[2]);
  } catch (const EedfError& e) {
    errores << e.Mensaje() << '\n';
  } catch (const EAbortoSilencioso&) {
    // Its messages are already out.
  }
  salida.flush();
  errores.flush();
  return resultado;
}
