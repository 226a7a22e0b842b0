// Damaged record databases, made reproducibly from a seed out of sound ones:
// bytes changed anywhere or inside one page, a page zeroed, two pages
// swapped, the file cut short, and the database of another schema (given by
// the caller) as it is or with bytes changed. Each is the content of a
// record's table file ("datos.nx1").
#pragma once

#include <QByteArray>
#include <QString>
#include <random>
#include <vector>

class TFichasDanadas {
 public:
  struct TFicha {
    QString clase;  // what was done, for messages and tallies
    QByteArray datos;
  };

  TFichasDanadas(std::vector<QByteArray> sanas, std::vector<QByteArray> otrosEsquemas, std::uint32_t semilla);
  TFicha Siguiente();

 private:
  int Entre(int desde, int hasta);  // inclusive
  static int TamanoPagina(const QByteArray& base);
  void CambiarBytes(QByteArray& datos, int desde, int hasta, int cantidad);

  std::vector<QByteArray> sanas_;
  std::vector<QByteArray> otros_;
  std::mt19937 azar_;
};
