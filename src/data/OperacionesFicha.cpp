#include "OperacionesFicha.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <cmath>
#include <unistd.h>

#include "ComprobacionFicha.h"
#include "EAbortoSilencioso.h"
#include "FControlador.h"
#include "Instalacion.h"
#include "PuntoCaida.h"
#include "TBaseDatos.h"
#include "TCompresorZip.h"
#include "TDescompresorZip.h"
#include "TGuardas.h"
#include "TServicioInteraccion.h"
#include "TTareaCompactacion.h"
#include "TdmFicha.h"

namespace {

void Informar(const TProgresoFicha& progreso, int porcentaje, const QString& texto) {
  PuntoCaida();
  if (progreso) progreso(porcentaje, texto);
  QCoreApplication::processEvents();
}

// Waits for the task: blocks on it for at most a short slice at a time and
// handles the window's pending events between slices, so the dialog repaints
// and the wait ends as soon as the worker does.
void EsperarTarea(const TTareaCompactacion& tarea) {
  constexpr std::chrono::milliseconds rebanada{15};
  while (!tarea.Esperar(rebanada)) QCoreApplication::processEvents(QEventLoop::AllEvents, int(rebanada.count()));
  tarea.Comprobar();
}

QString Temporales() { return cfRutaDatos() + QString::fromUtf8(Instalacion::kTemporales); }

// Reads the archive back as the program opens a record file: unpacks it into
// a folder of its own, connects it and opens every query. Throws what fails.
void ComprobarArchivo(const QString& archivo) {
  const QString carpeta = Temporales() + QLatin1Char('/') + cfObtenerAlias();
  const TAlSalir borrar([&carpeta] { cfEliminar(carpeta, true); });
  cfDescomprimir(archivo, carpeta);
  TdmFicha modulo;
  const TAlSalir desconectar([&modulo] { modulo.Desconectar(); });
  modulo.Conectar(carpeta);
  modulo.AbrirConsultas();
  modulo.CerrarConsultas();
}

// Writes every file of the folder (names without a dot too) into `archivo`,
// which is replaced only once the new archive opens as a record.
void ReemplazarArchivo(const QString& carpeta, const QString& archivo) {
  cfComprimir(carpeta + QStringLiteral("/*"), archivo, ComprobarArchivo);
}

}  // namespace

void ComprobarCarpetaPrograma() {
  for (const QString& carpeta : {QDir::cleanPath(cfRutaDatos()), QDir::cleanPath(Temporales())}) {
    const QFileInfo info(carpeta);
    if (!info.exists()) continue;  // "Temporales" is made when needed
    if (!(info.permissions() & QFileDevice::WriteOwner) || access(QFile::encodeName(carpeta).constData(), W_OK) != 0)
      throw EControlador(QStringLiteral("No se puede escribir en la carpeta del programa «%1». Verifique que no esté "
                                        "protegida contra escritura y que el disco disponga de espacio libre.")
                             .arg(QDir::toNativeSeparators(carpeta)));
  }
}

void LimpiarRestosFichas(const QStringList& carpetas) {
  QStringList lugares{QDir::cleanPath(cfRutaDatos()), QDir::cleanPath(Temporales())};
  for (const QString& carpeta : carpetas)
    if (!carpeta.isEmpty() && !lugares.contains(QDir::cleanPath(carpeta))) lugares << QDir::cleanPath(carpeta);
  int restos = 0;
  for (const QString& lugar : std::as_const(lugares)) restos += TCompresorZip::LimpiarTemporales(lugar);
  if (QFileInfo(Temporales()).isDir() && !QDir(Temporales()).isEmpty()) {
    ++restos;
    cfEliminar(Temporales(), false);
  }
  if (restos > 0)
    cfRegistrar(QStringLiteral("FControlador.LimpiarRestosFichas: Se eliminaron los restos de una ejecución "
                               "interrumpida"));
}

int PorcentajeSegmento(int indice, int cantidad) {
  if (cantidad <= 1) return 0;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<int>(std::nearbyint(100.0 * indice / (cantidad - 1)));
}

QString CarpetaOptimizacion(const QString& archivo) {
  QString nombre = QFileInfo(archivo).fileName();
  const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
  if (punto >= 0) nombre.truncate(punto);
  // An empty name would make the work folder "Temporales" itself, whose
  // removal at the end would take every open record's working folder.
  if (nombre.isEmpty()) nombre = QStringLiteral("ficha");
  return Temporales() + QLatin1Char('/') + nombre;
}

