#include "TArranque.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <unistd.h>

#include "EAbortoSilencioso.h"
#include "DialogosArchivo.h"
#include "FControlador.h"
#include "ImportacionFicha.h"
#include "TCanalInstancia.h"
#include "TDatosUsuario.h"
#include "OperacionesFicha.h"
#include "TCorreoEscritorio.h"
#include "TServicioInteraccion.h"
#include "TfrmDebug.h"
#include "TfrmSplash.h"

void MarcarArranque(const char* etapa) {
  static const bool activo = qEnvironmentVariableIsSet("VEDAV_TIEMPOS_ARRANQUE");
  if (!activo) return;
  // Field 22 of /proc/self/stat: the start time in clock ticks since boot.
  static const double inicio = [] {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1.0;
    const QByteArray linea = stat.readAll();
    const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
    return campos.size() > 19 ? campos[19].toDouble() * 1000.0 / double(sysconf(_SC_CLK_TCK)) : -1.0;
  }();
  timespec ahora{};
  clock_gettime(CLOCK_BOOTTIME, &ahora);
  const double ms = double(ahora.tv_sec) * 1000.0 + double(ahora.tv_nsec) / 1e6 - inicio;
  std::fprintf(stderr, "arranque: %.1f %s\n", ms, etapa);
}

TArranque::TArranque(QStringList argumentos) : argumentos_(std::move(argumentos)) {}

// The main window goes first: it may still refer to the splash window.
TArranque::~TArranque() {
  canal_.reset();
  principal_.reset();
  debug_.reset();
  splash_.reset();
}

int TArranque::Ejecutar() {
  const QString instancia = QString::fromUtf8(Instalacion::kNombreInstancia);
  if (cfInstanciaActiva(instancia)) {
    // A record file opened from the file manager goes to the running window.
    const QString archivo = argumentos_.join(QLatin1Char(' '));
    if (!archivo.isEmpty() && QFileInfo(archivo).isFile() && TCanalInstancia::Entregar(instancia, archivo)) {
      TControlador::Actual().FijarTerminando(true);
      return Normal;
    }
    MostrarInformacion(QStringLiteral(
        "Existe una instancia de Vedav ejecutándose. No puede iniciarse más de una vez en un mismo equipo."));
    TControlador::Actual().FijarTerminando(true);
    return Normal;
  }

  MarcarArranque("instancia única comprobada");
  canal_ = std::make_unique<TCanalInstancia>();
  if (!canal_->Escuchar(instancia))
    cfRegistrar(QStringLiteral("TArranque.Ejecutar: No se pudo abrir el canal de la instancia ") +
                TCanalInstancia::Nombre(instancia));
  QObject::connect(canal_.get(), &TCanalInstancia::ArchivoRecibido, canal_.get(),
                   [this](const QString& archivo) { Recibir(archivo); });

  MarcarArranque("canal abierto");
  splash_ = std::make_unique<TfrmSplash>();
  splash_->show();
  splash_->AgregarEstado(QString());
  splash_->AgregarEstado(QStringLiteral("Inicializando la aplicación"));

  MarcarArranque("splash");
  cfCrearTemporal();
  // An import cut short by a crash is finished or undone before the
  // installation is checked.
  RecuperarFichaSistema();
  // The user's own system record, on a first start or after an older version.
  DatosUsuario::Preparar();
  // What a killed save, generation or optimisation left behind.
  LimpiarRestosFichas(CarpetasRecientesFichas());
  // Mail attachments handed over at an earlier run and older than a week.
  TCorreoEscritorio::LimpiarAdjuntos();

  MarcarArranque("carpetas preparadas");
  QCoreApplication::setOrganizationName(QStringLiteral("sisORVALEN"));
  QCoreApplication::setApplicationName(QStringLiteral("Vedav"));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(Instalacion::kVersion));
  TControlador::Actual().FijarArchivoAyuda(QString::fromUtf8(Instalacion::kAyuda));

  if (!argumentos_.isEmpty() && argumentos_.first().toLower() == QLatin1String("-debug")) {
    debug_ = std::make_unique<TfrmDebug>();
    debug_->show();
  }

  try {
    return Continuar();
  } catch (const EAbortoSilencioso&) {
    return Fallo;
  } catch (const std::exception& error) {
    MostrarError(QString::fromUtf8(error.what()));
    return Fallo;
  }
}

int TArranque::Continuar() {
  if (Ganchos.CrearModuloFicha) Ganchos.CrearModuloFicha();
  MarcarArranque("módulo creado");

  splash_->AgregarEstado(QStringLiteral("Comprobando integridad del sistema"));
  cfComprobarIntegridad();

  MarcarArranque("integridad");
  if (cfTerminando()) {
    QCoreApplication::processEvents();
    return Fallo;
  }

  splash_->AgregarEstado(QStringLiteral("Conectando a la ficha del sistema"));
  if (Ganchos.ConectarFichaSistema) Ganchos.ConectarFichaSistema();
  MarcarArranque("conectada");
  splash_->AgregarEstado(QStringLiteral("Accediendo a la información de la ficha"));
  if (Ganchos.AbrirConsultas) Ganchos.AbrirConsultas();
  MarcarArranque("consultas abiertas");
  splash_->AgregarEstado(QStringLiteral("Inicializando el entorno"));
  if (!Ganchos.CrearVentanaPrincipal) return Normal;
  principal_ = Ganchos.CrearVentanaPrincipal();
  if (!principal_ || cfTerminando()) return Normal;
  MarcarArranque("ventana principal mostrada");
  principal_->setAttribute(Qt::WA_QuitOnClose, true);
  EntregarPendientes();
  QApplication::exec();
  return Normal;
}

void TArranque::Recibir(const QString& archivo) {
  cfRegistrar(QStringLiteral("TArranque.Recibir: Otra ejecución entregó el archivo ") + archivo);
  pendientes_ << archivo;
  EntregarPendientes();
}

// Each file from the event loop, once there is a window to open it in and no
// modal dialog waits for an answer.
void TArranque::EntregarPendientes() {
  if (pendientes_.isEmpty() || !principal_ || !Ganchos.AbrirArchivo) return;
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(250, principal_.get(), [this] { EntregarPendientes(); });
    return;
  }
  QTimer::singleShot(0, principal_.get(), [this] {
    if (pendientes_.isEmpty()) return;
    if (QApplication::activeModalWidget()) return EntregarPendientes();
    const QString archivo = pendientes_.takeFirst();
    QWidget* ventana = principal_.get();
    ventana->setWindowState((ventana->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
    Ganchos.AbrirArchivo(ventana, archivo);
    EntregarPendientes();
  });
}
