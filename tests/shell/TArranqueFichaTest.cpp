/*
 * Runs the start-up sequence TArranque on a freshly created installation, with its hooks wired to
 * create the TdmFicha module, connect it to the system record and open its queries. The three
 * cases are a normal start, a system record whose file holds garbage, and a system record left
 * under its ".anterior" name. Each test destroys the module instance reached through dmFicha() at
 * its end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TArranque.h"
#include "TBaseDatos.h"
#include "TFichaModuloPrueba.h"
#include "TnxMemQuery.h"

namespace {

using TArranqueFichaTest = TFichaModuloPrueba;

// Start-up steps 6 to 9 with the module: the sequence creates it, connects the
// system record and opens its queries.
TEST_F(TArranqueFichaTest, ElArranqueCreaElModuloConectaLaFichaDelSistemaYAbreSusConsultas) {
  CrearInstalacion();
  TArranque arranque({});
  arranque.Ganchos.CrearModuloFicha = [] { TdmFicha::CrearInstancia(); };
  arranque.Ganchos.ConectarFichaSistema = [] { dmFicha()->ConectarFichaSistema(); };
  arranque.Ganchos.AbrirConsultas = [] { dmFicha()->AbrirConsultas(); };
  EXPECT_EQ(arranque.Ejecutar(), TArranque::Normal);
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  ASSERT_NE(dmFicha(), nullptr);
  EXPECT_EQ(dmFicha()->ndbFicha().ObtenerCarpeta(), FichaSistema());
  // Every query the module lists must be open, not only those named in the log.
  for (TnxMemQuery* consulta : dmFicha()->Consultas()) EXPECT_TRUE(consulta->Activo());
  const QStringList bitacora = TextosBitacora();
  EXPECT_TRUE(bitacora.contains(QStringLiteral("dmFicha.Conectar: Activando el servidor interno")));
  EXPECT_TRUE(bitacora.contains(QStringLiteral("dmFicha.AbrirConsultas: Abriendo la consulta nxqTiposTitulo")));
  // Destroying the instance here lets the next test create a fresh module.
  TdmFicha::DestruirInstancia();
}

TEST_F(TArranqueFichaTest, UnaFichaDelSistemaIlegibleMuestraElErrorYTermina) {
  CrearInstalacion();
  QFile archivo(TBaseDatos::ArchivoDe(FichaSistema()));
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // 4096 bytes of 'x' replace the record's file, so the start ends in Fallo with one "Error" box.
  archivo.write(QByteArray(4096, 'x'));
  archivo.close();
  TArranque arranque({});
  arranque.Ganchos.CrearModuloFicha = [] { TdmFicha::CrearInstancia(); };
  arranque.Ganchos.ConectarFichaSistema = [] { dmFicha()->ConectarFichaSistema(); };
  arranque.Ganchos.AbrirConsultas = [] { dmFicha()->AbrirConsultas(); };
  EXPECT_EQ(arranque.Ejecutar(), TArranque::Fallo);
  const auto mensajes = interaccion_->Mensajes();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].Titulo, QStringLiteral("Error"));
  EXPECT_FALSE(mensajes[0].Texto.isEmpty());
  // The failure leaves this query of the module closed.
  EXPECT_FALSE(dmFicha()->nxqActividadesInvestigacion().Activo());
  TdmFicha::DestruirInstancia();
}

// An import cut between its two renames left the system record under another
// name: the next start puts it back before checking the installation.
TEST_F(TArranqueFichaTest, ElArranqueDeshaceUnaImportacionCortadaAntesDeComprobarLaInstalacion) {
  CrearInstalacion();
  // This reproduces an import cut after its first rename: the record's folder exists only under
  // the ".anterior" name.
  ASSERT_TRUE(QDir().rename(FichaSistema(), FichaSistema() + QStringLiteral(".anterior")));
  TArranque arranque({});
  arranque.Ganchos.CrearModuloFicha = [] { TdmFicha::CrearInstancia(); };
  arranque.Ganchos.ConectarFichaSistema = [] { dmFicha()->ConectarFichaSistema(); };
  arranque.Ganchos.AbrirConsultas = [] { dmFicha()->AbrirConsultas(); };
  EXPECT_EQ(arranque.Ejecutar(), TArranque::Normal);
  EXPECT_TRUE(interaccion_->Mensajes().empty());
  // The folder is back under its own name and nothing is left under ".anterior".
  EXPECT_TRUE(QFileInfo(FichaSistema()).isDir());
  EXPECT_FALSE(QFileInfo::exists(FichaSistema() + QStringLiteral(".anterior")));
  TdmFicha::DestruirInstancia();
}

}  // namespace
