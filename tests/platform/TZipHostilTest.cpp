// Archives that lie about their contents: the reader refuses them and leaves
// nothing behind.
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "EZip.h"
#include "TDescompresorZip.h"

namespace {

// Writes an archive of two deflated entries of `bytes` bytes each.
void CrearArchivo(const QString& ruta, int bytes) {
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  static QByteArray contenido;
  contenido = QByteArray(bytes, 'a');
  for (const char* nombre : {"uno.nx1", "dos.nx1"}) {
    zip_source_t* fuente = zip_source_buffer(zip, contenido.constData(), contenido.size(), 0);
    const zip_int64_t indice = zip_file_add(zip, nombre, fuente, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(indice, 0);
    zip_set_file_compression(zip, indice, ZIP_CM_DEFLATE, 9);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

// Rewrites the uncompressed size of every entry, in its local header and in
// the central directory alike, so the archive stays self-consistent.
void DeclararTamano(const QString& ruta, quint32 tamano) {
  QFile archivo(ruta);
  ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
  QByteArray bytes = archivo.readAll();
  const auto escribir = [&](qsizetype posicion) { std::memcpy(bytes.data() + posicion, &tamano, 4); };
  for (qsizetype i = 0; (i = bytes.indexOf(QByteArray("PK\x03\x04", 4), i)) >= 0; i += 4) escribir(i + 22);
  for (qsizetype i = 0; (i = bytes.indexOf(QByteArray("PK\x01\x02", 4), i)) >= 0; i += 4) escribir(i + 24);
  archivo.seek(0);
  archivo.write(bytes);
}

class TZipHostilTest : public ::testing::Test {
 protected:
  QTemporaryDir carpeta_;
  QString Archivo() const { return carpeta_.filePath(QStringLiteral("ficha.qlv06")); }
  QString Destino() const { return carpeta_.filePath(QStringLiteral("destino")); }
  QStringList Extraidos() const { return QDir(Destino()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(TZipHostilTest, UnContenidoDeMasDeCuatroGigabytesSeRechazaAntesDeEscribir) {
  CrearArchivo(Archivo(), 1000);
  DeclararTamano(Archivo(), 0xF0000000u);  // two entries of 3.75 GiB each
  EXPECT_THROW(TDescompresorZip().Descomprimir(Archivo(), Destino()), EZip);
  EXPECT_TRUE(Extraidos().isEmpty());
}

TEST_F(TZipHostilTest, UnaEntradaQueSeInflaMasAllaDeLoQueDeclaraSeRechaza) {
  CrearArchivo(Archivo(), 100000);
  DeclararTamano(Archivo(), 100);
  EXPECT_THROW(TDescompresorZip().Descomprimir(Archivo(), Destino()), EZip);
  EXPECT_FALSE(Extraidos().contains(QStringLiteral("uno.nx1")));
  for (const QString& nombre : Extraidos()) EXPECT_FALSE(nombre.endsWith(QStringLiteral(".tmp"))) << nombre.toStdString();
}

// With files limited to 1 MiB, an entry that declares 100,000 bytes (more
// than one read block) and inflates to 8 MiB must be refused for its size
// before the limit is reached: a check made only per block, or only at the
// end, would first run into the limit and fail writing instead.
TEST_F(TZipHostilTest, UnaEntradaDeVariosBloquesSeRechazaEnCuantoPasaLoQueDeclara) {
  CrearArchivo(Archivo(), 8 << 20);
  DeclararTamano(Archivo(), 100000);
  rlimit anterior{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
  const auto senal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limite = anterior;
  limite.rlim_cur = 1 << 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  QString mensaje;
  try {
    TDescompresorZip().Descomprimir(Archivo(), Destino());
  } catch (const EZip& error) {
    mensaje = QString::fromUtf8(error.what());
  }
  setrlimit(RLIMIT_FSIZE, &anterior);
  std::signal(SIGXFSZ, senal);
  EXPECT_TRUE(mensaje.endsWith(QStringLiteral("la entrada es mayor que el tamaño que declara"))) << mensaje.toStdString();
  EXPECT_TRUE(Extraidos().isEmpty());
}

TEST_F(TZipHostilTest, UnArchivoTruncadoSeRechaza) {
  CrearArchivo(Archivo(), 5000);
  QFile archivo(Archivo());
  ASSERT_TRUE(archivo.resize(archivo.size() / 2));
  EXPECT_THROW(TDescompresorZip().Descomprimir(Archivo(), Destino()), EZip);
  EXPECT_TRUE(Extraidos().isEmpty());
}

}  // namespace
