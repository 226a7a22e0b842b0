/*
 * Tests the options dialog and AplicarPreferencias against the configuration store. Ejecutar
 * registers a handler under the dialog's object name. The handler finds controls by object name,
 * changes them, then accepts or rejects, and its result becomes the bool Ejecutar returns. Colours
 * are stored as one integer, R + (G << 8) + (B << 16). The tests check the defaults on an empty
 * store, what accepting writes and how it is shown again, that cancelling writes nothing, and how
 * stored values reach the template and a window's palette.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>

#include "TConfiguracion.h"
#include "TControladorPrueba.h"
#include "TListaColores.h"
#include "TPlantillaEDF.h"
#include "TPreferencias.h"
#include "TfrmOpciones.h"

namespace {

class TfrmOpcionesTest : public TControladorPrueba {
 protected:
  void SetUp() override {
    TControladorPrueba::SetUp();
    // The template values are read through free functions, so they are reset on both sides of each
    // test to keep one test's changes out of the next.
    ReiniciarValoresPlantilla();
  }
  void TearDown() override {
    ReiniciarValoresPlantilla();
    TControladorPrueba::TearDown();
  }

  // A font family of this computer other than Tahoma.
  static QString OtraFuente() {
    // Returns the first family in QFontDatabase order that is not Tahoma, so repeated calls within
    // a test give the same name; it is empty when Tahoma is the only family.
    for (const auto& familia : QFontDatabase::families())
      if (familia != QStringLiteral("Tahoma")) return familia;
    return {};
  }

  // Runs the dialog; the handler changes its controls and closes it.
  bool Ejecutar(std::function<void(TfrmOpciones&)> manejar) {
    // The handler captures manejar by value because the interaction keeps the handler after
    // Ejecutar's parameter goes out of scope. It returns the result code set by accept, reject or
    // a button.
    interaccion_->ResponderDialogo(QStringLiteral("frmOpciones"), [manejar](QDialog& dialogo) {
      manejar(static_cast<TfrmOpciones&>(dialogo));
      return dialogo.result();
    });
    return TfrmOpciones::Ejecutar();
  }

  template <typename T>
  static T* Control(QWidget& dialogo, const char* nombre) {
    // findChild searches all descendants by objectName; a missing control is reported with its
    // name as a non-fatal failure.
    T* control = dialogo.findChild<T*>(QString::fromLatin1(nombre));
    EXPECT_NE(control, nullptr) << nombre;
    return control;
  }

  TConfiguracion& Config() { return controlador_->Configuracion(); }
};

TEST_F(TfrmOpcionesTest, ConElAlmacenVacioMuestraLosValoresPorDefectoYAceptarLosEscribeTal) {
  const bool aceptado = Ejecutar([](TfrmOpciones& d) {
    auto* paginas = Control<QTabWidget>(d, "pgcOpciones");
    // An ASSERT inside the handler lambda returns only from the lambda, not from the test.
    ASSERT_EQ(paginas->count(), 2);
    EXPECT_EQ(paginas->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(paginas->tabText(1), QStringLiteral("Formulario"));
    EXPECT_FALSE(Control<QCheckBox>(d, "chkRecordarPosicion")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(d, "chkRecordarMenu")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(d, "chkTransparencias")->isChecked());
    EXPECT_EQ(Control<QComboBox>(d, "cmbEstiloVisual")->currentText(), QStringLiteral("Microsoft Office 2003"));
    EXPECT_EQ(Control<QComboBox>(d, "cmbFuente")->currentText(), QStringLiteral("Tahoma"));
    EXPECT_EQ(Control<QSpinBox>(d, "spnTamano")->value(), 8);
    EXPECT_EQ(Control<QSpinBox>(d, "spnAlturaCuadro")->value(), 46);
    EXPECT_EQ(Control<TListaColores>(d, "clbFondo")->currentText(), QStringLiteral("Predeterminado"));
    EXPECT_EQ(Control<TListaColores>(d, "clbFuenteColor")->currentText(), QStringLiteral("Predeterminado"));
    EXPECT_EQ(d.VistaPrevia()->text(), QStringLiteral("Velmora"));
    Control<QPushButton>(d, "btnAceptar")->click();
  });
  EXPECT_TRUE(aceptado);

  const QString f = QStringLiteral("Formulario");
  EXPECT_EQ(Config().LeerEntero(QStringLiteral("General"), QStringLiteral("VP_RecordarPosicion"), -1), 0);
  EXPECT_EQ(Config().LeerEntero(QStringLiteral("General"), QStringLiteral("Transparencias"), -1), 0);
  // The default visual style shown as Microsoft Office 2003 is stored as index 4.
  EXPECT_EQ(Config().LeerEntero(QStringLiteral("General"), QStringLiteral("E_EstiloVisual"), -1), 4);
  // Packed colour: 236 + 233·256 + 216·65536 = 236 + 59648 + 14155776 = 14215660, the same value
  // the form background gets below.
  EXPECT_EQ(Config().LeerEntero(QStringLiteral("VentanaPrincipal"), QStringLiteral("E_Fondo1"), -1),
            236 + (233 << 8) + (216 << 16));
  // Likewise 226 + 222·256 + 194·65536 = 12771042.
  EXPECT_EQ(Config().LeerEntero(QStringLiteral("VentanaPrincipal"), QStringLiteral("E_Fondo2"), -1),
            226 + (222 << 8) + (194 << 16));
  EXPECT_EQ(Config().LeerCadena(f, QStringLiteral("Fuente"), {}), QStringLiteral("Tahoma"));
  EXPECT_EQ(Config().LeerEntero(f, QStringLiteral("FuenteSize"), -1), 8);
  EXPECT_EQ(Config().LeerEntero(f, QStringLiteral("FuenteColor"), -1),
            static_cast<int>(TPreferencias::ColorTextoVentana()));
  EXPECT_EQ(Config().LeerEntero(f, QStringLiteral("Fondo"), -1), 14215660);
  EXPECT_EQ(Config().LeerEntero(f, QStringLiteral("AlturaCuadro"), -1), 46);
}

TEST_F(TfrmOpcionesTest, AceptarEscribeCadaCambioConElValorRGBRealYLaVistaPreviaLoSigue) {
  ASSERT_TRUE(Ejecutar([](TfrmOpciones& d) {
    Control<QCheckBox>(d, "chkRecordarMenu")->setChecked(true);
    Control<QComboBox>(d, "cmbEstiloVisual")->setCurrentIndex(1);
    Control<QComboBox>(d, "cmbFuente")->setCurrentText(OtraFuente());
    Control<QSpinBox>(d, "spnTamano")->setValue(12);
    Control<QSpinBox>(d, "spnAlturaCuadro")->setValue(60);
    auto* color = Control<TListaColores>(d, "clbFuenteColor");
    // Granate is stored as 128, which the packing reads as R 128, G 0, B 0; the preview's
    // QColor(128, 0, 0) matches it.
    color->setCurrentIndex(color->findText(QStringLiteral("Granate")));
    auto* sistema = Control<TListaColores>(d, "clbFondo");
    // A system colour entry is written as the integer of the palette's current Base colour,
    // converted by ColorEntero, and not as a symbolic entry.
    sistema->setCurrentIndex(sistema->findText(QStringLiteral("Fondo de cuadro de texto")));
    EXPECT_EQ(d.VistaPrevia()->font().pointSize(), 12);
    EXPECT_EQ(d.VistaPrevia()->height(), 60);
    EXPECT_EQ(d.VistaPrevia()->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    d.accept();
  }));
  const QString f = QStringLiteral("Formulario");
  EXPECT_TRUE(Config().LeerBooleano(QStringLiteral("General"), QStringLiteral("VP_RecordarMenu"), false));
  EXPECT_EQ(Config().LeerEntero(QStringLiteral("General"), QStringLiteral("E_EstiloVisual"), -1), 1);
  EXPECT_EQ(Config().LeerCadena(f, QStringLiteral("Fuente"), {}), OtraFuente());
  EXPECT_EQ(Config().LeerEntero(f, QStringLiteral("FuenteSize"), -1), 12);
  EXPECT_EQ(Config().LeerEntero(f, QStringLiteral("AlturaCuadro"), -1), 60);
  EXPECT_EQ(Config().LeerEntero(f, QStringLiteral("FuenteColor"), -1), 128);
  EXPECT_EQ(Config().LeerEntero(f, QStringLiteral("Fondo"), -1),
            static_cast<int>(ColorEntero(QApplication::palette().color(QPalette::Base))));

  // Shown again as stored.
  Ejecutar([](TfrmOpciones& d) {
    EXPECT_EQ(Control<QComboBox>(d, "cmbFuente")->currentText(), OtraFuente());
    EXPECT_EQ(Control<TListaColores>(d, "clbFuenteColor")->currentText(), QStringLiteral("Granate"));
    EXPECT_EQ(d.Valores().Fondo, ColorEntero(QApplication::palette().color(QPalette::Base)));
    d.reject();
  });
}

TEST_F(TfrmOpcionesTest, CancelarDespuesDeCambiarLaFuenteNoEscribeNadaYLaPlantillaQuedaIgual) {
  TPlantillaEDF plantilla;
  ConfigurarPlantillaPrograma(plantilla);
  // Verdana is stored before applying, so the template starts from a non-default font that a
  // cancelled edit must leave alone.
  ASSERT_TRUE(Config().EscribirCadena(QStringLiteral("Formulario"), QStringLiteral("Fuente"), QStringLiteral("Verdana")));
  AplicarPreferencias(plantilla, nullptr);
  const TValoresPlantilla antes = ValoresPlantilla();
  EXPECT_EQ(antes.FuenteNombre, QStringLiteral("Verdana"));

  const bool aceptado = Ejecutar([](TfrmOpciones& d) {
    Control<QComboBox>(d, "cmbFuente")->setCurrentText(OtraFuente());
    EXPECT_EQ(d.Valores().Fuente, OtraFuente());
    Control<QSpinBox>(d, "spnTamano")->setValue(20);
    Control<QPushButton>(d, "btnCancelar")->click();
  });
  EXPECT_FALSE(aceptado);
  EXPECT_EQ(Config().LeerCadena(QStringLiteral("Formulario"), QStringLiteral("Fuente"), {}), QStringLiteral("Verdana"));
  // FuenteSize was never stored, and the cancelled change to 20 must not create it.
  EXPECT_FALSE(Config().ExisteValor(QStringLiteral("Formulario"), QStringLiteral("FuenteSize")));
  // Applying again after the cancel has to yield the same template values as before the dialog.
  AplicarPreferencias(plantilla, nullptr);
  EXPECT_EQ(ValoresPlantilla().FuenteNombre, antes.FuenteNombre);
  EXPECT_EQ(ValoresPlantilla().FuenteSize, antes.FuenteSize);
}

TEST_F(TfrmOpcionesTest, AplicarPreferenciasLlevaElFormularioALaPlantillaYALaVentana) {
  TPlantillaEDF plantilla;
  ConfigurarPlantillaPrograma(plantilla);
  QWidget ventana;

  // Empty store: the window and the form get RGB 236,233,216.
  AplicarPreferencias(plantilla, &ventana);
  EXPECT_EQ(ventana.palette().color(QPalette::Window), QColor(236, 233, 216));
  EXPECT_EQ(plantilla.ColorFondo(), 14215660u);
  EXPECT_EQ(ValoresPlantilla().ColorFondo, 14215660u);
  EXPECT_EQ(ValoresPlantilla().MemoAlto, 46);
  EXPECT_EQ(ValoresPlantilla().FuenteNombre, QStringLiteral("Tahoma"));
  EXPECT_EQ(ValoresPlantilla().FuenteSize, 8);
  EXPECT_EQ(ValoresPlantilla().FuenteColor, TPreferencias::ColorTextoVentana());

  // Stored values, a size of 30 among them, are applied as they are.
  const QString f = QStringLiteral("Formulario");
  Config().EscribirEntero(f, QStringLiteral("FuenteSize"), 30);
  Config().EscribirEntero(f, QStringLiteral("AlturaCuadro"), 80);
  // In the packing, 255 has only the red byte set, so the window turns QColor(255, 0, 0).
  Config().EscribirEntero(f, QStringLiteral("Fondo"), 255);
  // 0x00FF00 sets only the green byte, and the template keeps it unchanged.
  Config().EscribirEntero(f, QStringLiteral("FuenteColor"), 0x00FF00);
  Config().EscribirCadena(f, QStringLiteral("Fuente"), QStringLiteral("Verdana"));
  AplicarPreferencias(plantilla, &ventana);
  EXPECT_EQ(ventana.palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(ValoresPlantilla().ColorFondo, 255u);
  EXPECT_EQ(ValoresPlantilla().FuenteSize, 30);
  EXPECT_EQ(ValoresPlantilla().MemoAlto, 80);
  EXPECT_EQ(ValoresPlantilla().FuenteColor, 0x00FF00u);
  EXPECT_EQ(ValoresPlantilla().FuenteNombre, QStringLiteral("Verdana"));
}

}  // namespace
