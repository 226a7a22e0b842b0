/*
 * Writes a zip archive with libzip from the files that match patterns, so that the destination is
 * only ever replaced by a complete, checked copy. Comprimir collects the sources, checks that the
 * destination and its folder accept writes, and records each source's size and CRC. It then writes
 * a hidden temporary file beside the destination, reads it back against those records, runs the
 * optional Comprobacion callback and renames the temporary file over the destination. Crash points
 * are passed during libzip's write and around the check and the rename. NombreTemporal, EsTemporal
 * and LimpiarTemporales name, recognise and remove the temporary files of runs that did not
 * finish.
 */
#include "TCompresorZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <map>
#include <unistd.h>
#include <vector>

#include "EZip.h"
#include "PuntoCaida.h"
#include "TZipComun.h"

using ZipComun::Crc;
using ZipComun::TextoError;

namespace {

const QString kSufijo = QStringLiteral(".vedav-nuevo");

bool EsPatron(const QString& nombre) {
  // A name with any glob character is listed from its folder; any other name is taken as a single
  // file.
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
      // Names are compared without their folder because each entry is named by its file name
      // alone: the same name from a second folder would be a duplicate entry, so the first one
      // found is kept.
      if (vistos.contains(encontrado.fileName())) continue;
      vistos.insert(encontrado.fileName());
      fuentes.push_back(encontrado);
    }
  }
  return fuentes;
}

// The permission bits as the user sees them in a file manager: the owner's
// write bit, whoever runs the program (an administrator included).
bool ProtegidoContraEscritura(const QFileInfo& info) {
  return !(info.permissions() & QFileDevice::WriteOwner);
}

QString CausaCarpeta(const QString& carpeta) {
  return QStringLiteral("no se puede escribir en la carpeta «%1»").arg(QDir::toNativeSeparators(carpeta));
}

// The cause of a failed write of the archive, when it is one the user can
// act on.
QString CausaEscritura(int sistema, const QString& carpeta) {
  if (sistema == ENOSPC || sistema == EDQUOT)
    return QStringLiteral("no queda espacio libre en el disco de la carpeta «%1»")
        .arg(QDir::toNativeSeparators(carpeta));
  if (sistema == EACCES || sistema == EPERM || sistema == EROFS) return CausaCarpeta(carpeta);
  // Any other code gives no cause, so the caller shows the fixed retry message.
  return {};
}

struct TFuenteLeida {
  qint64 tamano = 0;
  quint32 crc = 0;
};

// Reads the written archive back: exactly the given entries, each of the
// size and checksum of its file, its compressed data inflated to the end
// (libzip checks the checksum of what it inflates).
void ComprobarEscrito(const QString& temporal, const std::map<QByteArray, TFuenteLeida>& esperadas) {
  int codigo = 0;
  // ZIP_CHECKCONS makes libzip check the archive's consistency as it opens it.
  ZipComun::TArchivoAbierto zip(zip_open(QFile::encodeName(temporal).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
  if (!zip.get()) throw EZip(temporal + QStringLiteral(": ") + TextoError(codigo));
  const zip_int64_t cantidad = zip_get_num_entries(zip.get(), 0);
  // The count must match exactly, so an extra entry or a missing one is refused.
  if (cantidad != static_cast<zip_int64_t>(esperadas.size()))
    throw EZip(temporal + QStringLiteral(": el archivo escrito no tiene las entradas esperadas"));
  std::vector<char> bloque(64 * 1024);
  for (zip_int64_t i = 0; i < cantidad; ++i) {
    zip_stat_t entrada;
    zip_stat_init(&entrada);
    if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &entrada) != 0) throw EZip(temporal + QStringLiteral(": ") + TextoError(zip.get()));
    const auto esperada = esperadas.find(QByteArray(entrada.name));
    if (esperada == esperadas.end() || !(entrada.valid & ZIP_STAT_SIZE) || !(entrada.valid & ZIP_STAT_CRC) ||
        entrada.size != zip_uint64_t(esperada->second.tamano) || entrada.crc != esperada->second.crc)
      throw EZip(temporal + QStringLiteral(": la entrada ") + QString::fromUtf8(entrada.name) +
                 QStringLiteral(" no es igual a su archivo"));
    zip_file_t* datos = zip_fopen_index(zip.get(), zip_uint64_t(i), 0);
    if (!datos) throw EZip(temporal + QStringLiteral(": ") + TextoError(zip.get()));
    zip_int64_t leidos = 0;
    // The data is only read to drain it: libzip checks the CRC at the end of inflation and reports
    // a mismatch as a negative read.
    while ((leidos = zip_fread(datos, bloque.data(), bloque.size())) > 0) {
    }
    // The error text is taken before zip_fclose, which frees the entry's handle.
    const QString error = leidos < 0 ? QString::fromLocal8Bit(zip_file_strerror(datos)) : QString();
    zip_fclose(datos);
    if (leidos < 0) throw EZip(temporal + QStringLiteral(": ") + QString::fromUtf8(entrada.name) + QStringLiteral(": ") + error);
  }
}

}  // namespace

// "/datos/copia.zip" gives "/datos/.copia.zip.vedav-nuevo": a hidden file in the same folder, so
// the final rename stays on one file system.
QString TCompresorZip::NombreTemporal(const QString& archivo) {
  const QFileInfo destino(archivo);
  return destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + kSufijo;
}

bool TCompresorZip::EsTemporal(const QString& nombre) {
  // ".<name>.vedav-nuevo", and libzip's ".<name>.vedav-nuevo.XXXXXX".
  static const QRegularExpression patron(QStringLiteral("^\\..+\\.vedav-nuevo(\\.[A-Za-z0-9]{6})?$"));
  return patron.match(nombre).hasMatch();
}

