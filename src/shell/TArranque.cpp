#include "TArranque.h"

#include <QApplication>
#include <QWidget>

#include "EAbortoSilencioso.h"
#include "DialogosArchivo.h"
#include "FControlador.h"
#include "ImportacionFicha.h"
#include "OperacionesFicha.h"
#include "TCorreoEscritorio.h"
#include "TServicioInteraccion.h"
#include "TfrmDebug.h"
#include "TfrmSplash.h"

TArranque::TArranque(QStringList argumentos) : argumentos_(std::move(argumentos)) {}

// The main window goes first: it may still refer to the splash window.
TArranque::~TArranque() {
  principal_.reset();
  debug_.reset();
  splash_.reset();
}

int TArranque::Ejecutar() {
  if (cfInstanciaActiva(QString::fromUtf8(Instalacion::kNombreInstancia))) {
    MostrarInformacion(QStringLiteral(
        "Existe una instancia de Vedav ejecutándose. No puede iniciarse más de una vez en un mismo equipo."));
    TControlador::Actual().FijarTerminando(true);
    return Normal;
  }

  splash_ = std::make_unique<TfrmSplash>();
  splash_->show();
  splash_->AgregarEstado(QString());
  splash_->AgregarEstado(QStringLiteral("Inicializando la aplicación"));

  cfCrearTemporal();
  // An import cut short by a crash is finished or undone before the
  // installation is checked.
  RecuperarFichaSistema();
  // What a killed save, generation or optimisation left behind.
  LimpiarRestosFichas(CarpetasRecientesFichas());
  // Mail attachments handed over at an earlier run and older than a week.
  TCorreoEscritorio::LimpiarAdjuntos();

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

  splash_->AgregarEstado(QStringLiteral("Comprobando integridad del sistema"));
  cfComprobarIntegridad();

  if (cfTerminando()) {
    QCoreApplication::processEvents();
    return Fallo;
  }

  splash_->AgregarEstado(QStringLiteral("Conectando a la ficha del sistema"));
  if (Ganchos.ConectarFichaSistema) Ganchos.ConectarFichaSistema();
  splash_->AgregarEstado(QStringLiteral("Accediendo a la información de la ficha"));
  if (Ganchos.AbrirConsultas) Ganchos.AbrirConsultas();
  splash_->AgregarEstado(QStringLiteral("Inicializando el entorno"));
  if (!Ganchos.CrearVentanaPrincipal) return Normal;
  principal_ = Ganchos.CrearVentanaPrincipal();
  if (!principal_ || cfTerminando()) return Normal;
  principal_->setAttribute(Qt::WA_QuitOnClose, true);
  QApplication::exec();
  return Normal;
}