bool cfGenerarFicha(TdmFicha& modulo, const QString& destino, const TProgresoFicha& progreso) {
  Informar(progreso, 0, QStringLiteral("Desconectando la ficha actual..."));
  cfRegistrar(QStringLiteral("FControlador.cfGenerarFicha: Se está desconectando al módulo de la Vedav del Sistema"));
  modulo.CapturarEstadoActual();
  modulo.Desconectar();
  Informar(progreso, 30, QStringLiteral("Generando el código de integridad..."));
  Informar(progreso, 50, QStringLiteral("Generando la Vedav del Sistema..."));
  std::exception_ptr error;
  try {
    cfComprimir(modulo.ndbFicha().ObtenerCarpeta() + QStringLiteral("/*.nx1"), destino);
  } catch (...) {
    error = std::current_exception();
  }
  Informar(progreso, 60, QStringLiteral("Restaurando al estado anterior..."));
  modulo.RestaurarEstadoCapturado();
  if (error) std::rethrow_exception(error);
  Informar(progreso, 100, QStringLiteral("Operación finalizada."));
  return true;
}

void cfOptimizarFicha(const QString& archivo, double& antes, double& despues, const TProgresoFicha& progreso) {
  const QFileInfo info(archivo);
  if (!info.exists() || info.isDir())
    throw EOperacionInvalida(QStringLiteral("No se pudo encontrar el archivo especificado. Por favor verifique la "
                                            "información y vuelva a intentar la operación"));
  ComprobarCarpetaPrograma();
  Informar(progreso, 0, QStringLiteral("Obteniendo estructura de la ficha..."));
  const QString carpeta = CarpetaOptimizacion(archivo);
  cfEliminar(carpeta, true);
  cfDescomprimir(archivo, carpeta);

  cfRegistrar(
      QStringLiteral("FControlador.cfOptimizarFicha: Se está creando un módulo paralelo para la operación requerida"));
  bool compactada = false;
  {
    TdmFicha modulo;
    const TAlSalir desconectar([&modulo] { modulo.Desconectar(); });
    modulo.Conectar(carpeta);
    antes = static_cast<double>(cfBytes(archivo)) / 1024.0;
    QStringList tablas;
    modulo.ObtenerTablas(tablas);
    const int cantidad = static_cast<int>(tablas.size());
    try {
      for (int i = 0; i < cantidad; ++i) {
        Informar(progreso, PorcentajeSegmento(i, cantidad),
                 QStringLiteral("Optimizando segmento %1 de %2...").arg(i + 1).arg(cantidad));
        cfRegistrar(QStringLiteral("FControlador.cfOptimizarFicha: Se está compactando la tabla ") + tablas[i]);
        // The tables share one file: once it has no free pages left, there is nothing to compact.
        if (modulo.ndbFicha().PaginasLibres() > 0) {
          const auto tarea = modulo.ndbFicha().CompactarTabla(tablas[i]);
          EsperarTarea(*tarea);
          compactada = true;
        }
        PuntoCaida();
      }
    } catch (const EAbortoSilencioso&) {
      throw;
    } catch (...) {
      MostrarMensaje(QStringLiteral("Error"),
                     QStringLiteral("No se pudo finalizar la operación. Es posible que parte del archivo sea "
                                    "inválido. Si el problema persiste, contáctese con el Soporte Técnico para "
                                    "solicitar la reparación del archivo."),
                     TIconoMensaje::Error);
      AbortoSilencioso();
    }
    // An archive that is kept is still checked as opening a record checks
    // it: whole, and of the record's schema.
    if (!compactada) ComprobarBaseFicha(modulo.ndbFicha());
  }
  Informar(progreso, 100, QStringLiteral("Guardando y eliminando archivos temporales..."));
  // Nothing compacted and the folder still byte for byte what the archive
  // holds, deflated: packing it again would write the same archive.
  if (compactada || !TDescompresorZip::Refleja(archivo, carpeta)) ReemplazarArchivo(carpeta, archivo);
  cfEliminar(carpeta, true);
  despues = static_cast<double>(cfBytes(archivo)) / 1024.0;
}
