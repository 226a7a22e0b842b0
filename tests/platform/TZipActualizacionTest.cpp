// Updating an archive: a file changed within the same two seconds as its
// entry (zip times count in steps of two seconds) still replaces it.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TCompresorZip.h"
#include "TDescompresorZip.h"

namespace {

void Escribir(const QString& ruta, const QByteArray& contenido, const QDateTime& hora) {
  QFile archivo(ruta);
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
  archivo.write(contenido);
  archivo.flush();  // a later flush would move the time again
  archivo.setFileTime(hora, QFileDevice::FileModificationTime);
}

QByteArray Leer(const QString& ruta) {
  QFile archivo(ruta);
  return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

TEST(TZipActualizacionTest, UnCambioEnLosMismosDosSegundosReemplazaLaEntradaYSinCambioNo) {
  QTemporaryDir carpeta;
  const QString tabla = carpeta.filePath(QStringLiteral("origen/datos.nx1"));
  QDir().mkpath(carpeta.filePath(QStringLiteral("origen")));
  const QString archivo = carpeta.filePath(QStringLiteral("ficha.qlv06"));
  const QDateTime hora(QDate(2026, 12, 13), QTime(10, 30, 0));
  TCompresorZip compresor;
  compresor.FijarNombreArchivo(archivo);
  compresor.ListaArchivos() = {carpeta.filePath(QStringLiteral("origen/*.nx1"))};

  Escribir(tabla, "primera versión", hora);
  EXPECT_EQ(compresor.Comprimir(), 1);
  EXPECT_EQ(compresor.Comprimir(), 0);  // unchanged: the archive stays as it was

  Escribir(tabla, "segunda versión", hora.addSecs(1));  // the same two-second slot
  EXPECT_EQ(compresor.Comprimir(), 1);
  TDescompresorZip().Descomprimir(archivo, carpeta.filePath(QStringLiteral("leido")));
  EXPECT_EQ(Leer(carpeta.filePath(QStringLiteral("leido/datos.nx1"))), QByteArray("segunda versión"));

  Escribir(tabla, "versión vieja", hora.addSecs(-60));  // older than its entry: left as it is
  EXPECT_EQ(compresor.Comprimir(), 0);
}

}  // namespace
