/*
 * Implements the "captura" command, which turns an EDF definition into a PNG picture of its form.
 * `EjecutarCaptura` parses the command line, points the environment at an application folder and
 * routes messages to the error stream, then restores both afterwards. `Capturar` unpacks the blank
 * record into a temporary folder and connects a data module to it. When a point is chosen, it also
 * writes a single-point copy of the definition with `SoloPunto`. It then builds the form with
 * `ConstruirFormulario` and saves the picture that `TFormularioCaptura::Imagen` grabs.
 */
#include "CapturaEDF.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <optional>

#include "CarpetaAppConstruida.h"
#include "EAbortoSilencioso.h"
#include "EedfError.h"
#include "FControlador.h"
#include "Instalacion.h"
#include "TComponentePresentadorMVP.h"
#include "TArchivoEDF.h"
#include "TEntorno.h"
#include "TGrillaDatos.h"
#include "TLineasEDF.h"
#include "TInteraccionConsola.h"
#include "TScrollBoxContenedor.h"
#include "TVistaFormulario.h"
#include "TdmFicha.h"
#include "TedfAdministrador.h"
#include "TedfEdificador.h"

namespace {

const char* const uso =
    "Uso: vedav-edf captura [--aplicacion CARPETA] [--ancho PIXELES] [--punto N] DEFINICION.edf SALIDA.png\n";

// A `punto` of -1 means the whole form, with no point singled out.
struct TOrden {
  QString aplicacion;
  int ancho = 900;
  int punto = -1;
  QString definicion, salida;
};

// An option consumes the following argument as its value, even if that argument starts with "--".
// An option given last, with no value, falls to the "--" branch and rejects the whole line. Any
// unknown option, a non-numeric value, or anything other than exactly two operands also gives
// nullopt.
std::optional<TOrden> Leer(const QStringList& argumentos) {
  TOrden orden;
  QStringList operandos;
  for (int i = 0; i < argumentos.size(); ++i) {
    const QString& a = argumentos[i];
    if ((a == u"--aplicacion" || a == u"--ancho" || a == u"--punto") && i + 1 < argumentos.size()) {
      const QString valor = argumentos[++i];
      if (a == u"--aplicacion") {
        orden.aplicacion = valor;
      } else if (a == u"--punto") {
        bool ok = false;
        orden.punto = valor.toInt(&ok);
        if (!ok || orden.punto < 0) return std::nullopt;
      } else {
        bool ok = false;
        orden.ancho = valor.toInt(&ok);
        // Widths outside 100 to 10000 pixels are refused. For example, "--ancho 50" makes the
        // command line invalid.
        if (!ok || orden.ancho < 100 || orden.ancho > 10000) return std::nullopt;
      }
    } else if (a.startsWith(u"--")) {
      return std::nullopt;
    } else {
      operandos << a;
    }
  }
  if (operandos.size() != 2) return std::nullopt;
  orden.definicion = operandos[0];
  orden.salida = operandos[1];
  return orden;
}

// Returns the program's own folder when that folder holds the blank-record file. It returns an
// empty path when an installed application is known, so the caller leaves the current path alone.
// Otherwise it returns the folder the build stages.
QString CarpetaAplicacionPorDefecto() {
  const QString propia = QCoreApplication::applicationDirPath();
  if (QFileInfo::exists(QDir(propia).filePath(QString::fromUtf8(Instalacion::kFichaBlanco)))) return propia;
  if (!Entorno::AplicacionInstalada().isEmpty()) return {};
  return QString::fromUtf8(CarpetaAppConstruida());
}

// A copy of the definition in `carpeta` in which point `punto` alone is
// shown, whole (with every subpoint) and without its condition, as the
// dialog that opens it loads it.
QString SoloPunto(const QString& definicion, int punto, const QString& carpeta) {
  auto archivo = TArchivoEDF::Crear();
  archivo->FijarArchivo(definicion);
  archivo->Abrir();
  archivo->Analizar();
  // For a definition with 5 points, asking for point 7 throws a message that names the valid range
  // 0 to 4.
  if (punto >= archivo->CantidadPuntos())
    throw EControlador(QStringLiteral("La definición no tiene el punto %1: tiene %2 puntos, de 0 a %3.")
                           .arg(punto)
                           .arg(archivo->CantidadPuntos())
                           .arg(archivo->CantidadPuntos() - 1));
  // Every other point is hidden. The chosen point and all its subpoints are made visible and lose
  // their conditions, so nothing in the record can hide them.
  for (int p = 0; p < archivo->CantidadPuntos(); ++p) {
    const PPunto actual = archivo->ObtenerPunto(p);
    actual->FijarVisible(p == punto);
    if (p != punto) continue;
    actual->FijarCondicion(QString());
    for (int s = 0; s < actual->CantidadSubpuntos(); ++s) {
      actual->ObtenerSubpunto(s)->FijarVisible(true);
      actual->ObtenerSubpunto(s)->FijarCondicion(QString());
    }
  }
  // Clearing the current point before rewriting the headers makes the lines written below reflect
  // the changed visibility and conditions.
  archivo->FijarPuntoActual(-1);
  archivo->EscribirEncabezados();
  // The copy keeps the original file name and goes into the given folder, not next to the
  // original.
  const QString copia = QDir(carpeta).filePath(QFileInfo(definicion).fileName());
  QFile salida(copia);
  const QByteArray bytes = LineasEDF::Unir(archivo->ObtenerLineas());
  // A short write counts as a failure, just as a failed open does.
  if (!salida.open(QIODevice::WriteOnly) || salida.write(bytes) != bytes.size())
    throw EControlador(QStringLiteral("No se pudo escribir la copia de la definición %1.").arg(copia));
  return copia;
}

// The temporary folder is removed, with the unpacked record and any definition copy, when this
// function returns or throws. Locals are destroyed in reverse order. So the form goes first, then
// the module is disconnected by the guard, and only then is the folder deleted.
int Capturar(const TOrden& orden) {
  QTemporaryDir temporal(QDir::temp().filePath(QStringLiteral("vedav-captura-XXXXXX")));
  if (!temporal.isValid()) throw EControlador(QStringLiteral("No se pudo crear una carpeta temporal."));
  const QString ficha = temporal.filePath(QStringLiteral("ficha"));
  // The blank record is unpacked into the temporary folder, so the form works on a scratch copy.
  cfDescomprimir(cfRutaSistema() + QString::fromUtf8(Instalacion::kFichaBlanco), ficha);
  TdmFicha modulo;
  modulo.Conectar(ficha);
  struct TDesconectar {
    TdmFicha& m;
    ~TDesconectar() { m.Desconectar(); }
  } desconectar{modulo};
  modulo.AbrirConsultas();
  QString definicion = QFileInfo(orden.definicion).absoluteFilePath();
  if (orden.punto >= 0) {
    const QString carpeta = temporal.filePath(QStringLiteral("definicion"));
    QDir().mkpath(carpeta);
    definicion = SoloPunto(definicion, orden.punto, carpeta);
  }
  const auto formulario = ConstruirFormulario(definicion, modulo, orden.ancho);
  const QImage imagen = formulario->Imagen();
  // A null image, which `Imagen` gives when there is no view or container, is reported the same
  // way as a failed save.
  if (imagen.isNull() || !imagen.save(orden.salida, "PNG"))
    throw EControlador(QStringLiteral("No se pudo escribir la imagen %1.").arg(orden.salida));
  return 0;
}

}  // namespace

