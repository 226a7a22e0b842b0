#include "TZipComun.h"

#include <QByteArray>
#include <QFile>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace ZipComun {

QString TextoError(int codigo) {
  zip_error_t error;
  zip_error_init_with_code(&error, codigo);
  const QString texto = QString::fromLocal8Bit(zip_error_strerror(&error));
  zip_error_fini(&error);
  return texto;
}

QString TextoError(zip_t* archivo) { return QString::fromLocal8Bit(zip_strerror(archivo)); }

std::optional<quint32> Crc(const QString& ruta) {
  QFile datos(ruta);
  if (!datos.open(QIODevice::ReadOnly)) return std::nullopt;
  uLong crc = crc32(0L, Z_NULL, 0);
  std::vector<char> bloque(64 * 1024);
  for (;;) {
    const qint64 leidos = datos.read(bloque.data(), qint64(bloque.size()));
    if (leidos < 0) return std::nullopt;
    if (leidos == 0) break;
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bloque.data()), uInt(leidos));
  }
  return quint32(crc);
}

// Why an entry may not be extracted, or an empty text when it may.
QString Rechazo(zip_t* zip, zip_uint64_t indice, const QByteArray& nombre) {
  if (nombre.isEmpty()) return QStringLiteral("entrada sin nombre");
  if (nombre.contains('/') || nombre.contains('\\')) return QStringLiteral("la entrada lleva carpeta");
  if (nombre == "." || nombre == "..") return QStringLiteral("la entrada no es un archivo");
  // A hidden name is never a table, and cfEliminar passes over such names:
  // it would stay behind in the working folder for good.
  if (nombre.startsWith('.')) return QStringLiteral("la entrada es un archivo oculto");
  zip_uint8_t sistema = 0;
  zip_uint32_t atributos = 0;
  if (zip_file_get_external_attributes(zip, indice, 0, &sistema, &atributos) == 0) {
    if (sistema == ZIP_OPSYS_UNIX) {
      const mode_t modo = atributos >> 16;
      if (S_ISLNK(modo)) return QStringLiteral("la entrada es un enlace");
      if (S_ISDIR(modo)) return QStringLiteral("la entrada es una carpeta");
    } else if (atributos & 0x10) {  // the MS-DOS folder attribute
      return QStringLiteral("la entrada es una carpeta");
    }
  }
  return {};
}

}  // namespace ZipComun
