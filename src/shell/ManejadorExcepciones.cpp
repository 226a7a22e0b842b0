/*
 * Classifies an error that reached the main window and reacts to it. appEventosException rethrows
 * the stored exception to test its type. Silent stops are ignored. Any other error is logged with
 * a fixed prefix, once announcing it and once with its own text, and the splash window is hidden
 * before any window opens. Database engine errors are matched by code in ErrorMotor.
 * Form-controller errors show their message. Data-set errors show a generic information box, and
 * any other error shows its own text.
 */
#include "ManejadorExcepciones.h"

#include "EAbortoSilencioso.h"
#include "EConjuntoDatos.h"
#include "EErrorBaseDatos.h"
#include "EedfError.h"
#include "FControlador.h"
#include "TServicioInteraccion.h"
#include "TfrmError.h"
#include "TfrmSplash.h"

namespace {

const QString kPrefijo = QStringLiteral("frmPrincipal.appEventosException: ");
const QString kErrorBase = QStringLiteral("Error de base de datos.");

void Registrar(const QString& texto) { cfRegistrar(kPrefijo + texto); }

// Rethrows to reach the message accessor of each error type. A std::exception gives what() read as
// UTF-8, and a throw of any other type gives "Error desconocido".
QString MensajeDe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EErrorBaseDatos& e) {
    return e.ObtenerMensaje();
  } catch (const EedfError& e) {
    return e.Mensaje();
  } catch (const EConjuntoDatos& e) {
    return e.Mensaje();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Error desconocido");
  }
}

// Shows the error window and reports that it did, so each branch that ends in a window returns
// with one call.
TReaccionExcepcion Ventana(const QString& descripcion, const QString& tipo) {
  TfrmError::MostrarError(descripcion, tipo);
  return TReaccionExcepcion::VentanaError;
}

TReaccionExcepcion ErrorMotor(const EErrorBaseDatos& e) {
  Registrar(QStringLiteral("La excepción es del tipo EnxDatabaseError. Intentando reconocerla"));
  // Three engine codes get a fixed Spanish explanation. Any other code is logged as unrecognised
  // and shows the engine's own message; all of them use the database title.
  switch (e.ObtenerCodigo()) {
    case EErrorBaseDatos::ClaveDuplicada:
      return Ventana(QStringLiteral("Error de integridad. El valor que se está intentando guardar ya existe y no puede "
                                    "ser duplicado."),
                     kErrorBase);
    case EErrorBaseDatos::CarpetaNoConectable:
      return Ventana(QStringLiteral("No se pudo conectar la base a la ruta especificada. Se recomienda reiniciar la "
                                    "aplicación para reintentar la operación."),
                     kErrorBase);
    case EErrorBaseDatos::TablaInexistente:
      return Ventana(QStringLiteral("La tabla que se está intentando abrir no existe o ya no es válida. La operación "
                                    "será cancelada."),
                     kErrorBase);
    default:
      Registrar(QStringLiteral("La excepción EnxDatabaseError no se ha reconocido. Mostrando la información original"));
      return Ventana(e.ObtenerMensaje(), kErrorBase);
  }
}

}  // namespace

TReaccionExcepcion appEventosException(std::exception_ptr error) {
  // A null pointer means there is no error: nothing is logged or shown.
  if (!error) return TReaccionExcepcion::Ignorada;
  try {
    // This first pass only filters out silent stops, before anything is logged or the splash
    // window is touched.
    std::rethrow_exception(error);
  } catch (const EAbortoSilencioso&) {
    return TReaccionExcepcion::Ignorada;
  } catch (...) {
  }
  Registrar(QStringLiteral("Se ha detectado una excepción. Intentando capturarla"));
  Registrar(QStringLiteral("Se registra la excepción original: ") + MensajeDe(error));
  // Hidden first, so the error window or box does not appear with the splash window still up.
  if (TfrmSplash* splash = TfrmSplash::Actual()) splash->hide();
  try {
    // This second pass chooses the reaction. An error of none of the three types leaves the
    // catch-all and reaches the generic window at the end.
    std::rethrow_exception(error);
  } catch (const EErrorBaseDatos& e) {
    return ErrorMotor(e);
  } catch (const EConjuntoDatos&) {
    Registrar(QStringLiteral("La excepción es del tipo EDatabaseError. Mostrando el mensaje genérico"));
    // The box has the information icon and a fixed text; the original message is only in the log
    // written above.
    MostrarMensaje(QStringLiteral("Información"),
                   QStringLiteral("La información no pudo ser almacenada. Por favor verifique que corresponda el tipo "
                                  "de información ingresado."),
                   TIconoMensaje::Informacion);
    AbortoSilencioso();
  } catch (const EedfError& e) {
    Registrar(QStringLiteral("La excepción es del tipo EEDFError. Capturando información adicional"));
    // The code and the development details go only to the log. The window shows just the error's
    // message under the form-controller title.
    Registrar(QStringLiteral("Código de error: ") + QString::number(e.Codigo()));
    Registrar(QStringLiteral("Información de desarrollo: ") + e.InformacionDesarrollo());
    return Ventana(e.Mensaje(), QStringLiteral("Error del controlador de formularios."));
  } catch (...) {
  }
  // Any other failure (a record file that could not be written, a full disk)
  // is shown with its own text: staying silent would pass it off as success.
  return Ventana(MensajeDe(error), QStringLiteral("Error de la aplicación."));
}