TFormularioCaptura::TFormularioCaptura() = default;

// Releases the presenter, then the view, then the window, so the window that parents the form
// outlives both.
TFormularioCaptura::~TFormularioCaptura() {
  Presentador.reset();
  Vista.reset();
  Ventana.reset();
}

// Returns a null image when the form has no view or inner container.
QImage TFormularioCaptura::Imagen() const {
  TScrollBoxContenedor* interno = Vista ? Vista->ObtenerContenedorInterno() : nullptr;
  if (!interno) return {};
  // A grid is wired to its rows (and so shows its titles) only when the
  // window reaches it; the picture shows the whole form, grids out of the
  // window's sight too.
  for (TGrillaDatos* grilla : interno->Lienzo()->findChildren<TGrillaDatos*>()) grilla->Conectar();
  return interno->Lienzo()->grab().toImage();
}

// The window is shown 700 pixels high. Events are processed once before returning so the form is
// laid out before any grab. Only the first builder's view and presenter are kept.
std::unique_ptr<TFormularioCaptura> ConstruirFormulario(const QString& definicion, TdmFicha& modulo, int ancho) {
  auto formulario = std::make_unique<TFormularioCaptura>();
  formulario->Ventana = std::make_unique<QWidget>();
  formulario->Ventana->resize(ancho, 700);
  formulario->Ventana->show();
  // Built as the program builds it, so the points' conditions apply.
  TedfAdministrador* administrador =
      TedfAdministrador::ConstruirFormulario(formulario->Ventana.get(), definicion, TListaModulos{&modulo});
  TedfEdificador* edificador = administrador->Edificador(0);
  formulario->Vista = edificador->Vista();
  formulario->Presentador = edificador->Presentador();
  QCoreApplication::processEvents();
  return formulario;
}

// Returns 2 after printing the usage line. Otherwise it returns 0 only when `Capturar` succeeds.
// Every caught exception leaves the result at 1, with its message already written to `errores`.
int EjecutarCaptura(const QStringList& argumentos, QTextStream& errores) {
  const auto orden = Leer(argumentos);
  if (!orden) {
    errores << uso;
    errores.flush();
    return 2;
  }
  // The previous interaction and application path are saved here and restored after the inner
  // block, whatever happened inside it.
  auto interaccionAnterior = FijarInteraccion(std::make_unique<TInteraccionConsola>(errores));
  const QString rutaAnterior = Entorno::RutaAplicacion();
  const QString aplicacion =
      orden->aplicacion.isEmpty() ? CarpetaAplicacionPorDefecto() : QFileInfo(orden->aplicacion).absoluteFilePath();
  if (!aplicacion.isEmpty()) Entorno::FijarRutaAplicacion(aplicacion);
  int resultado = 1;
  {
    std::optional<TControlador> controlador;
    try {
      // A controller is created only if none exists yet, and it is destroyed at the end of the
      // inner block, before the path is restored.
      if (!TControlador::Existe()) controlador.emplace();
      resultado = Capturar(*orden);
    } catch (const EAbortoSilencioso&) {
      // Its messages are already out.
    } catch (const EedfError& e) {
      errores << e.Mensaje() << '\n';
    } catch (const EControlador& e) {
      errores << e.Mensaje() << '\n';
    } catch (const std::exception& e) {
      errores << QString::fromUtf8(e.what()) << '\n';
    }
  }
  if (!aplicacion.isEmpty()) Entorno::FijarRutaAplicacion(rutaAnterior);
  FijarInteraccion(std::move(interaccionAnterior));
  errores.flush();
  return resultado;
}
