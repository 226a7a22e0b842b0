/*
 * Reads the support addresses from the settings and builds and sends the support mail. Each
 * address must pass the mail class's recipient check, so a malformed value counts as unset; the
 * manual address falls back to the report address. The state text is built from a fixed list of
 * line builders run in order. The builders needing the primary screen or the record module throw
 * when it is absent, which ends the text at that line. EnviarInforme builds the text before
 * reading the log entries and, when the mail client does not take the message, informs the user
 * and raises the silent stop.
 */
#include "InformeSoporte.h"

#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <stdexcept>

#include "EAbortoSilencioso.h"
#include "FControlador.h"
#include "TBaseDatos.h"
#include "TConfiguracion.h"
#include "TCorreoEscritorio.h"
#include "TEntorno.h"
#include "TServicioInteraccion.h"
#include "TServidorMotor.h"
#include "TdmFicha.h"

namespace {

const QString kSeccion = QStringLiteral("Soporte");
const QString kFinLinea = QStringLiteral("\r\n");

// Throws instead of returning null, so a missing screen reaches the catch in cfEstadoSistema and
// cuts the text at the resolution line.
const QScreen& Pantalla() {
  const QScreen* pantalla = QGuiApplication::primaryScreen();
  if (!pantalla) throw std::runtime_error("No hay pantalla");
  return *pantalla;
}

// Same pattern for the record data module: without it, the text ends before the cursors line.
TdmFicha& Modulo() {
  TdmFicha* modulo = dmFicha();
  if (!modulo) throw std::runtime_error("No existe el módulo de la ficha");
  return *modulo;
}

}  // namespace

namespace {

// An address the organisation set, or empty: nothing is made up, and a value
// that is not a plain address is not used.
QString DireccionConfigurada(const QString& nombre) {
  // Surrounding blanks are trimmed before validation. Only a value that passes DestinatarioValido
  // is returned; anything else gives an empty string.
  const QString direccion = cfConfiguracion().LeerCadena(kSeccion, nombre, QString()).trimmed();
  return TCorreoEscritorio::DestinatarioValido(direccion) ? direccion : QString();
}

}  // namespace

QString DireccionSoporte() { return DireccionConfigurada(QStringLiteral("Direccion")); }

QString DireccionSoporteManual() {
  const QString manual = DireccionConfigurada(QStringLiteral("DireccionManual"));
  // An invalid manual address is treated like an unset one, so the report address is offered
  // instead. Both unset give an empty result.
  return manual.isEmpty() ? DireccionSoporte() : manual;
}

QString cfEstadoSistema() {
  // A rule of 53 hyphens, captured by reference by the four rule lines.
  const QString guiones(53, QLatin1Char('-'));
  // Each line is a lambda, so its value is read only when its turn comes. A throw in one stops the
  // later ones from running, which a list of ready strings could not do.
  const std::function<QString()> lineas[] = {
      [&] { return guiones; },
      [] {
        return QStringLiteral(
            "La siguiente información muestra el estado general del sistema en el momento de enviar este correo "
            "electrónico.");
      },
      [] { return QStringLiteral("El equipo técnico la utilizará como ayuda para identificar el problema."); },
      [&] { return guiones; },
      [] { return QStringLiteral("Versión del sistema: ") + cfVersionSistema(); },
      [] { return QStringLiteral("Año del equipo: ") + cfAnioEquipo(); },
      [] {
        const QSize tamano = Pantalla().size();
        return QStringLiteral("Resolución de pantalla: %1x%2").arg(tamano.width()).arg(tamano.height());
      },
      [] { return QStringLiteral("Píxeles por pulgada: %1").arg(qRound(Pantalla().logicalDotsPerInch())); },
      [] {
        return QStringLiteral("Cursores activos: %1").arg(Modulo().nxsServidor().NumeroCursoresAbiertos());
      },
      [] { return QStringLiteral("Transacción activa: ") + cfSiNo(Modulo().ndbFicha().EnTransaccion()); },
      [&] { return guiones; },
      [] {
        return QStringLiteral(
            "A continuación se transcriben las últimas entradas del comprobador interno del sistema.");
      },
      [&] { return guiones; },
  };
  QString texto;
  try {
    // Every finished line gets CR LF. If the screen line throws, for example, the text holds the
    // first six lines, each ended.
    for (const auto& linea : lineas) texto += linea() + kFinLinea;
  } catch (const std::exception&) {
    // The text so far goes without the rest.
  }
  return texto;
}

void EnviarInforme() {
  TCorreo correo;
  correo.Destinatario = DireccionSoporte();
  correo.NombreDestinatario = QStringLiteral("ORVALEN - Soporte Técnico");
  correo.Asunto = QStringLiteral("Soporte técnico");
  // In this order: the state text logs the version line that the entries then show.
  const QString estado = cfEstadoSistema();
  correo.Cuerpo = kFinLinea + kFinLinea + kFinLinea + estado + cfUltimasEntradas(20);
  // A successful hand-over returns at once; the notice below is only for a refused or failed send.
  if (Entorno::Correo().Enviar(correo)) return;
  const QString aviso =
      QStringLiteral("El mensaje no ha sido enviado, posiblemente por haber cancelado el envío o un error general.");
  const QString manual = DireccionSoporteManual();
  // The address sentence is appended only when a manual address is available; with none, the user
  // sees just the notice.
  MostrarInformacion(manual.isEmpty() ? aviso
                                      : aviso + QStringLiteral(" Si desea escribir manualmente al soporte técnico, "
                                                               "la dirección es ") +
                                            manual + QLatin1Char('.'));
  // Raised after the box, so the calling operation ends without the general error handling adding
  // a second message.
  AbortoSilencioso();
}
