// The SQL engine of a server: statement logging and the cache of translated
// statement texts (see TTraductorSQL), shared by every database of the
// server. Used from the user-interface thread only.
#pragma once

#include <QHash>
#include <QString>
#include <memory>

#include "TTraductorSQL.h"

class TMotorSQL {
 public:
  // Statement logging: when on, every statement text is written to the Qt
  // log (qInfo) as it runs; values are never logged. Off by default.
  bool ObtenerRegistroSentencias() const { return registro_; }
  void FijarRegistroSentencias(bool registrar) { registro_ = registrar; }

  // The translation of a text, from the cache when the text was seen before.
  // The cache holds at most LimiteCache texts; when full it starts again.
  std::shared_ptr<const TTextoTraducido> Traducir(const QString& texto);

  static constexpr int LimiteCache = 512;

 private:
  bool registro_ = false;
  QHash<QString, std::shared_ptr<const TTextoTraducido>> cache_;
};
