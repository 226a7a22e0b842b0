// The record-file commands without the main window: a stand-in window that
// records what the commands ask of it.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "DialogosArchivo.h"
#include "FControlador.h"
#include "OperacionesFicha.h"
#include "TComandosFicha.h"
#include "TFichaModuloPrueba.h"

namespace {

// Window side of the commands for these tests: a plain host widget, a record of each status text
// and a count of mode changes. The form calls do nothing, and ApagarFormulario always reports
// false.
class TVentanaPrueba : public IVentanaFichas {
 public:
  QWidget anfitrion;
  QStringList estados;
  int cambiosModo = 0;
  QWidget* Anfitrion() override { return &anfitrion; }
  void FijarEstado(const QString& texto) override { estados << texto; }
  void AlCambiarModo() override { ++cambiosModo; }
  bool ApagarFormulario() override { return false; }
  void EncenderFormulario() override {}
  void DesactivarFormulario(const QString&) override {}
  void ReactivarFormulario() override {}
};

class TComandosFichaTest : public TFichaModuloPrueba {
 protected:
  // The commands are built over the module and this window, so they are destroyed before the base
  // fixture tears the module down.
  void TearDown() override {
    comandos_.reset();
    TFichaModuloPrueba::TearDown();
  }
  // Each test starts with one saved activity: connect, add it, write it to a generated record
  // file, then open that file as the current one in generated mode.
  void SetUp() override {
    TFichaModuloPrueba::SetUp();
    Conectar();
    NuevaActividad(QStringLiteral("Primera"));
    archivo_ = Ruta() + QStringLiteral("Generada.qlv06");
    cfGenerarFicha(*modulo_, archivo_);
    comandos_ = std::make_unique<TComandosFicha>(*modulo_, ventana_);
    ASSERT_TRUE(comandos_->AbrirArgumento(archivo_));
    comandos_->FijarModo(TComandosFicha::kModoGenerada);
  }
  QString archivo_;
  TVentanaPrueba ventana_;
  std::unique_ptr<TComandosFicha> comandos_;
};

TEST_F(TComandosFichaTest, GuardarSobreUnArchivoProtegidoNoLoTocaYGuardarComoLlevaLaFichaAOtroArchivo) {
  NuevaActividad(QStringLiteral("Segunda"));
  // A second activity leaves unsaved changes.
  ASSERT_TRUE(comandos_->CambiosSinGuardar());
  // Owner read only, so the save must fail.
  QFile::setPermissions(archivo_, QFileDevice::ReadOwner);
  QFile previo(archivo_);
  ASSERT_TRUE(previo.open(QIODevice::ReadOnly));
  const QByteArray antes = previo.readAll();
  previo.close();

  // GuardarFicha must throw EControlador; reaching ADD_FAILURE means no error was raised.
  try {
    comandos_->GuardarFicha();
    ADD_FAILURE() << "se esperaba un error";
  } catch (const EControlador& error) {
    EXPECT_TRUE(error.Mensaje().contains(QStringLiteral("está protegido contra escritura"))) << error.Mensaje().toStdString();
  }
  ASSERT_TRUE(previo.open(QIODevice::ReadOnly));
  EXPECT_EQ(previo.readAll(), antes);
  EXPECT_TRUE(comandos_->CambiosSinGuardar());  // still to be saved
  // After the failed save the status line goes back to Listo.
  EXPECT_EQ(ventana_.estados.last(), QStringLiteral("Listo"));

  // Guardar como: the dialog offers the file's name, in a folder that is not
  // the program's; the new file becomes the one in use.
  QTemporaryDir documentos;
  const QString otro = documentos.filePath(QStringLiteral("Copia.qlv06"));
  // Queues the path the next file dialog will return.
  interaccion_->ResponderArchivo(otro);
  const int cambios = ventana_.cambiosModo;
  comandos_->GuardarComo();
  EXPECT_EQ(comandos_->ArchivoFicha(), otro);
  EXPECT_FALSE(comandos_->CambiosSinGuardar());
  EXPECT_GT(ventana_.cambiosModo, cambios);  // the label names the new file
  EXPECT_EQ(ActividadesEnArchivo(otro), 2);
  // The new file's folder becomes the first entry in the recent record folders.
  EXPECT_EQ(CarpetasRecientesFichas().value(0), QFileInfo(otro).absolutePath());
}

// NombreSugeridoFicha trims and collapses spaces, drops characters such as slash, colon and quotes
// and any leading dots, and falls back to Ficha when nothing is left; the year and extension are
// then appended. For example "  García   / López: \"M\" " becomes "García López M 2026.qlv06".
TEST(NombreSugeridoFichaTest, UnNombreSeguroConElAnio) {
  const struct {
    const char* nombre;
    const char* esperado;
  } casos[] = {
      {"Pérez Ana", "Pérez Ana 2026.qlv06"},
      {"  García   / López: \"M\" ", "García López M 2026.qlv06"},
      {"..oculto", "oculto 2026.qlv06"},
      {"", "Ficha 2026.qlv06"},
      {"???", "Ficha 2026.qlv06"},
  };
  for (const auto& caso : casos)
    EXPECT_EQ(NombreSugeridoFicha(QString::fromUtf8(caso.nombre), QStringLiteral("2026")), QString::fromUtf8(caso.esperado))
        << caso.nombre;
}

}  // namespace
