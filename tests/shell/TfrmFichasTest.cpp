/*
 * Tests the record-generation and optimisation dialogs. A scripted interaction answers each dialog
 * by its object name, runs it until it closes, and returns a result. The fixture advances the test
 * clock from a timer, connects, and creates one activity before each test. The tests check the
 * size and percentage texts under different default locales. They also check the
 * Desactivar-then-Reactivar calls around generation, that a failed generation still reactivates
 * and rethrows, and the results the optimise dialog shows.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <QToolButton>

#include "FControlador.h"
#include "OperacionesFicha.h"
#include "TFichaModuloPrueba.h"
#include "TfrmGenerarFicha.h"
#include "TfrmOptimizarFicha.h"
#include "TnxMemQuery.h"

namespace {

class TfrmFichasTest : public TFichaModuloPrueba {
 protected:
  void SetUp() override {
    TFichaModuloPrueba::SetUp();
    // The dialogs' waits run on the clock: it moves on a tenth of a second
    // every time the event loop turns.
    reloj_->avanzar = false;
    QObject::connect(&pasoReloj_, &QTimer::timeout, [this] { reloj_->tick += 100; });
    // An interval of zero makes the timeout fire on each pass of the event loop, so the clock only
    // moves while some code is spinning the loop.
    pasoReloj_.start(0);
    Conectar();
    NuevaActividad(QStringLiteral("Sistemas de información"));
  }
  void TearDown() override {
    // Stopped before the base teardown so the lambda, which captures this and writes to reloj_,
    // cannot fire once the base fixture has been torn down.
    pasoReloj_.stop();
    TFichaModuloPrueba::TearDown();
  }
  QTimer pasoReloj_;
};

TEST(TfrmOptimizarFichaTextosTest, ResultadosConElSeparadorDecimalDelSistema) {
  // A default-constructed QLocale copies the current process-wide default, which this test changes
  // and later restores.
  const QLocale anterior;
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  EXPECT_EQ(TfrmOptimizarFicha::TextoTamano(200.0), QStringLiteral("200,00 KB"));
  EXPECT_EQ(TfrmOptimizarFicha::TextoTamano(1234.5), QStringLiteral("1234,50 KB"));
  // With 200 KB before and 150 KB after, the optimisation text reads 12,50 while the compression
  // percentage is 25 (50 of 200).
  EXPECT_EQ(TfrmOptimizarFicha::TextoOptimizacion(200.0, 150.0), QStringLiteral("12,50 % datos/tiempo"));
  EXPECT_EQ(TfrmOptimizarFicha::PorcentajeCompresion(200.0, 150.0), 25);
  // A file with nothing to compact keeps its size.
  EXPECT_EQ(TfrmOptimizarFicha::TextoOptimizacion(56.5, 56.5), QStringLiteral("0,00 % datos/tiempo"));
  EXPECT_EQ(TfrmOptimizarFicha::PorcentajeCompresion(56.5, 56.5), 0);
  // Under the C locale the same figure uses a dot, so the separator comes from the default QLocale
  // rather than a fixed format.
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(TfrmOptimizarFicha::TextoOptimizacion(200.0, 150.0), QStringLiteral("12.50 % datos/tiempo"));
  // EXPECT_EQ does not abort on failure, so this restore is always reached and later tests see the
  // original locale.
  QLocale::setDefault(anterior);
}

TEST_F(TfrmFichasTest, GenerarApagaElFormularioEscribeLaFichaYLoVuelveAEncender) {
  const QString destino = Ruta() + QStringLiteral("Generada.qlv06");
  QStringList llamadas;
  QString estadoInicial;
  interaccion_->ResponderDialogo(QStringLiteral("frmGenerarFicha"), [&](QDialog& dialogo) {
    auto& generar = static_cast<TfrmGenerarFicha&>(dialogo);
    EXPECT_EQ(generar.windowTitle(), QStringLiteral("Generando Vedav..."));
    // Read before the dialog is shown, so it captures the text set when the dialog was built.
    estadoInicial = generar.Estado();
    return TInteraccionGuion::MostrarHastaCerrar(dialogo);
  });
  TEnlacesFormulario enlaces;
  // Records each link call in order; the expected list needs exactly one Desactivar with an empty
  // text, followed by one Reactivar.
  enlaces.Desactivar = [&](const QString& texto) { llamadas << QStringLiteral("Desactivar[") + texto + ']'; };
  enlaces.Reactivar = [&] { llamadas << QStringLiteral("Reactivar"); };

  TfrmGenerarFicha::Ejecutar(*modulo_, destino, enlaces);

  EXPECT_EQ(estadoInicial, QStringLiteral("Esperando al controlador de generación..."));
  EXPECT_EQ(llamadas, (QStringList{QStringLiteral("Desactivar[]"), QStringLiteral("Reactivar")}));
  EXPECT_TRUE(QFileInfo::exists(destino));
  EXPECT_TRUE(modulo_->nxqActividadesInvestigacion().Activo());
  // Generated, then optimised.
  EXPECT_TRUE(TextosBitacora().contains(
      QStringLiteral("FControlador.cfOptimizarFicha: Se está creando un módulo paralelo para la operación requerida")));
}

TEST_F(TfrmFichasTest, UnaGeneracionFallidaVuelveAEncenderElFormularioYPasaElError) {
  const QString destino = Ruta() + QStringLiteral("no/existe/la/carpeta/Generada.qlv06");
  interaccion_->ResponderDialogo(QStringLiteral("frmGenerarFicha"), TInteraccionGuion::MostrarHastaCerrar);
  int reactivado = 0;
  // The braced links leave the first member empty and give the second a counter. The missing
  // destination folder makes generation throw EControlador, and the counter still has to reach
  // exactly 1.
  EXPECT_THROW(TfrmGenerarFicha::Ejecutar(*modulo_, destino, {{}, [&] { ++reactivado; }}), EControlador);
  EXPECT_EQ(reactivado, 1);
  EXPECT_TRUE(modulo_->nxqActividadesInvestigacion().Activo());
}

TEST_F(TfrmFichasTest, OptimizarMuestraLosResultadosYCambiaCancelarPorCerrar) {
  const QString ficha = Ruta() + QStringLiteral("Informe.parcial.qlv06");
  cfGenerarFicha(*modulo_, ficha);
  bool antesDeElegir = true;
  // Queued file answer that the folder button's open dialog receives further down.
  interaccion_->ResponderArchivo(ficha);
  interaccion_->ResponderDialogo(QStringLiteral("frmOptimizarFicha"), [&](QDialog& dialogo) {
    auto& optimizar = static_cast<TfrmOptimizarFicha&>(dialogo);
    antesDeElegir = optimizar.PuedeAceptar();
    optimizar.FijarArchivo(Ruta() + QStringLiteral("no-existe.qlv06"));
    EXPECT_FALSE(optimizar.PuedeAceptar());
    // The folder button asks the open dialog.
    QMetaObject::invokeMethod(&optimizar, [&] { optimizar.findChild<QToolButton*>()->click(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(optimizar.Archivo(), ficha);
    EXPECT_TRUE(optimizar.PuedeAceptar());
    optimizar.Optimizar();
    EXPECT_TRUE(optimizar.ResultadosVisibles());
    EXPECT_TRUE(optimizar.TextoAntes().endsWith(QStringLiteral(" KB")));
    // A record just generated has nothing to compact: the file keeps its size.
    EXPECT_EQ(optimizar.TextoDespues(), optimizar.TextoAntes());
    EXPECT_TRUE(optimizar.TextoEstimada().endsWith(QStringLiteral(" % datos/tiempo")));
    EXPECT_EQ(optimizar.TextoBotonCancelar(), QStringLiteral("&Cerrar"));
    // Returning Rejected closes the dialog; the single information message was already raised by
    // Optimizar.
    return int(QDialog::Rejected);
  });

  TfrmOptimizarFicha::Ejecutar();

  EXPECT_FALSE(antesDeElegir);
  const auto mensajes = interaccion_->Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].Titulo, QStringLiteral("Información"));
  EXPECT_EQ(mensajes[0].Texto, QStringLiteral("La operación de compresión y optimización ha finalizado. Se presentará "
                                              "un informe con los resultados. Para continuar trabajando, cierre este "
                                              "cuadro de diálogo."));
  const auto& registros = interaccion_->Registros();
  ASSERT_FALSE(registros.empty());
  EXPECT_EQ(registros[1].Archivo.Titulo, QStringLiteral("Abrir"));
}

TEST_F(TfrmFichasTest, UnFalloAlOptimizarSeInformaYCierraElDialogo) {
  // Content that is not a zip archive makes unpacking fail, so Optimizar reports the error and
  // leaves the results hidden.
  EscribirArchivo(QStringLiteral("Roto.qlv06"), "no es un archivo zip");
  interaccion_->ResponderDialogo(QStringLiteral("frmOptimizarFicha"), [&](QDialog& dialogo) {
    auto& optimizar = static_cast<TfrmOptimizarFicha&>(dialogo);
    optimizar.FijarArchivo(Ruta() + QStringLiteral("Roto.qlv06"));
    optimizar.Optimizar();
    EXPECT_FALSE(optimizar.ResultadosVisibles());
    return optimizar.result();
  });
  TfrmOptimizarFicha::Ejecutar();
  const auto mensajes = interaccion_->Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].Titulo, QStringLiteral("Error"));
  EXPECT_EQ(mensajes[0].Texto,
            QStringLiteral("La operación de descompresión no pudo ser completada. Por favor vuelva a intentarla."));
}

}  // namespace
