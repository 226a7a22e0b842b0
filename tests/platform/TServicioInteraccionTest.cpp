/*
 * Tests the interaction service through the TEntornoPrueba fixture. Its interaccion_ records each
 * message box and dialog, answers them with prepared replies, and also provides a per-test folder
 * and a settable clock.
 */
#include <gtest/gtest.h>

#include <QDialog>

#include "TEntornoPrueba.h"

using TServicioInteraccionTest = TEntornoPrueba;

TEST_F(TServicioInteraccionTest, LasCajasFijasLlevanSuTituloEIconoYSeRegistranEnOrden) {
  MostrarInformacion(QStringLiteral("uno"));
  MostrarAdvertencia(QStringLiteral("dos"));
  MostrarError(QStringLiteral("tres"));
  const auto mensajes = interaccion_->Mensajes();
  ASSERT_EQ(mensajes.size(), 3u);
  EXPECT_EQ(mensajes[0].Titulo, QStringLiteral("Información"));
  EXPECT_EQ(mensajes[0].Icono, TIconoMensaje::Informacion);
  EXPECT_EQ(mensajes[1].Titulo, QStringLiteral("Advertencia"));
  EXPECT_EQ(mensajes[1].Icono, TIconoMensaje::Advertencia);
  EXPECT_EQ(mensajes[2].Titulo, QStringLiteral("Error"));
  EXPECT_EQ(mensajes[2].Texto, QStringLiteral("tres"));
}

TEST_F(TServicioInteraccionTest, ConfirmarDevuelveLaRespuestaPreparadaOElBotonPorDefecto) {
  // The prepared reply mbNo answers the first confirmation. The second has no prepared reply and
  // falls back to its default button, mbSi.
  interaccion_->ResponderMensaje(mbNo);
  EXPECT_FALSE(Confirmar(QStringLiteral("¿Seguro?")));
  EXPECT_TRUE(Confirmar(QStringLiteral("¿Seguro?"), mbSi));
  EXPECT_EQ(interaccion_->Mensajes().at(0).Titulo, QStringLiteral("Confirmación"));
  // A confirmation box offers exactly the yes and no buttons.
  EXPECT_EQ(interaccion_->Mensajes().at(0).Botones, unsigned(mbSi | mbNo));
}

TEST_F(TServicioInteraccionTest, LosDialogosModalesSeContestanPorNombreSinBloquear) {
  QDialog dialogo;
  dialogo.setObjectName(QStringLiteral("frmPrueba"));
  // No answer is registered for frmPrueba yet, so the dialog comes back as Rejected.
  EXPECT_EQ(Interaccion().Dialogo(dialogo), QDialog::Rejected);
  // Answers are looked up by the dialog's object name, and the callback's int becomes the dialog's
  // result.
  interaccion_->ResponderDialogo(QStringLiteral("frmPrueba"), [](QDialog&) { return int(QDialog::Accepted); });
  EXPECT_EQ(Interaccion().Dialogo(dialogo), QDialog::Accepted);
  // Both calls are recorded, the unanswered one included.
  EXPECT_EQ(interaccion_->Registros().size(), 2u);
}

TEST_F(TServicioInteraccionTest, CadaPruebaTieneSuCarpetaDeAplicacionConBarraFinal) {
  EXPECT_TRUE(Ruta().endsWith(QLatin1Char('/')));
  EXPECT_TRUE(Ruta().startsWith(carpeta_.path()));
  // The tick set on reloj_ is read back through Entorno::Reloj, so the fixture's clock is the one
  // the code sees.
  reloj_->tick = 255;
  EXPECT_EQ(Entorno::Reloj().Tick(), 255u);
}
