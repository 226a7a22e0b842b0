/*
 * Gives every record-file command the same frame. EjecutarOrdenFicha swaps in console interaction
 * and the application folder, makes a controller if none exists, recovers the system record, runs
 * the command and restores the previous state. AbrirFichaLectura opens the system record, or an
 * unpacked copy of a record file, for the commands that read one.
 */
#include "OrdenFicha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>
#include <optional>

#include "CarpetaAppConstruida.h"
#include "EAbortoSilencioso.h"
#include "EedfError.h"
#include "FControlador.h"
#include "ImportacionFicha.h"
#include "Instalacion.h"
#include "TDatosUsuario.h"
#include "TDescompresorZip.h"
#include "TEntorno.h"
#include "TInteraccionConsola.h"
#include "TdmFicha.h"

QString CarpetaAplicacionPorDefecto() {
  const QString propia = QCoreApplication::applicationDirPath();
  if (QFileInfo::exists(QDir(propia).filePath(QString::fromUtf8(Instalacion::kFormulario)))) return propia;
  // An installed tool answers empty, so the caller leaves the current application path as it is.
  if (!Entorno::AplicacionInstalada().isEmpty()) return {};
  return QString::fromUtf8(CarpetaAppConstruida());
}

int EjecutarOrdenFicha(const QString& aplicacion, QTextStream& salida, QTextStream& errores,
                       const std::function<int()>& orden) {
  auto interaccionAnterior = FijarInteraccion(std::make_unique<TInteraccionConsola>(errores));
  const QString rutaAnterior = Entorno::RutaAplicacion();
  const QString propia = aplicacion.isEmpty() ? CarpetaAplicacionPorDefecto() : QFileInfo(aplicacion).absoluteFilePath();
  if (!propia.isEmpty()) Entorno::FijarRutaAplicacion(propia);
  // Starts at 1 so that any caught exception gives exit 1.
  int resultado = 1;
  {
    // The controller made here lives only inside this block and is destroyed before the folder and
    // interaction are put back; an existing controller is left alone.
    std::optional<TControlador> controlador;
    try {
      if (!TControlador::Existe()) controlador.emplace();
      // As the program does when it starts: a swap cut short is finished or undone.
      RecuperarFichaSistema();
      DatosUsuario::Preparar();
      resultado = orden();
    } catch (const EAbortoSilencioso&) {
      // Its messages are already out.
    } catch (const EControlador& e) {
      errores << e.Mensaje() << '\n';
    } catch (const EedfError& e) {
      errores << e.Mensaje() << '\n';
    } catch (const std::exception& e) {
      errores << QString::fromUtf8(e.what()) << '\n';
    }
  }
  // State is restored in the reverse order of setup, and the path only when this call changed it.
  if (!propia.isEmpty()) Entorno::FijarRutaAplicacion(rutaAnterior);
  FijarInteraccion(std::move(interaccionAnterior));
  salida.flush();
  errores.flush();
  return resultado;
}

void AbrirFichaLectura(const QString& ficha, TdmFicha& modulo, std::unique_ptr<QTemporaryDir>& privada) {
  QString carpeta = cfRutaDatos() + QString::fromUtf8(Instalacion::kFichaSistema);
  if (ficha != u"--sistema") {
    // QTemporaryDir replaces the XXXXXX with a unique suffix in the system temporary folder. The
    // caller's unique_ptr keeps it, so the folder is removed when the caller drops it.
    privada = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("vedav-ficha-XXXXXX")));
    if (!privada->isValid()) throw EControlador(QStringLiteral("No se pudo crear una carpeta temporal."));
    carpeta = privada->path();
    try {
      TDescompresorZip().Descomprimir(ficha, carpeta);
    } catch (const std::exception&) {
      throw EControlador(QStringLiteral("El archivo seleccionado no es válido o no pudo ser leído. Por favor verifique "
                                        "que sea un archivo de Velmora 2006 y que su disco local disponga de espacio "
                                        "libre."));
    }
  }
  try {
    modulo.Conectar(carpeta);
    modulo.AbrirConsultas();
  } catch (const EAbortoSilencioso&) {
    // A silent abort passes unchanged, since its messages are already out; any other failure
    // disconnects the module and becomes the damaged-file message.
    throw;
  } catch (const std::exception&) {
    modulo.Desconectar();
    throw EControlador(QString::fromUtf8(kPareceDanado));
  }
}
