// Small helpers shared by the zip writer and reader over libzip.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <zip.h>

namespace ZipComun {

// The text of a libzip error code.
QString TextoError(int codigo);
// The text of the last error of an open archive.
QString TextoError(zip_t* archivo);
// Why a record archive's entry may not be extracted (a folder part, "." or
// "..", a link or a folder), or an empty text when it may.
QString Rechazo(zip_t* zip, zip_uint64_t indice, const QByteArray& nombre);

// The CRC-32 of a file's contents, as zip entries keep it; nullopt when the
// file cannot be read.
std::optional<quint32> Crc(const QString& ruta);

// Closes an archive without writing when it leaves scope, unless released.
class TArchivoAbierto {
 public:
  explicit TArchivoAbierto(zip_t* archivo) : archivo_(archivo) {}
  ~TArchivoAbierto() {
    if (archivo_) zip_discard(archivo_);
  }
  TArchivoAbierto(const TArchivoAbierto&) = delete;
  TArchivoAbierto& operator=(const TArchivoAbierto&) = delete;
  zip_t* get() const { return archivo_; }
  zip_t* release() {
    zip_t* archivo = archivo_;
    archivo_ = nullptr;
    return archivo;
  }

 private:
  zip_t* archivo_;
};

}  // namespace ZipComun
