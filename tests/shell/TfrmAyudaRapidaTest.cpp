/*
 * Checks the quick-tip dialog behind MostrarAyudaRapida. The dialog shows a title and text, and on
 * close it stores the opposite of its do-not-show box in section AyudaRapida, under Mostrar
 * followed by the given key. A key stored as false is not shown again, and the call then returns
 * false. Only an accepted dialog returns true.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "TConfiguracion.h"
#include "TControladorPrueba.h"
#include "TfrmAyudaRapida.h"

namespace {

using TfrmAyudaRapidaTest = TControladorPrueba;

const QString kSeccion = QStringLiteral("AyudaRapida");

TEST_F(TfrmAyudaRapidaTest, MuestraElTipYAlCerrarGuardaLaCasillaNegada) {
  // An unchecked box stores 1 (show again) and a checked box stores 0; Cerrar closes without
  // accepting, so both calls return false.
  for (const bool marcar : {false, true}) {
    SCOPED_TRACE(marcar);
    interaccion_->ResponderDialogo(QStringLiteral("frmAyudaRapida"), [marcar](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("Tips"));
      EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblFranja"))->text(),
                QStringLiteral("Tips sobre la nueva versión de Velmora"));
      const auto* titulo = d.findChild<QLabel*>(QStringLiteral("lblTitulo"));
      EXPECT_EQ(titulo->text(), QStringLiteral("Cerrar fichas generadas"));
      EXPECT_TRUE(titulo->font().bold());
      const auto* texto = d.findChild<QLabel*>(QStringLiteral("lblTexto"));
      EXPECT_EQ(texto->text(), QStringLiteral("Uno.\n\nDos."));
      EXPECT_TRUE(texto->wordWrap());
      auto* casilla = d.findChild<QCheckBox*>(QStringLiteral("chkNoMostrar"));
      EXPECT_EQ(casilla->text(), QStringLiteral("&No volver a mostrar este mensaje"));
      EXPECT_FALSE(casilla->isChecked());
      casilla->setChecked(marcar);
      auto* cerrar = d.findChild<QPushButton*>(QStringLiteral("btnCerrar"));
      EXPECT_EQ(cerrar->text(), QStringLiteral("&Cerrar"));
      cerrar->click();
      return d.result();
    });
    EXPECT_FALSE(TfrmAyudaRapida::MostrarAyudaRapida(QStringLiteral("Cerrar fichas generadas"),
                                                     QStringLiteral("Uno.\n\nDos."), QStringLiteral("CerrarFicha")));
    EXPECT_EQ(controlador_->Configuracion().LeerEntero(kSeccion, QStringLiteral("MostrarCerrarFicha"), -1),
              marcar ? 0 : 1);
  }
  // Registros counts dialogs actually shown: one per pass of the loop.
  EXPECT_EQ(interaccion_->Registros().size(), 2u);
  // Stored false now: a third call shows nothing.
  EXPECT_FALSE(TfrmAyudaRapida::MostrarAyudaRapida(QStringLiteral("t"), QStringLiteral("x"),
                                                   QStringLiteral("CerrarFicha")));
  // The third call found 0 stored for this key and showed nothing.
  EXPECT_EQ(interaccion_->Registros().size(), 2u);
}

// A key written as false beforehand is skipped without a dialog.
TEST_F(TfrmAyudaRapidaTest, UnTipGuardadoComoFalsoNoSeMuestraYDevuelveFalso) {
  controlador_->Configuracion().EscribirBooleano(kSeccion, QStringLiteral("MostrarAbrirFicha"), false);
  EXPECT_FALSE(TfrmAyudaRapida::MostrarAyudaRapida(QStringLiteral("t"), QStringLiteral("x"),
                                                   QStringLiteral("AbrirFicha")));
  EXPECT_TRUE(interaccion_->Registros().empty());

  // Another key is still shown; only an accepted dialog gives true.
  interaccion_->ResponderDialogo(QStringLiteral("frmAyudaRapida"), [](QDialog& d) {
    d.accept();
    return d.result();
  });
  EXPECT_TRUE(TfrmAyudaRapida::MostrarAyudaRapida(QStringLiteral("t"), QStringLiteral("x"),
                                                  QStringLiteral("ImportarFichaSistema")));
  // Accepting with the box left unchecked stores true under this key.
  EXPECT_TRUE(controlador_->Configuracion().LeerBooleano(kSeccion, QStringLiteral("MostrarImportarFichaSistema"),
                                                         false));
}

}  // namespace
