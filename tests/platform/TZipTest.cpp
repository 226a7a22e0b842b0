/*
 * Tests the zip writer and reader against a prepared test environment whose SetUp writes a small
 * source folder under Ruta(). The Comprimir helper builds a TCompresorZip from one pattern and the
 * archive path. Results are checked by reading the archive straight through libzip (Entradas) or
 * with the system unzip tool. Hostile archives are made by hand with libzip (ArchivoCrudo) or by
 * flipping one compressed byte, and the checks cover both what is refused and that nothing is
 * written or replaced.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <sys/stat.h>
#include <zip.h>

#include "EZip.h"
#include "TCompresorZip.h"
#include "TDescompresorZip.h"
#include "TEntornoPrueba.h"

namespace {

// ReadWrite without Truncate keeps the contents, so only the modification time changes.
void FijarHora(const QString& ruta, const QDateTime& hora) {
  QFile archivo(ruta);
  ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
  ASSERT_TRUE(archivo.setFileTime(hora, QFileDevice::FileModificationTime));
}

// The "<no existe>" marker makes a missing file fail content comparisons visibly instead of
// matching an empty expected value.
QByteArray Leer(const QString& ruta) {
  QFile archivo(ruta);
  return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("<no existe>");
}

// Name -> content of every entry, read straight from the archive.
std::map<QString, QByteArray> Entradas(const QString& ruta) {
  std::map<QString, QByteArray> entradas;
  int error = 0;
  // A missing or unreadable archive yields an empty map, so size checks fail rather than the test
  // crashing.
  zip_t* zip = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &error);
  if (!zip) return entradas;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t datos;
    zip_stat_index(zip, i, 0, &datos);
    // The buffer is sized from the declared uncompressed size, so each entry is read in one
    // zip_fread.
    QByteArray contenido(static_cast<int>(datos.size), '\0');
    zip_file_t* entrada = zip_fopen_index(zip, i, 0);
    zip_fread(entrada, contenido.data(), datos.size);
    zip_fclose(entrada);
    entradas[QString::fromUtf8(datos.name)] = contenido;
  }
  // The archive was opened read-only, so it is discarded rather than closed with a write.
  zip_discard(zip);
  return entradas;
}

// Writes an archive by hand, with entries that our writer would never make.
struct TEntradaCruda {
  const char* Nombre;
  bool Enlace;
};
void ArchivoCrudo(const QString& ruta, std::initializer_list<TEntradaCruda> entradas) {
  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const auto& entrada : entradas) {
    // Static because zip_source_buffer is given freep 0 and libzip reads the data only at
    // zip_close, after this loop iteration ends.
    static const char kContenido[] = "malicioso";
    zip_source_t* origen = zip_source_buffer(zip, kContenido, sizeof kContenido - 1, 0);
    const zip_int64_t indice = zip_file_add(zip, entrada.Nombre, origen, ZIP_FL_OVERWRITE);
    ASSERT_GE(indice, 0) << entrada.Nombre;
    // The high 16 bits of the external attributes hold the Unix mode, so S_IFLNK makes the entry a
    // symbolic link whose target is the stored text.
    if (entrada.Enlace)
      zip_file_set_external_attributes(zip, indice, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

class TZipTest : public TEntornoPrueba {
 protected:
  // The base SetUp runs first so Ruta() is valid. Two files match *.nx1 in different letter case,
  // one has another extension, and one sits in a subfolder.
  void SetUp() override {
    TEntornoPrueba::SetUp();
    origen_ = Ruta() + QStringLiteral("Vedav del Sistema");
    archivo_ = Ruta() + QStringLiteral("ficha.qlv06");
    EscribirArchivo(QStringLiteral("Vedav del Sistema/Actividades.nx1"), "actividades v1");
    EscribirArchivo(QStringLiteral("Vedav del Sistema/PUBLICACIONES.NX1"), "publicaciones v1");
    EscribirArchivo(QStringLiteral("Vedav del Sistema/notas.txt"), "no es tabla");
    EscribirArchivo(QStringLiteral("Vedav del Sistema/sub/Interna.nx1"), "en subcarpeta");
  }

  // Returns the number of entries written. Failures arrive as EZip, which the tests expect to
  // propagate.
  int Comprimir(const QString& patron) {
    TCompresorZip compresor;
    compresor.ListaArchivos() = QStringList{patron};
    compresor.FijarNombreArchivo(archivo_);
    return compresor.Comprimir();
  }

  QString origen_;
  QString archivo_;
};

TEST_F(TZipTest, UnArchivoNuevoGuardaLosArchivosQueCoincidenConSuNombreSolo) {
  EXPECT_EQ(Comprimir(origen_ + QStringLiteral("/*.nx1")), 2);
  const auto entradas = Entradas(archivo_);
  ASSERT_EQ(entradas.size(), 2u);  // no subfolder, no other extension; the pattern ignores case
  EXPECT_EQ(entradas.at(QStringLiteral("Actividades.nx1")), "actividades v1");
  EXPECT_EQ(entradas.at(QStringLiteral("PUBLICACIONES.NX1")), "publicaciones v1");

  int error = 0;
  zip_t* zip = zip_open(QFile::encodeName(archivo_).constData(), ZIP_RDONLY, &error);
  ASSERT_NE(zip, nullptr);
  zip_stat_t datos;
  zip_stat_index(zip, 0, 0, &datos);
  // The written entries use deflate, not store.
  EXPECT_EQ(datos.comp_method, ZIP_CM_DEFLATE);
  zip_discard(zip);
  // Nothing is left beside the archive.
  EXPECT_EQ(QDir(Ruta()).entryList(QDir::Files), QStringList{QStringLiteral("ficha.qlv06")});
}

// The archive is rewritten whatever the dates: one source file is an hour newer than its entry,
// one is a day older, and one is new, and all three end up with the current contents.
TEST_F(TZipTest, EscribirSobreUnArchivoExistenteLoDejaConLosArchivosDeAhoraSolamente) {
  Comprimir(origen_ + QStringLiteral("/*.nx1"));
  const QDateTime ahora = QDateTime::currentDateTime();

  EscribirArchivo(QStringLiteral("Vedav del Sistema/Actividades.nx1"), "actividades v2");
  FijarHora(origen_ + QStringLiteral("/Actividades.nx1"), ahora.addSecs(3600));
  EscribirArchivo(QStringLiteral("Vedav del Sistema/PUBLICACIONES.NX1"), "publicaciones v2");
  FijarHora(origen_ + QStringLiteral("/PUBLICACIONES.NX1"), ahora.addDays(-1));  // older than its entry
  EscribirArchivo(QStringLiteral("Vedav del Sistema/Libros.nx1"), "libros");
  EXPECT_EQ(Comprimir(origen_ + QStringLiteral("/*.nx1")), 3);
  auto entradas = Entradas(archivo_);
  ASSERT_EQ(entradas.size(), 3u);
  EXPECT_EQ(entradas.at(QStringLiteral("Actividades.nx1")), "actividades v2");
  EXPECT_EQ(entradas.at(QStringLiteral("PUBLICACIONES.NX1")), "publicaciones v2");
  EXPECT_EQ(entradas.at(QStringLiteral("Libros.nx1")), "libros");

  // Entries that match no file any more are not kept.
  EXPECT_EQ(Comprimir(origen_ + QStringLiteral("/*.txt")), 1);
  entradas = Entradas(archivo_);
  ASSERT_EQ(entradas.size(), 1u);
  EXPECT_EQ(entradas.at(QStringLiteral("notas.txt")), "no es tabla");
}

// unzip -t checks every entry's integrity, and -Z1 prints one name per line.
TEST_F(TZipTest, LaHerramientaUnzipLeeElArchivo) {
  const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
  if (unzip.isEmpty()) GTEST_SKIP() << "unzip no está instalado";
  Comprimir(origen_ + QStringLiteral("/*.nx1"));
  QProcess prueba;
  prueba.start(unzip, {QStringLiteral("-t"), archivo_});
  ASSERT_TRUE(prueba.waitForFinished());
  EXPECT_EQ(prueba.exitCode(), 0) << prueba.readAll().toStdString();
  QProcess lista;
  lista.start(unzip, {QStringLiteral("-Z1"), archivo_});
  ASSERT_TRUE(lista.waitForFinished());
  QStringList nombres = QString::fromUtf8(lista.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Sorted because unzip lists entries in archive order, which the test does not fix.
  nombres.sort();
  EXPECT_EQ(nombres, (QStringList{QStringLiteral("Actividades.nx1"), QStringLiteral("PUBLICACIONES.NX1")}));
}

// An empty match must throw without creating the target, and then without touching an existing
// non-archive.
TEST_F(TZipTest, UnFalloDejaElArchivoAnteriorComoEstaba) {
  // Nothing to put in it.
  EXPECT_THROW(Comprimir(origen_ + QStringLiteral("/*.nada")), EZip);
  EXPECT_FALSE(QFile::exists(archivo_));
  EscribirArchivo(QStringLiteral("ficha.qlv06"), "no soy un zip");
  EXPECT_THROW(Comprimir(origen_ + QStringLiteral("/*.nada")), EZip);
  EXPECT_EQ(Leer(archivo_), "no soy un zip");
  // A complete archive refused by its check never takes the target's place.
  TCompresorZip compresor;
  compresor.ListaArchivos() = QStringList{origen_ + QStringLiteral("/*.nx1")};
  compresor.FijarNombreArchivo(archivo_);
  QString comprobado;
  // The check hook gets the finished temporary archive. Throwing from it must stop the target
  // being replaced and must remove the temporary.
  compresor.Comprobacion = [&](const QString& temporal) {
    comprobado = temporal;
    EXPECT_EQ(Entradas(temporal).size(), 2u);
    throw EZip(QStringLiteral("rechazado"));
  };
  EXPECT_THROW(compresor.Comprimir(), EZip);
  EXPECT_EQ(comprobado, TCompresorZip::NombreTemporal(archivo_));
  EXPECT_EQ(Leer(archivo_), "no soy un zip");
  // Hidden files are listed too, so a leftover hidden temporary would make this fail.
  EXPECT_EQ(QDir(Ruta()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ficha.qlv06")});
}

// The existing destination file is owner read-only, yet extraction replaces it.
TEST_F(TZipTest, ExtraerSobrescribeInclusoArchivosDeSoloLecturaYConservaLaHora) {
  const QDateTime antes = QDateTime::currentDateTime().addDays(-3);
  FijarHora(origen_ + QStringLiteral("/Actividades.nx1"), antes);
  Comprimir(origen_ + QStringLiteral("/*.nx1"));
  const QString destino = Ruta() + QStringLiteral("Temporales/xr24_000000FF");
  EscribirArchivo(QStringLiteral("Temporales/xr24_000000FF/Actividades.nx1"), "vieja");
  QFile::setPermissions(destino + QStringLiteral("/Actividades.nx1"), QFileDevice::ReadOwner);

  EXPECT_EQ(TDescompresorZip().Descomprimir(archivo_, destino), 2);
  EXPECT_EQ(Leer(destino + QStringLiteral("/Actividades.nx1")), "actividades v1");
  EXPECT_EQ(Leer(destino + QStringLiteral("/PUBLICACIONES.NX1")), "publicaciones v1");
  // Two seconds of slack because zip entry times have two-second resolution.
  EXPECT_LE(std::abs(QFileInfo(destino + QStringLiteral("/Actividades.nx1")).lastModified().secsTo(antes)), 2);
  EXPECT_EQ(QDir(destino).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary left
}

TEST_F(TZipTest, ExtraerRechazaEntradasConCarpetaRutaAbsolutaOEnlaceSinEscribirNada) {
  // Each case pairs a valid entry with a bad one, so the test proves that the good entry is not
  // extracted either once any entry is refused.
  const struct {
    const char* Caso;
    std::initializer_list<TEntradaCruda> Entradas;
  } kCasos[] = {
      {"sube una carpeta", {{"bueno.nx1", false}, {"../x", false}}},
      {"ruta absoluta", {{"bueno.nx1", false}, {"/abs", false}}},
      {"con carpeta", {{"bueno.nx1", false}, {"sub/x.nx1", false}}},
      {"barra invertida", {{"bueno.nx1", false}, {"..\\x", false}}},
      {"punto punto", {{"bueno.nx1", false}, {"..", false}}},
      {"enlace", {{"bueno.nx1", false}, {"enlace.nx1", true}}},
      {"carpeta", {{"bueno.nx1", false}, {"carpeta/", false}}},
      // Hidden: never a table, and the program's deletion passes over it.
      {"oculto", {{"bueno.nx1", false}, {".atos.nx1", false}}},
  };
  const QString destino = Ruta() + QStringLiteral("Temporales/destino");
  for (const auto& caso : kCasos) {
    SCOPED_TRACE(caso.Caso);
    const QString archivo = Ruta() + QStringLiteral("malo.zip");
    ArchivoCrudo(archivo, caso.Entradas);
    EXPECT_THROW(TDescompresorZip().Descomprimir(archivo, destino), EZip);
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/bueno.nx1")));
    // These check that the escaping names left nothing outside the destination.
    EXPECT_FALSE(QFileInfo::exists(Ruta() + QStringLiteral("Temporales/x")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs")));
  }
}

TEST_F(TZipTest, UnByteDanadoEnLosDatosComprimidosDeUnaEntradaNoEscribeNiReemplazaNada) {
  // Contents that compress, so the entries hold deflated data.
  EscribirArchivo(QStringLiteral("Vedav del Sistema/Actividades.nx1"), QByteArray("actividades v2 ").repeated(200));
  EscribirArchivo(QStringLiteral("Vedav del Sistema/PUBLICACIONES.NX1"), QByteArray("publicaciones v2 ").repeated(200));
  ASSERT_EQ(Comprimir(origen_ + QStringLiteral("/*.nx1")), 2);
  QByteArray bytes = Leer(archivo_);

  // The local headers in order: flip a byte in the middle of the compressed
  // data of the last entry, so an earlier entry would already be extracted.
  auto numero = [&bytes](qsizetype en, int largo) {
    // Reads a little-endian field of largo bytes. For example, bytes 0x1E 0x00 at en give 30.
    quint32 n = 0;
    for (int i = largo - 1; i >= 0; --i) n = (n << 8) | quint8(bytes[en + i]);
    return n;
  };
  qsizetype cabecera = 0, ultima = -1;
  // Walks the local headers: 30 fixed bytes, then the name length at offset 26, the extra length
  // at 28 and the compressed size at 18. The walk stops at the first position without the local
  // signature.
  while (bytes.mid(cabecera, 4) == QByteArray("PK\x03\x04", 4)) {
    ultima = cabecera;
    cabecera += 30 + numero(cabecera + 26, 2) + numero(cabecera + 28, 2) + numero(cabecera + 18, 4);
  }
  // A positive offset means at least two entries, so the damage lands after an earlier entry that
  // could be extracted first.
  ASSERT_GT(ultima, 0);
  // Compression method 8 is deflate. A stored entry would not exercise the inflate error.
  ASSERT_EQ(numero(ultima + 8, 2), 8u) << "the entry is not deflated";
  const qsizetype datos = ultima + 30 + numero(ultima + 26, 2) + numero(ultima + 28, 2);
  // XOR with 0x5A changes the byte in the middle of the compressed data. With a compressed size of
  // 40, the byte at datos + 20 is altered.
  bytes[datos + numero(ultima + 18, 4) / 2] = char(bytes[datos + numero(ultima + 18, 4) / 2] ^ 0x5A);
  EscribirArchivo(QStringLiteral("ficha.qlv06"), bytes);

  const QString destino = Ruta() + QStringLiteral("Temporales/destino");
  // Existing files in the destination must survive the failed extraction unchanged.
  EscribirArchivo(QStringLiteral("Temporales/destino/Actividades.nx1"), "vieja");
  EscribirArchivo(QStringLiteral("Temporales/destino/PUBLICACIONES.NX1"), "vieja también");
  EXPECT_THROW(TDescompresorZip().Descomprimir(archivo_, destino), EZip);
  EXPECT_EQ(Leer(destino + QStringLiteral("/Actividades.nx1")), "vieja");
  EXPECT_EQ(Leer(destino + QStringLiteral("/PUBLICACIONES.NX1")), "vieja también");
  EXPECT_EQ(QDir(destino).entryList(QDir::Files | QDir::Hidden).size(), 2);

  // A destination that did not exist is not left behind either.
  const QString nueva = Ruta() + QStringLiteral("Temporales/nueva");
  // The failure must also not leave a newly created destination folder behind.
  EXPECT_THROW(TDescompresorZip().Descomprimir(archivo_, nueva), EZip);
  EXPECT_FALSE(QFileInfo::exists(nueva));
}

TEST_F(TZipTest, UnArchivoQueNoExisteOEstaDanadoNoSeExtrae) {
  const QString destino = Ruta() + QStringLiteral("Temporales/destino");
  // A missing archive throws.
  EXPECT_THROW(TDescompresorZip().Descomprimir(Ruta() + QStringLiteral("no.zip"), destino), EZip);
  // Starts with a local header signature, but the rest is not a valid archive.
  EscribirArchivo(QStringLiteral("roto.zip"), "PK\x03\x04 esto no es un zip");
  EXPECT_THROW(TDescompresorZip().Descomprimir(Ruta() + QStringLiteral("roto.zip"), destino), EZip);
  // Neither failure creates the destination.
  EXPECT_FALSE(QFileInfo::exists(destino));
}

}  // namespace
