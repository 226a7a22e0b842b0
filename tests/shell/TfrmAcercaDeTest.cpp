/*
 * Checks the about box: its title, name, version, credits and user labels, its contact button, and
 * the developer line taken from configuration. A scripted handler answers the dialog and inspects
 * widgets by object name. The user label comes from USER or LOGNAME, with a fixed fallback when
 * neither is set.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "TConfiguracion.h"
#include "TControladorPrueba.h"
#include "TfrmAcercaDe.h"

namespace {

using TfrmAcercaDeTest = TControladorPrueba;

// Clears the login name for the test's length.
class TSinUsuario {
 public:
  // Both variables' values are kept, then both are removed, so Usuario sees neither.
  TSinUsuario() : usuario_(qgetenv("USER")), logname_(qgetenv("LOGNAME")) {
    qunsetenv("USER");
    qunsetenv("LOGNAME");
  }
  ~TSinUsuario() {
    // Only a variable that had a value before is put back.
    if (!usuario_.isNull()) qputenv("USER", usuario_);
    if (!logname_.isNull()) qputenv("LOGNAME", logname_);
  }

 private:
  QByteArray usuario_, logname_;
};

// Returns a marker for a missing label, so the comparison fails with a readable value instead of
// dereferencing null.
QString Texto(QDialog& d, const char* nombre) {
  const auto* etiqueta = d.findChild<QLabel*>(QString::fromLatin1(nombre));
  return etiqueta ? etiqueta->text() : QStringLiteral("<falta>");
}

TEST_F(TfrmAcercaDeTest, MuestraNombreVersionCreditosYElUsuarioOSuReemplazo) {
  // USER is saved for restoring after Mostrar and set to a known name so the user label can be
  // compared.
  const QByteArray usuario = qgetenv("USER");
  qputenv("USER", "docente");
  interaccion_->ResponderDialogo(QStringLiteral("frmAcercaDe"), [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Acerca de Quelvar - Posgrado "));
    EXPECT_EQ(Texto(d, "lblNombre"), QStringLiteral("Quelvar - Posgrado"));
    EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("lblNombre"))->font().bold());
    EXPECT_EQ(Texto(d, "lblVersion"), QStringLiteral("Versión 2.0.0.6 (compilación 28)"));
    EXPECT_EQ(Texto(d, "lblCreditos"), QString::fromUtf8(TfrmAcercaDe::kCreditos));
    EXPECT_EQ(Texto(d, "lblUsuario"), QStringLiteral("Usuario: docente"));
    EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("btnAceptar"))->isDefault());
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("btnContactar"))->text(),
              QStringLiteral("&Contactar al Soporte Técnico"));
    // Contact sends one support mail, which correo_ records for the check below.
    d.findChild<QPushButton*>(QStringLiteral("btnContactar"))->click();
    d.reject();
    // The dialog's result becomes the scripted answer to Mostrar.
    return d.result();
  });
  TfrmAcercaDe::Mostrar(QStringLiteral("Quelvar - Posgrado "), cfVersionSistema(),
                        QString::fromUtf8(TfrmAcercaDe::kCreditos));
  qputenv("USER", usuario);
  ASSERT_EQ(correo_->enviados.size(), 1u);
  EXPECT_EQ(correo_->enviados[0].Asunto, QStringLiteral("Soporte técnico"));

  TSinUsuario sinUsuario;
  // With neither variable set, the fallback name is used, both from Usuario and in the label.
  EXPECT_EQ(TfrmAcercaDe::Usuario(), QStringLiteral("usuario_sin_nombre"));
  TfrmAcercaDe caja(QStringLiteral("Quelvar - Posgrado "), QString(), QString());
  EXPECT_EQ(Texto(caja, "lblUsuario"), QStringLiteral("Usuario: usuario_sin_nombre"));
}

// The developer line and paragraph take the organisation from Organizacion/Nombre in
// configuration, with a default name when it is not set.
TEST_F(TfrmAcercaDeTest, ElDesarrolladorEsLaOrganizacionConfigurada) {
  TfrmAcercaDe predeterminada{QString(), QString(), QString()};
  EXPECT_EQ(Texto(predeterminada, "lblDesarrollador"), QStringLiteral("Desarrollado por el Área de Sistemas de ORVALEN"));
  cfConfiguracion().EscribirCadena(QStringLiteral("Organizacion"), QStringLiteral("Nombre"),
                                   QStringLiteral("Universidad del Sur"));
  TfrmAcercaDe caja{QString(), QString(), QString()};
  EXPECT_EQ(Texto(caja, "lblDesarrollador"), QStringLiteral("Desarrollado por el Área de Sistemas de Universidad del Sur"));
  EXPECT_TRUE(Texto(caja, "lblParrafo").startsWith(
      QStringLiteral("Este programa fue desarrollado por el Área de Sistemas de Universidad del Sur, que brinda")));
}

}  // namespace
