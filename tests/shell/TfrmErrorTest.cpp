/*
 * Checks the error dialog behind MostrarError. It shows the error type in bold and the description
 * read-only, and returns true when the user goes on. Finalizar asks for confirmation in a Yes/No
 * box: No keeps the dialog open, while Yes closes it, returns false and marks the program as
 * terminating. Sending a report mails support and keeps the dialog open even when the mail fails.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "TControladorPrueba.h"
#include "TfrmError.h"

namespace {

using TfrmErrorTest = TControladorPrueba;

const QString kPregunta = QStringLiteral(
    "Esta acción puede causar la pérdida de información no guardada. ¿Está seguro que desea finalizar la "
    "aplicación ?");

// Finds a button by object name, or gives null when there is none.
QPushButton* Boton(QDialog& d, const char* nombre) { return d.findChild<QPushButton*>(QString::fromLatin1(nombre)); }

TEST_F(TfrmErrorTest, MuestraTipoYDescripcionYContinuarDevuelveVerdadero) {
  interaccion_->ResponderDialogo(QStringLiteral("frmError"), [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Error"));
    const auto* tipo = d.findChild<QLabel*>(QStringLiteral("lblTipo"));
    EXPECT_EQ(tipo->text(), QStringLiteral("Error de base de datos."));
    EXPECT_TRUE(tipo->font().bold());
    const auto* descripcion = d.findChild<QPlainTextEdit*>(QStringLiteral("memDescripcion"));
    EXPECT_EQ(descripcion->toPlainText(), QStringLiteral("La tabla no existe."));
    EXPECT_TRUE(descripcion->isReadOnly());
    QStringList textos;
    for (const auto* etiqueta : d.findChildren<QLabel*>()) textos << etiqueta->text();
    EXPECT_TRUE(textos.contains(QStringLiteral("Si el problema persiste, contáctese con el administrador.")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Descripción del error:")));
    EXPECT_TRUE(Boton(d, "btnContinuar")->isDefault());
    EXPECT_EQ(Boton(d, "btnContinuar")->text(), QStringLiteral("&Continuar"));
    EXPECT_EQ(Boton(d, "btnFinalizar")->text(), QStringLiteral("&Finalizar aplicación"));
    EXPECT_EQ(Boton(d, "btnEnviarInforme")->text(), QStringLiteral("&Enviar informe"));
    Boton(d, "btnContinuar")->click();
    return d.result();
  });
  // The description comes first, then the type.
  EXPECT_TRUE(TfrmError::MostrarError(QStringLiteral("La tabla no existe."), QStringLiteral("Error de base de datos.")));

  // Escape (the cancel key) is Continuar as well.
  interaccion_->ResponderDialogo(QStringLiteral("frmError"), [](QDialog& d) {
    // A reject, as from Escape, also gives true.
    d.reject();
    return d.result();
  });
  EXPECT_TRUE(TfrmError::MostrarError(QStringLiteral("x"), QStringLiteral("y")));
  // Continuing never marks the program as terminating.
  EXPECT_FALSE(cfTerminando());
}

TEST_F(TfrmErrorTest, FinalizarConNoVuelveALaVentanaYConSiTerminaLaAplicacion) {
  // Scripted answers are used in order: the first confirmation gets No, the second Yes.
  interaccion_->ResponderMensaje(mbNo);
  interaccion_->ResponderMensaje(mbSi);
  interaccion_->ResponderDialogo(QStringLiteral("frmError"), [](QDialog& d) {
    Boton(d, "btnFinalizar")->click();
    // After No the dialog is still open with no result, and the program is not terminating.
    EXPECT_EQ(d.result(), 0);
    EXPECT_FALSE(cfTerminando());
    Boton(d, "btnFinalizar")->click();
    return d.result();
  });
  EXPECT_FALSE(TfrmError::MostrarError(QStringLiteral("x"), QStringLiteral("y")));
  EXPECT_TRUE(cfTerminando());
  const auto mensajes = interaccion_->Mensajes();
  ASSERT_EQ(mensajes.size(), 2u);
  for (const auto& m : mensajes) {
    EXPECT_EQ(m.Titulo, QStringLiteral("Confirmación"));
    EXPECT_EQ(m.Texto, kPregunta);
    EXPECT_EQ(m.Icono, TIconoMensaje::Pregunta);
    EXPECT_EQ(m.Botones, unsigned(mbSi | mbNo));
  }
}

// The mail result is set to fail, so the report path must still leave the dialog open and report
// the failure.
TEST_F(TfrmErrorTest, EnviarInformeDejaLaVentanaAbiertaTambienCuandoElCorreoFalla) {
  correo_->resultado = false;
  interaccion_->ResponderDialogo(QStringLiteral("frmError"), [](QDialog& d) {
    Boton(d, "btnEnviarInforme")->click();
    EXPECT_EQ(d.result(), 0);
    // Sending must not close the dialog with a result.
    EXPECT_FALSE(d.isHidden() && d.result() != 0);
    Boton(d, "btnContinuar")->click();
    return d.result();
  });
  EXPECT_TRUE(TfrmError::MostrarError(QStringLiteral("x"), QStringLiteral("y")));
  ASSERT_EQ(correo_->enviados.size(), 1u);
  EXPECT_EQ(correo_->enviados[0].Asunto, QStringLiteral("Soporte técnico"));
  // The failed send shows exactly one information box.
  ASSERT_EQ(interaccion_->Mensajes().size(), 1u);
  EXPECT_EQ(interaccion_->Mensajes()[0].Titulo, QStringLiteral("Información"));
}

}  // namespace
