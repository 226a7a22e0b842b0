/*
 * Runs the record tool's command entry point, EjecutarHerramientaFicha, inside the test process,
 * collecting its standard output and error text through QTextStreams over strings and checking its
 * exit code: 0 on success, 1 for a rejected record file, 2 for a malformed command line. One test
 * builds a record file from the system data, lists its tables with "verificar" and compacts it
 * with "optimizar". The others give the tool a zip whose entry path climbs out of its folder, and
 * an archive whose database file is only filler bytes. The fixture's Correr points every call at
 * the test's own application folder.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FControlador.h"
#include "HerramientaFicha.h"
#include "TFichaModuloPrueba.h"

namespace {

class HerramientaFichaTest : public TFichaModuloPrueba {
 protected:
  struct TResultado {
    int codigo;
    QString salida;
    QString errores;
  };
  TResultado Correr(QStringList argumentos) {
    // Prepended in reverse, so the list starts "--aplicacion", Ruta() and then the caller's
    // command.
    argumentos.prepend(Ruta());
    argumentos.prepend(QStringLiteral("--aplicacion"));
    QString salida, errores;
    QTextStream s(&salida), e(&errores);
    const int codigo = EjecutarHerramientaFicha(argumentos, s, e);
    return {codigo, salida, errores};
  }
};

TEST_F(HerramientaFichaTest, GenerarVerificarYOptimizarUnaFicha) {
  Conectar();
  const qint64 actividad = NuevaActividad(QStringLiteral("Ecología"));
  NuevoInvestigador(actividad, QStringLiteral("Pérez"), true);
  NuevoInvestigador(actividad, QStringLiteral("Gómez"), true);
  // The module disconnects before the tool runs, so the tool reads the system record on its own.
  modulo_->Desconectar();
  const QString ficha = Ruta() + QStringLiteral("Salida.qlv06");

  const auto generar = Correr({QStringLiteral("generar"), QStringLiteral("--sistema"), ficha});
  ASSERT_EQ(generar.codigo, 0) << generar.errores.toStdString();
  ASSERT_TRUE(QFileInfo::exists(ficha));

  const auto verificar = Correr({QStringLiteral("verificar"), ficha});
  ASSERT_EQ(verificar.codigo, 0) << verificar.errores.toStdString();
  // The table may be the first line of the listing or follow another one; requiring the leading
  // newline keeps a longer table name that ends the same way from passing the check.
  EXPECT_TRUE(verificar.salida.contains(QStringLiteral("\nActividadesInvestigacion: 1 filas\n")) ||
              verificar.salida.startsWith(QStringLiteral("ActividadesInvestigacion: 1 filas\n")))
      << verificar.salida.toStdString();
  EXPECT_TRUE(verificar.salida.contains(QStringLiteral("Investigadores: 2 filas\n"))) << verificar.salida.toStdString();
  // The generated file and the system record must give the same listing, so every table's row
  // count came across.
  EXPECT_EQ(Correr({QStringLiteral("verificar"), QStringLiteral("--sistema")}).salida, verificar.salida);

  const auto optimizar = Correr({QStringLiteral("optimizar"), ficha});
  ASSERT_EQ(optimizar.codigo, 0) << optimizar.errores.toStdString();
  // "optimizar" prints exactly two non-empty lines, the size before and after, both in KB.
  const QStringList lineas = optimizar.salida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lineas.size(), 2);
  EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("Tamaño anterior: ")) && lineas[0].endsWith(QStringLiteral(" KB")));
  EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("Tamaño actual: ")) && lineas[1].endsWith(QStringLiteral(" KB")));
}

TEST_F(HerramientaFichaTest, UnaFichaHostilEsRechazadaSinEscribirFueraDeSuCarpeta) {
  const QString ficha = Ruta() + QStringLiteral("Hostil.qlv06");
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(ficha).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  static const char contenido[] = "intruso";
  // The size minus one leaves out the terminating NUL, so the entry holds the 7 letters; the last
  // argument 0 keeps libzip from freeing the static buffer.
  zip_source_t* fuente = zip_source_buffer(zip, contenido, sizeof contenido - 1, 0);
  // The entry name climbs two folders above wherever the archive is unpacked.
  ASSERT_GE(zip_file_add(zip, "../../intruso.txt", fuente, ZIP_FL_ENC_UTF_8), 0);
  ASSERT_EQ(zip_close(zip), 0);

  const auto resultado = Correr({QStringLiteral("verificar"), ficha});
  EXPECT_EQ(resultado.codigo, 1);
  EXPECT_TRUE(resultado.errores.startsWith(QStringLiteral("El archivo seleccionado no es válido")));
  // Neither one nor two levels up may hold the file, so the archive was rejected before anything
  // was written.
  EXPECT_FALSE(QFileInfo::exists(QDir(Ruta()).filePath(QStringLiteral("../../intruso.txt"))));
  EXPECT_FALSE(QFileInfo::exists(QDir(Ruta()).filePath(QStringLiteral("../intruso.txt"))));
}

TEST_F(HerramientaFichaTest, UnaFichaQueNoEsUnaBaseEsRechazadaYUnaOrdenMalEscritaDaElUso) {
  // A well-formed archive whose only file is 4096 filler bytes, so the error is "damaged" rather
  // than "not valid".
  EscribirArchivo(QStringLiteral("origen/datos.nx1"), QByteArray(4096, 'x'));
  const QString ficha = Ruta() + QStringLiteral("Rota.qlv06");
  cfComprimir(Ruta() + QStringLiteral("origen/*.nx1"), ficha);
  const auto rota = Correr({QStringLiteral("verificar"), ficha});
  EXPECT_EQ(rota.codigo, 1);
  EXPECT_TRUE(rota.errores.startsWith(QStringLiteral("El archivo seleccionado parece dañado.")))
      << rota.errores.toStdString();

  // No command, "verificar" with no file, "generar" with a file but no source, and "optimizar"
  // given "--sistema" instead of a file; these calls skip Correr, so no "--aplicacion" is added.
  for (const QStringList& mal : {QStringList{}, QStringList{QStringLiteral("verificar")},
                                 QStringList{QStringLiteral("generar"), ficha},
                                 QStringList{QStringLiteral("optimizar"), QStringLiteral("--sistema")}}) {
    QString salida, errores;
    QTextStream s(&salida), e(&errores);
    EXPECT_EQ(EjecutarHerramientaFicha(mal, s, e), 2);
    EXPECT_TRUE(errores.startsWith(QStringLiteral("Uso: vedav-ficha")));
  }
}

}  // namespace
