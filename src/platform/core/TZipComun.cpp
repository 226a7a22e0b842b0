#include "TZipComun.h"

namespace ZipComun {

QString TextoError(int codigo) {
  zip_error_t error;
  zip_error_init_with_code(&error, codigo);
  const QString texto = QString::fromLocal8Bit(zip_error_strerror(&error));
  zip_error_fini(&error);
  return texto;
}

QString TextoError(zip_t* archivo) { return QString::fromLocal8Bit(zip_strerror(archivo)); }

}  // namespace ZipComun
