/*
 * Checks the support report: the CRLF-separated state text that cfEstadoSistema builds, the
 * support mail that EnviarInforme makes from that text and the newest log lines, and what the user
 * is told when sending fails. The fixture TFichaModuloPrueba supplies controlador_ with its log
 * and configuration, correo_, which records each sent mail and whose resultado decides success,
 * and interaccion_, which records message boxes. The engine lines of the state text appear only
 * while a record module instance exists.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "EAbortoSilencioso.h"
#include "InformeSoporte.h"
#include "TBaseDatos.h"
#include "TBitacora.h"
#include "TConfiguracion.h"
#include "TFichaModuloPrueba.h"
#include "TServidorMotor.h"

namespace {

using InformeSoporteTest = TFichaModuloPrueba;

// 53 dashes, the line that separates the sections of the state text.
const QString kGuiones(53, QLatin1Char('-'));

// The text must end in CRLF; split then leaves an empty last element, which is removed.
QStringList Lineas(const QString& texto) {
  EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
  QStringList lineas = texto.split(QStringLiteral("\r\n"));
  lineas.removeLast();
  return lineas;
}

TEST_F(InformeSoporteTest, ElEstadoDelSistemaTieneSusTreceLineas) {
  // Creating the record module, connecting it, opening its queries and starting a transaction
  // makes the state text include the engine lines and report an active transaction.
  TdmFicha& modulo = TdmFicha::CrearInstancia();
  modulo.ConectarFichaSistema();
  modulo.AbrirConsultas();
  modulo.ndbFicha().IniciarTransaccion();
  const QScreen* pantalla = QGuiApplication::primaryScreen();
  ASSERT_NE(pantalla, nullptr);

  // Thirteen lines in all: eight up to the pixels per inch, then cursors, the transaction, a
  // dashed line, the log heading and a closing dashed line.
  const QStringList lineas = Lineas(cfEstadoSistema());
  const int cursores = modulo.nxsServidor().NumeroCursoresAbiertos();
  EXPECT_EQ(lineas,
            (QStringList{
                kGuiones,
                QStringLiteral("La siguiente información muestra el estado general del sistema en el momento de "
                               "enviar este correo electrónico."),
                QStringLiteral("El equipo técnico la utilizará como ayuda para identificar el problema."),
                kGuiones,
                QStringLiteral("Versión del sistema: Versión 2.0.0.6 (compilación 28)"),
                QStringLiteral("Año del equipo: 2026"),
                QStringLiteral("Resolución de pantalla: %1x%2").arg(pantalla->size().width()).arg(pantalla->size().height()),
                QStringLiteral("Píxeles por pulgada: %1").arg(qRound(pantalla->logicalDotsPerInch())),
                QStringLiteral("Cursores activos: %1").arg(cursores),
                QStringLiteral("Transacción activa: Sí"),
                kGuiones,
                QStringLiteral("A continuación se transcriben las últimas entradas del comprobador interno del "
                               "sistema."),
                kGuiones,
            }));
  // Rolling back turns the transaction line to "No".
  modulo.ndbFicha().DeshacerTransaccion();
  EXPECT_TRUE(cfEstadoSistema().contains(QStringLiteral("\r\nTransacción activa: No\r\n")));
  TdmFicha::DestruirInstancia();

  // Without the record module the text stops before the engine's lines.
  const QStringList parcial = Lineas(cfEstadoSistema());
  // Eight lines: four of heading, then version, year, resolution and pixels per inch.
  ASSERT_EQ(parcial.size(), 8);
  EXPECT_TRUE(parcial.last().startsWith(QStringLiteral("Píxeles por pulgada: ")));
}

TEST_F(InformeSoporteTest, ElCorreoDeSoporteLlevaElEstadoYLasUltimasEntradasAunConLaBitacoraVacia) {
  // The log is emptied first; partes[11] then shows that the version line logs itself while the
  // body is being built.
  controlador_->Bitacora().Vaciar();
  EnviarInforme();
  ASSERT_EQ(correo_->enviados.size(), 1u);
  const TCorreo& correo = correo_->enviados[0];
  // No address is made up when the organisation set none.
  EXPECT_EQ(correo.Destinatario, QString());
  EXPECT_EQ(correo.NombreDestinatario, QStringLiteral("ORVALEN - Soporte Técnico"));
  EXPECT_EQ(correo.Asunto, QStringLiteral("Soporte técnico"));
  EXPECT_TRUE(correo.Adjuntos.isEmpty());
  // Three line breaks, the state text (up to the pixels per inch, with no
  // record module in this test), then the log lines, newest first.
  const QStringList partes = correo.Cuerpo.split(QStringLiteral("\r\n"));
  // 3 empty parts, 8 state lines and at least one log line make 12.
  ASSERT_GE(partes.size(), 12) << correo.Cuerpo.toStdString();
  EXPECT_EQ(partes.mid(0, 3), (QStringList{QString(), QString(), QString()}));
  EXPECT_EQ(partes[3], kGuiones);
  // Index 10 is 3 empty parts plus the eighth state line.
  EXPECT_TRUE(partes[10].startsWith(QStringLiteral("Píxeles por pulgada: ")));
  // The version line logs itself, so by then the log holds a line.
  EXPECT_TRUE(partes[11].endsWith(QStringLiteral("] FControlador.cfVersionSistema: Versión 2.0.0.6 (compilación 28)")))
      << partes[11].toStdString();
  // An exact count, so the body has no trailing CRLF and holds every log line.
  EXPECT_EQ(partes.size(), 3 + 8 + controlador_->Bitacora().Lineas().size());
  EXPECT_TRUE(interaccion_->Mensajes().empty());
}

TEST_F(InformeSoporteTest, SiElCorreoFallaDaLaDireccionManualYSeDetieneEnSilencio) {
  auto& configuracion = controlador_->Configuracion();
  const QString seccion = QStringLiteral("Soporte");
  // resultado false makes every recorded send fail; each failure shows a box and then aborts
  // silently.
  correo_->resultado = false;
  // Unset: the box names no address. A malformed one counts as unset.
  EXPECT_THROW(EnviarInforme(), EAbortoSilencioso);
  // An address with a line break and an extra header is treated as unset, so the mail goes out
  // with no recipient.
  configuracion.EscribirCadena(seccion, QStringLiteral("Direccion"), QStringLiteral("a@b.org\nBcc: c@d.org"));
  EXPECT_THROW(EnviarInforme(), EAbortoSilencioso);
  EXPECT_EQ(correo_->enviados.back().Destinatario, QString());
  // Only the report's mailbox: the box gives it.
  configuracion.EscribirCadena(seccion, QStringLiteral("Direccion"), QStringLiteral("otra@example.com"));
  EXPECT_THROW(EnviarInforme(), EAbortoSilencioso);
  EXPECT_EQ(correo_->enviados.back().Destinatario, QStringLiteral("otra@example.com"));
  // DireccionManual, when set, is the address the box gives instead of the recipient.
  configuracion.EscribirCadena(seccion, QStringLiteral("DireccionManual"), QStringLiteral("mesa@example.com"));
  EXPECT_THROW(EnviarInforme(), EAbortoSilencioso);
  const auto mensajes = interaccion_->Mensajes();
  // Four attempts, four boxes, one per failed send.
  ASSERT_EQ(mensajes.size(), 4u);
  const QString aviso = QStringLiteral(
      "El mensaje no ha sido enviado, posiblemente por haber cancelado el envío o un error general.");
  const QString prefijo = aviso + QStringLiteral(" Si desea escribir manualmente al soporte técnico, la dirección es ");
  EXPECT_EQ(mensajes[0].Titulo, QStringLiteral("Información"));
  EXPECT_EQ(mensajes[0].Icono, TIconoMensaje::Informacion);
  EXPECT_EQ(mensajes[0].Texto, aviso);
  EXPECT_EQ(mensajes[1].Texto, aviso);
  EXPECT_EQ(mensajes[2].Texto, prefijo + QStringLiteral("otra@example.com."));
  EXPECT_EQ(mensajes[3].Texto, prefijo + QStringLiteral("mesa@example.com."));
}

}  // namespace
