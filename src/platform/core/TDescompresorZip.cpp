#include "TDescompresorZip.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "EZip.h"
#include "PuntoCaida.h"
#include "TZipComun.h"

using ZipComun::Crc;
using ZipComun::Rechazo;
using ZipComun::TextoError;

namespace {

// The largest total a record archive may unpack to.
constexpr zip_uint64_t kTotalMaximo = zip_uint64_t(4) << 30;  // 4 GiB

// Free bytes where the folder is or would be created; -1 when unknown.
qint64 EspacioLibre(const QString& carpeta) {
  QFileInfo lugar(carpeta);
  while (!lugar.exists() && !lugar.isRoot() && lugar.absoluteFilePath() != lugar.absolutePath())
    lugar.setFile(lugar.absolutePath());
  const QStorageInfo disco(lugar.absoluteFilePath());
  return disco.isValid() ? disco.bytesAvailable() : -1;
}

// Unpacks an entry into a temporary file beside its target, checked to the
// last byte (a damaged entry fails here); the caller puts it in place.
std::unique_ptr<QTemporaryFile> Extraer(zip_t* zip, zip_uint64_t indice, const QString& nombre,
                                        const QString& destino, zip_uint64_t declarado) {
  const QString ruta = destino + QLatin1Char('/') + nombre;
  zip_file_t* entrada = zip_fopen_index(zip, indice, 0);
  if (!entrada) throw EZip(nombre + QStringLiteral(": ") + TextoError(zip));

  auto archivoTemporal = std::make_unique<QTemporaryFile>(destino + QStringLiteral("/vedav_XXXXXX.tmp"));
  QTemporaryFile& temporal = *archivoTemporal;
  if (!temporal.open()) {
    zip_fclose(entrada);
    throw EZip(ruta + QStringLiteral(": ") + temporal.errorString());
  }
  std::vector<char> bloque(64 * 1024);
  zip_uint64_t escritos = 0;
  for (;;) {
    const zip_int64_t leidos = zip_fread(entrada, bloque.data(), bloque.size());
    if (leidos < 0) {  // also a failed checksum at the end of the entry
      const QString error = QString::fromLocal8Bit(zip_file_strerror(entrada));
      zip_fclose(entrada);
      throw EZip(nombre + QStringLiteral(": ") + error);
    }
    if (leidos == 0) break;
    // An entry that inflates beyond the size it declares is not trusted.
    escritos += static_cast<zip_uint64_t>(leidos);
    if (escritos > declarado) {
      zip_fclose(entrada);
      throw EZip(nombre + QStringLiteral(": la entrada es mayor que el tamaño que declara"));
    }
    if (temporal.write(bloque.data(), leidos) != leidos) {
      zip_fclose(entrada);
      throw EZip(ruta + QStringLiteral(": ") + temporal.errorString());
    }
  }
  zip_fclose(entrada);

  // The time goes on after the last write, which would move it again.
  if (!temporal.flush()) throw EZip(ruta + QStringLiteral(": ") + temporal.errorString());
  zip_stat_t datos;
  zip_stat_init(&datos);
  if (zip_stat_index(zip, indice, 0, &datos) == 0 && (datos.valid & ZIP_STAT_MTIME))
    temporal.setFileTime(QDateTime::fromSecsSinceEpoch(datos.mtime), QFileDevice::FileModificationTime);
  temporal.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);
  temporal.close();
  return archivoTemporal;
}

// rename replaces the target at once, read-only or not, and replaces a link
// of that name rather than writing through it.
void Reemplazar(QTemporaryFile& temporal, const QString& ruta) {
  if (std::rename(QFile::encodeName(temporal.fileName()).constData(), QFile::encodeName(ruta).constData()) != 0)
    throw EZip(ruta + QStringLiteral(": no se pudo reemplazar"));
  temporal.setAutoRemove(false);
  PuntoCaida();
}

}  // namespace

