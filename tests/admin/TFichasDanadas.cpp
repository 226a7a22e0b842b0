/*
 * Produces damaged copies of record databases from a seeded Mersenne Twister, so the same seed and
 * inputs give the same sequence. Siguiente picks a sound database, reads its page size, and draws
 * one of seven kinds of damage, two of which return another schema's database instead. Entre is
 * the only source of randomness, so the order of its calls fixes each result.
 */
#include "TFichasDanadas.h"

#include <algorithm>
#include <utility>

TFichasDanadas::TFichasDanadas(std::vector<QByteArray> sanas, std::vector<QByteArray> otrosEsquemas,
                               std::uint32_t semilla)
    : sanas_(std::move(sanas)), otros_(std::move(otrosEsquemas)), azar_(semilla) {}

int TFichasDanadas::Entre(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar_); }

int TFichasDanadas::TamanoPagina(const QByteArray& base) {
  // Bytes 16-17 of the header, big-endian; 1 means 65536.
  const int tamano = (static_cast<unsigned char>(base.at(16)) << 8) | static_cast<unsigned char>(base.at(17));
  return tamano == 1 ? 65536 : tamano;
}

void TFichasDanadas::CambiarBytes(QByteArray& datos, int desde, int hasta, int cantidad) {
  // XOR with a value from 1 to 255 always changes the byte, but the same byte may be picked twice.
  for (int i = 0; i < cantidad; ++i) datos[Entre(desde, hasta - 1)] ^= static_cast<char>(Entre(1, 255));
}

TFichasDanadas::TFicha TFichasDanadas::Siguiente() {
  QByteArray datos = sanas_[std::size_t(Entre(0, int(sanas_.size()) - 1))];
  const int pagina = TamanoPagina(datos);
  const int paginas = int(datos.size()) / pagina;
  const auto inicioPagina = [&] { return Entre(0, paginas - 1) * pagina; };
  switch (Entre(0, 6)) {
    case 0:
      CambiarBytes(datos, 0, int(datos.size()), Entre(1, 8));
      return {QStringLiteral("bytes cambiados"), datos};
    case 1: {
      const int inicio = inicioPagina();
      CambiarBytes(datos, inicio, inicio + pagina, Entre(1, 32));
      return {QStringLiteral("página cambiada"), datos};
    }
    case 2: {
      // Pages are drawn from 1 up, so the first page, which holds the header, is never zeroed or
      // swapped.
      const int inicio = Entre(1, paginas - 1) * pagina;
      std::fill(datos.begin() + inicio, datos.begin() + inicio + pagina, '\0');
      return {QStringLiteral("página a ceros"), datos};
    }
    case 3: {
      const int a = Entre(1, paginas - 1) * pagina;
      const int b = Entre(1, paginas - 1) * pagina;
      std::swap_ranges(datos.begin() + a, datos.begin() + a + pagina, datos.begin() + b);
      return {QStringLiteral("páginas cruzadas"), datos};
    }
    case 4:
      // Half the time the file is cut at a page boundary, possibly down to zero bytes; otherwise
      // it is cut at any byte offset below its size.
      datos.truncate(Entre(0, 1) ? Entre(0, paginas - 1) * pagina : Entre(0, int(datos.size()) - 1));
      return {QStringLiteral("archivo cortado"), datos};
    case 5:
      return {QStringLiteral("otro esquema"), otros_[std::size_t(Entre(0, int(otros_.size()) - 1))]};
    default: {
      QByteArray otro = otros_[std::size_t(Entre(0, int(otros_.size()) - 1))];
      // The first 100 bytes of the other schema's database are left unchanged.
      CambiarBytes(otro, 100, int(otro.size()), Entre(1, 8));
      return {QStringLiteral("otro esquema cambiado"), otro};
    }
  }
}
