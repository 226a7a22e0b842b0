#include "TCompresorZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <optional>
#include <vector>
#include <zlib.h>

#include "EZip.h"
#include "PuntoCaida.h"
#include "TZipComun.h"

using ZipComun::TextoError;

namespace {

bool EsPatron(const QString& nombre) {
  return nombre.contains(QLatin1Char('*')) || nombre.contains(QLatin1Char('?')) || nombre.contains(QLatin1Char('['));
}

// The files of every pattern, each name once (the first pattern that gives it
// wins), in a stable order.
std::vector<QFileInfo> Fuentes(const QStringList& patrones) {
  std::vector<QFileInfo> fuentes;
  QSet<QString> vistos;
  for (const QString& patron : patrones) {
    const QFileInfo info(patron);
    QFileInfoList encontrados;
    if (EsPatron(info.fileName())) {
      // Without QDir::CaseSensitive the match ignores case, as record
      // patterns such as "*.nx1" expect.
      encontrados = info.dir().entryInfoList(QStringList{info.fileName()},
                                             QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    } else if (info.isFile()) {
      encontrados << info;
    }
    for (const QFileInfo& encontrado : encontrados) {
      if (vistos.contains(encontrado.fileName())) continue;
      vistos.insert(encontrado.fileName());
      fuentes.push_back(encontrado);
    }
  }
  return fuentes;
}

// Entries keep DOS times, which count seconds in steps of two; a file is
// compared at that resolution so that an unchanged file is never taken as
// newer than its own entry.
qint64 SegundosDos(const QFileInfo& archivo) {
  const qint64 segundos = archivo.lastModified().toSecsSinceEpoch();
  return segundos - (segundos & 1);
}

// The CRC-32 of a file's contents, as zip entries keep it; nullopt when the
// file cannot be read.
std::optional<quint32> Crc(const QFileInfo& archivo) {
  QFile datos(archivo.absoluteFilePath());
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

// Whether the entry already holds the file: an entry newer than the file
// does; one of the same two-second slot does only when its contents are the
// same, since a table changed within two seconds of the last write must not
// be left out.
bool EntradaAlDia(const QFileInfo& fuente, const zip_stat_t& entrada) {
  if (!(entrada.valid & ZIP_STAT_MTIME)) return false;
  const qint64 archivo = SegundosDos(fuente);
  if (archivo < static_cast<qint64>(entrada.mtime)) return true;
  if (archivo > static_cast<qint64>(entrada.mtime)) return false;
  if (!(entrada.valid & ZIP_STAT_SIZE) || !(entrada.valid & ZIP_STAT_CRC)) return false;
  if (static_cast<zip_uint64_t>(fuente.size()) != entrada.size) return false;
  const auto crc = Crc(fuente);
  return crc && *crc == entrada.crc;
}

}  // namespace

int TCompresorZip::Comprimir() {
  if (archivo_.isEmpty()) throw EZip(QStringLiteral("No se indicó el nombre del archivo comprimido"));
  const std::vector<QFileInfo> fuentes = Fuentes(lista_);
  const bool existe = QFileInfo::exists(archivo_);
  if (!existe && fuentes.empty())
    throw EZip(QStringLiteral("Ningún archivo coincide con ") + lista_.join(QStringLiteral(", ")));

  int codigo = 0;
  // libzip writes the new archive to a temporary file beside the target and
  // renames it over the target only in zip_close, once it is complete.
  ZipComun::TArchivoAbierto zip(
      zip_open(QFile::encodeName(archivo_).constData(), existe ? 0 : ZIP_CREATE | ZIP_TRUNCATE, &codigo));
  if (!zip.get()) throw EZip(archivo_ + QStringLiteral(": ") + TextoError(codigo));

  int cambios = 0;
  for (const QFileInfo& fuente : fuentes) {
    const QByteArray nombre = fuente.fileName().toUtf8();
    zip_int64_t indice = zip_name_locate(zip.get(), nombre.constData(), 0);
    if (indice >= 0) {
      zip_stat_t entrada;
      zip_stat_init(&entrada);
      if (zip_stat_index(zip.get(), indice, 0, &entrada) == 0 && EntradaAlDia(fuente, entrada)) continue;
    }
    zip_source_t* origen = zip_source_file(zip.get(), QFile::encodeName(fuente.absoluteFilePath()).constData(), 0, -1);
    if (!origen) throw EZip(fuente.absoluteFilePath() + QStringLiteral(": ") + TextoError(zip.get()));
    if (indice < 0) {
      indice = zip_file_add(zip.get(), nombre.constData(), origen, ZIP_FL_ENC_UTF_8);
      if (indice < 0) {
        zip_source_free(origen);
        throw EZip(fuente.fileName() + QStringLiteral(": ") + TextoError(zip.get()));
      }
    } else if (zip_file_replace(zip.get(), indice, origen, 0) < 0) {
      zip_source_free(origen);
      throw EZip(fuente.fileName() + QStringLiteral(": ") + TextoError(zip.get()));
    }
    if (zip_set_file_compression(zip.get(), indice, ZIP_CM_DEFLATE, 9) < 0)
      throw EZip(fuente.fileName() + QStringLiteral(": ") + TextoError(zip.get()));
    ++cambios;
  }

  if (cambios == 0) return 0;  // the archive stays exactly as it was
  zip_register_progress_callback_with_state(zip.get(), 0.1, [](zip_t*, double, void*) { PuntoCaida(); }, nullptr,
                                            nullptr);
  if (zip_close(zip.get()) < 0) throw EZip(archivo_ + QStringLiteral(": ") + TextoError(zip.get()));
  zip.release();
  return cambios;
}