int TDescompresorZip::Descomprimir(const QString& archivo, const QString& destino) {
  int codigo = 0;
  ZipComun::TArchivoAbierto zip(zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
  if (!zip.get()) throw EZip(archivo + QStringLiteral(": ") + TextoError(codigo));

  // Every entry is checked before the first file is written.
  const zip_int64_t cantidad = zip_get_num_entries(zip.get(), 0);
  std::vector<QString> nombres;
  std::vector<zip_uint64_t> tamanos;
  zip_uint64_t total = 0;
  for (zip_int64_t i = 0; i < cantidad; ++i) {
    const char* crudo = zip_get_name(zip.get(), i, ZIP_FL_ENC_GUESS);
    if (!crudo) throw EZip(archivo + QStringLiteral(": ") + TextoError(zip.get()));
    const QByteArray nombre(crudo);
    const QString rechazo = Rechazo(zip.get(), i, nombre);
    if (!rechazo.isEmpty()) throw EZip(archivo + QStringLiteral(": ") + QString::fromUtf8(nombre) + QStringLiteral(": ") + rechazo);
    nombres.push_back(QString::fromUtf8(nombre));
    zip_stat_t datos;
    zip_stat_init(&datos);
    if (zip_stat_index(zip.get(), i, 0, &datos) != 0 || !(datos.valid & ZIP_STAT_SIZE))
      throw EZip(archivo + QStringLiteral(": ") + nombres.back() + QStringLiteral(": tamaño desconocido"));
    tamanos.push_back(datos.size);
    total += std::min(datos.size, kTotalMaximo + 1);
  }
  // The whole archive must fit, both under the cap and on the disk.
  if (total > kTotalMaximo) throw EZip(archivo + QStringLiteral(": el contenido supera los 4 GiB"));
  const qint64 libre = EspacioLibre(destino);
  if (libre >= 0 && total > static_cast<zip_uint64_t>(libre))
    throw EZip(archivo + QStringLiteral(": no hay espacio libre suficiente en ") + destino,
               QStringLiteral("no queda espacio libre suficiente en el disco de la carpeta «%1»")
                   .arg(QDir::toNativeSeparators(destino)));

  // Every entry is unpacked and checked before the first file is replaced, so
  // a damaged entry leaves the folder as it was.
  const bool existia = QFileInfo(destino).isDir();
  if (!QDir().mkpath(destino))
    throw EZip(destino + QStringLiteral(": no se pudo crear la carpeta"),
               QStringLiteral("no se puede escribir en la carpeta «%1»")
                   .arg(QDir::toNativeSeparators(QFileInfo(destino).absolutePath())));
  std::vector<std::unique_ptr<QTemporaryFile>> temporales;
  try {
    for (zip_int64_t i = 0; i < cantidad; ++i) temporales.push_back(Extraer(zip.get(), i, nombres[i], destino, tamanos[i]));
  } catch (...) {
    temporales.clear();  // removes them
    if (!existia) QDir().rmdir(destino);
    throw;
  }
  for (zip_int64_t i = 0; i < cantidad; ++i) Reemplazar(*temporales[i], destino + QLatin1Char('/') + nombres[i]);
  return static_cast<int>(cantidad);
}

bool TDescompresorZip::Refleja(const QString& archivo, const QString& carpeta) {
  int codigo = 0;
  ZipComun::TArchivoAbierto zip(zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
  if (!zip.get()) return false;
  // The same files the writer takes for the pattern "<carpeta>/*".
  const QFileInfoList archivos =
      QDir(carpeta).entryInfoList({QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  if (zip_get_num_entries(zip.get(), 0) != archivos.size()) return false;
  for (const QFileInfo& info : archivos) {
    zip_stat_t entrada;
    zip_stat_init(&entrada);
    if (zip_stat(zip.get(), info.fileName().toUtf8().constData(), 0, &entrada) != 0) return false;
    const zip_uint64_t necesarios = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
    if ((entrada.valid & necesarios) != necesarios || entrada.comp_method != ZIP_CM_DEFLATE ||
        QString::fromUtf8(entrada.name) != info.fileName() || entrada.size != zip_uint64_t(info.size()))
      return false;
    const auto crc = Crc(info.absoluteFilePath());
    if (!crc || *crc != entrada.crc) return false;
  }
  return true;
}