int TCompresorZip::LimpiarTemporales(const QString& carpeta) {
  int borrados = 0;
  const QStringList nombres =
      QDir(carpeta).entryList({QStringLiteral(".*") + kSufijo + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& nombre : nombres)
    if (EsTemporal(nombre) && QFile::remove(carpeta + QLatin1Char('/') + nombre)) ++borrados;
  return borrados;
}

int TCompresorZip::Comprimir() {
  if (archivo_.isEmpty()) throw EZip(QStringLiteral("No se indicó el nombre del archivo comprimido"));
  const std::vector<QFileInfo> fuentes = Fuentes(lista_);
  if (fuentes.empty()) throw EZip(QStringLiteral("Ningún archivo coincide con ") + lista_.join(QStringLiteral(", ")));

  const QFileInfo destino(archivo_);
  const QString carpeta = destino.absolutePath();
  // A write-protected destination is refused before anything is written, with a cause that names
  // it.
  if (destino.exists() && !destino.isDir() && ProtegidoContraEscritura(destino))
    throw EZip(archivo_ + QStringLiteral(": protegido contra escritura"),
               QStringLiteral("el archivo «%1» está protegido contra escritura")
                   .arg(QDir::toNativeSeparators(destino.absoluteFilePath())));
  const QFileInfo lugar(carpeta);
  // The folder needs both the owner's write bit and write access for this process.
  if (lugar.isDir() && (ProtegidoContraEscritura(lugar) || access(QFile::encodeName(carpeta).constData(), W_OK) != 0))
    throw EZip(carpeta + QStringLiteral(": la carpeta no admite escritura"), CausaCarpeta(carpeta));

  // What each entry must hold, taken before anything is written.
  std::map<QByteArray, TFuenteLeida> esperadas;
  // Sizes and CRCs are taken before writing, so a source that is unreadable stops the run before
  // anything is written, and a source that changes during the write fails the check.
  for (const QFileInfo& fuente : fuentes) {
    const auto crc = Crc(fuente.absoluteFilePath());
    if (!crc) throw EZip(fuente.absoluteFilePath() + QStringLiteral(": no se pudo leer"));
    esperadas[fuente.fileName().toUtf8()] = {fuente.size(), *crc};
  }

  const QString temporal = NombreTemporal(archivo_);
  // A temporary file left by an earlier run is removed first.
  QFile::remove(temporal);
  bool listo = false;
  // The guard removes the temporary file on every way out until listo is set. It holds references
  // and is declared after temporal and listo, so it is destroyed before them.
  struct TBorrar {
    const QString& ruta;
    const bool& listo;
    ~TBorrar() {
      if (!listo) QFile::remove(ruta);
    }
  } borrar{temporal, listo};

  int codigo = 0;
  // libzip writes to a file of its own beside the temporary and renames it
  // in zip_close, once it is complete.
  ZipComun::TArchivoAbierto zip(zip_open(QFile::encodeName(temporal).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo));
  // errno is read right after the failing open to name the cause.
  if (!zip.get()) throw EZip(temporal + QStringLiteral(": ") + TextoError(codigo), CausaEscritura(errno, carpeta));
  for (const QFileInfo& fuente : fuentes) {
    const QByteArray nombre = fuente.fileName().toUtf8();
    // The whole file, from offset 0 to its end.
    zip_source_t* origen = zip_source_file(zip.get(), QFile::encodeName(fuente.absoluteFilePath()).constData(), 0, -1);
    if (!origen) throw EZip(fuente.absoluteFilePath() + QStringLiteral(": ") + TextoError(zip.get()));
    const zip_int64_t indice = zip_file_add(zip.get(), nombre.constData(), origen, ZIP_FL_ENC_UTF_8);
    // A source that was not added still belongs to the caller and is freed here; once added, the
    // archive owns it.
    if (indice < 0) {
      zip_source_free(origen);
      throw EZip(fuente.fileName() + QStringLiteral(": ") + TextoError(zip.get()));
    }
    // Deflate at level 9, the strongest.
    if (zip_set_file_compression(zip.get(), zip_uint64_t(indice), ZIP_CM_DEFLATE, 9) < 0)
      throw EZip(fuente.fileName() + QStringLiteral(": ") + TextoError(zip.get()));
  }
  // A crash point is passed at about every tenth of libzip's write progress.
  zip_register_progress_callback_with_state(zip.get(), 0.1, [](zip_t*, double, void*) { PuntoCaida(); }, nullptr,
                                            nullptr);
  if (zip_close(zip.get()) < 0) {
    // On failure the archive handle stays valid, so its system error code can be read for the
    // cause.
    const int sistema = zip_error_code_system(zip_get_error(zip.get()));
    throw EZip(temporal + QStringLiteral(": ") + TextoError(zip.get()), CausaEscritura(sistema, carpeta));
  }
  // On success zip_close has freed the archive, so the holder gives up the pointer.
  zip.release();
  PuntoCaida();

  // A failed check or a refusal from the callback throws before the rename, so the destination is
  // left as it was and the guard removes the temporary file.
  ComprobarEscrito(temporal, esperadas);
  if (Comprobacion) Comprobacion(temporal);
  PuntoCaida();
  // rename replaces the destination in one step, because the temporary file is in the same folder.
  if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(archivo_).constData()) != 0) {
    const int sistema = errno;
    throw EZip(archivo_ + QStringLiteral(": no se pudo reemplazar"), CausaEscritura(sistema, carpeta));
  }
  // Set only after the rename; from here the guard leaves the path alone.
  listo = true;
  // The number of entries written.
  return static_cast<int>(fuentes.size());
}
